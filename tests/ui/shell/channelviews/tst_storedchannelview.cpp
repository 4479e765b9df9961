// The channel view on real stored channels: the notifications it gives and their order, its edit
// state, when it is enabled, and what it does when its channel changes or goes away.
#include "app/channels/StoredChannel.h"
#include "packets/holders/IdxVal.h"
#include "support/TestMain.h"
#include "ui/shell/channels/StoredChannelView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <memory>

using Vesk::Orvel::StoredChannel;
using Vesk::Orvel::Engine::StoredChannelView;
using Groups = QVector<Vesk::Orvel::Rozodu::IdxVal<bool>>;

namespace {

// The view's own notifications, by name, in order.
struct ViewLog
{
    // The lambdas keep a bare pointer to this log and the connections name no receiver, so the log
    // must stay at its address for as long as the view still emits.
    explicit ViewLog(StoredChannelView& view)
    {
        // Builds one slot per notification name. The name is captured as a pointer, which holds
        // because the callers pass string literals.
        const auto record = [this](const char* name) { return [this, name] { texts << QLatin1String(name); }; };
        QObject::connect(&view, &StoredChannelView::validChanged, record("valid"));
        QObject::connect(&view, &StoredChannelView::isSynChanged, record("isSyn"));
        QObject::connect(&view, &StoredChannelView::currentChanged, record("current"));
        QObject::connect(&view, &StoredChannelView::changedChanged, record("changed"));
        QObject::connect(&view, &StoredChannelView::valueChanged, record("value"));
        QObject::connect(&view, &StoredChannelView::ignoreChannelChanged, record("ignoreChannel"));
    }
    // Oldest first. Notifications given before the log was constructed are absent, which lets a
    // row leave its setup steps out of the expected list.
    QStringList texts;
};

// Each call passes a fresh id and the current time. On a pending channel it also ends the pending
// state: the row with "pending" and then "final 8" sees isSyn come back.
void store(StoredChannel<int>& channel, int value, bool invalid)
{
    channel.setData<int>(QUuid::createUuid(), QDateTime::currentDateTime(), value, false, false, invalid);
}

} // namespace

class tst_StoredChannelView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with steps() by the _data suffix and runs steps() once per row, so the
    // two names must change together.
    void steps_data();
    void steps();
    void destroyedChannel();
    void destroyedView();
    void groupsValue();
};

// Each row is a small script that steps() runs word by word, the notifications expected after its
// "log" step, and the state the view must end in. Start a new row from a fresh view and two empty
// channels; nothing carries over between rows.
void tst_StoredChannelView::steps_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("signalTexts");   // after the step "log"
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("isSyn");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QVariant>("current");
    QTest::addColumn<QVariant>("value");

    // An invalid QVariant, what current() gives while nothing has set it.
    const QVariant none;
    // Storing before binding reaches no one, so all the notifications come from the bind. The
    // value follows current because there is no edit, and "changed" is silent because it stays
    // false.
    QTest::newRow("bind a valid value") << QStringList{"log", "final 5", "bind"}
                                        << QStringList{"valid", "isSyn", "current", "value"} << true << true << false
                                        << true << QVariant(5) << QVariant(5);
    // The first edit to 7 gives "changed" and "value". The second repeats the value and gives
    // nothing. The edit to 5 equals current, so it clears the changed state and gives both again.
    QTest::newRow("edit away and back") << QStringList{"final 5", "bind", "log", "edit 7", "edit 7", "edit 5"}
                                        << QStringList{"changed", "value", "value", "changed", "value"} << true
                                        << true << false << true << QVariant(5) << QVariant(5);
    // A new channel value wins over a local edit: with 5 loaded and 7 typed, storing 9 sets both
    // current and value to 9.
    QTest::newRow("a change drops the edit") << QStringList{"final 5", "bind", "edit 7", "log", "final 9"}
                                             << QStringList{"current", "changed", "value"} << true << true << false
                                             << true << QVariant(9) << QVariant(9);
    // The channel is still in sync here, so an invalid value alone is enough to disable the view,
    // although its number is shown.
    QTest::newRow("invalid disables, current follows")
        << QStringList{"final 5", "bind", "log", "invalid 6"} << QStringList{"valid", "current", "value"} << false
        << true << false << false << QVariant(6) << QVariant(6);
    // No "valid" is expected: a new view starts out invalid and the bound value keeps it so. A
    // notification is given only for a real change of that flag.
    QTest::newRow("invalid before binding") << QStringList{"invalid 3", "log", "bind"}
                                            << QStringList{"isSyn", "current", "value"} << false << true << false
                                            << false << QVariant(3) << QVariant(3);
    // While a command is pending only isSyn changes. The edit 7 survives until a final value
    // arrives.
    QTest::newRow("pending disables and keeps current and edit")
        << QStringList{"final 5", "bind", "edit 7", "log", "pending"} << QStringList{"isSyn"} << true << false << true
        << false << QVariant(5) << QVariant(7);
    // The counterpart of the row above: the same edit 7 is dropped once the final 8 is stored, and
    // the view is enabled again.
    QTest::newRow("the final value reloads") << QStringList{"final 5", "bind", "edit 7", "pending", "log", "final 8"}
                                             << QStringList{"isSyn", "current", "changed", "value"} << true << true
                                             << false << true << QVariant(8) << QVariant(8);
    // Setting the flag enables the view but does not re-evaluate the channel: valid and isSyn stay
    // false, and no notification for them is given.
    QTest::newRow("ignoreChannel enables while invalid and pending")
        << QStringList{"invalid 6", "bind", "pending", "log", "ignore"} << QStringList{"ignoreChannel"} << false
        << false << false << true << QVariant(6) << QVariant(6);
    // With the flag set before the bind, the same invalid 6 is loaded as valid. The order of the
    // two steps decides the outcome, compared with the row above.
    QTest::newRow("ignoreChannel counts the value as valid")
        << QStringList{"ignore", "invalid 6", "log", "bind"} << QStringList{"valid", "isSyn", "current", "value"}
        << true << true << false << true << QVariant(6) << QVariant(6);
    // With no channel, reset() makes the view valid and in sync because the channel is ignored.
    // The earlier "disable" does not last either: the view ends enabled.
    QTest::newRow("ignoreChannel without a channel") << QStringList{"disable", "ignore", "log", "current 4", "reset"}
                                                     << QStringList{"current", "value", "valid", "isSyn"} << true
                                                     << true << false << true << QVariant(4) << QVariant(4);
    // The 9 is stored after the unbind and must not arrive; the view keeps 5 and its flags without
    // a single notification.
    QTest::newRow("unbinding keeps the values") << QStringList{"final 5", "bind", "log", "unbind", "final 9"}
                                                << QStringList{} << true << true << false << true << QVariant(5)
                                                << QVariant(5);
    // Without the ignore flag, an unbound reset() clears valid, which disables the view, while
    // isSyn and the value 5 stay.
    QTest::newRow("reset unbound invalidates, keeps current")
        << QStringList{"final 5", "bind", "unbind", "log", "reset"} << QStringList{"valid"} << false << true << false
        << false << QVariant(5) << QVariant(5);
    // A bound reset() reloads from the channel. "current" is given although it is 5 before and
    // after, so a listener cannot take it as proof of a different value.
    QTest::newRow("reset bound drops the edit") << QStringList{"final 5", "bind", "edit 7", "log", "reset"}
                                                << QStringList{"current", "changed", "value"} << true << true << false
                                                << true << QVariant(5) << QVariant(5);
    // The final 1 goes to the first channel after the second was bound. An entry in the log would
    // mean the old connection was still there.
    QTest::newRow("another channel replaces the first")
        << QStringList{"final 5", "bind", "other 9", "bind other", "log", "final 1"} << QStringList{} << true << true
        << false << true << QVariant(9) << QVariant(9);
    // A view that never had a channel is enabled although valid and isSyn are false; those flags
    // disable it only once a channel or a reset has been applied.
    QTest::newRow("free current") << QStringList{"log", "current 3", "edit 4"}
                                  << QStringList{"current", "value", "changed", "value"} << false << false << true
                                  << true << QVariant(3) << QVariant(4);
    QTest::newRow("untouched keeps enabled") << QStringList{"log", "edit 2"} << QStringList{"changed", "value"}
                                             << false << false << true << true << none << QVariant(2);
    // Clearing the changed flag by hand does not take the edit back: value stays 2 while current
    // is still unset, and only "changed" is given.
    QTest::newRow("untouched keeps disabled") << QStringList{"disable", "log", "edit 2", "changed off"}
                                              << QStringList{"changed", "value", "changed"} << false << false << false
                                              << false << none << QVariant(2);
}

void tst_StoredChannelView::steps()
{
    QFETCH(QStringList, steps);
    // The channels are declared before the view so that they outlive it; the log comes last and is
    // destroyed first.
    StoredChannel<int> channel;
    StoredChannel<int> other;
    StoredChannelView view;
    std::unique_ptr<ViewLog> log;
    for (const QString& step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        // One-word steps have no second word; value(1) then gives an empty string and the number
        // is 0, which those steps do not use.
        const int number = words.value(1).toInt();
        if (step == QLatin1String("log"))
            log = std::make_unique<ViewLog>(view);
        else if (words.first() == QLatin1String("final"))
            store(channel, number, false);
        else if (words.first() == QLatin1String("invalid"))
            store(channel, number, true);
        else if (words.first() == QLatin1String("other"))
            store(other, number, false);
        else if (step == QLatin1String("bind"))
            view.setChannel(&channel);
        else if (step == QLatin1String("bind other"))
            view.setChannel(&other);
        else if (step == QLatin1String("unbind"))
            view.setChannel(nullptr);
        else if (step == QLatin1String("pending"))
            channel.setActionPending(QUuid::createUuid(), QDateTime::currentDateTime(), QByteArray());
        else if (words.first() == QLatin1String("edit"))
            view.setValue(number);
        else if (words.first() == QLatin1String("current"))
            view.setCurrent(number);
        else if (step == QLatin1String("ignore"))
            view.setIgnoreChannel(true);
        else if (step == QLatin1String("reset"))
            view.reset();
        else if (step == QLatin1String("disable"))
            view.setEnabled(false);
        else if (step == QLatin1String("changed off"))
            view.setChanged(false);
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
    // Guards the dereference below against a row that has no "log" step.
    QVERIFY(log);
    QTEST(log->texts, "signalTexts");
    QTEST(view.valid(), "valid");
    QTEST(view.isSyn(), "isSyn");
    QTEST(view.changed(), "changed");
    QTEST(view.isEnabled(), "enabled");
    QTEST(view.current(), "current");
    QTEST(view.value(), "value");
    // The properties QML reads are the same values.
    QCOMPARE(view.property("changed").toBool(), view.changed());
    QCOMPARE(view.property("value"), view.value());
}

// A channel destroyed while bound: the view reads as unbound, and neither a later binding nor a
// reset touches the dead channel (the sanitizer would stop on it).
void tst_StoredChannelView::destroyedChannel()
{
    auto channel = std::make_unique<StoredChannel<int>>();
    store(*channel, 5, false);
    StoredChannelView view;
    view.setChannel(channel.get());
    QVERIFY(view.isEnabled());
    // The view must drop its pointer on its own here; nothing calls setChannel(nullptr) first.
    channel.reset();
    QCOMPARE(view.channel(), nullptr);
    QCOMPARE(view.current(), QVariant(5));

    // Takes the unbound path of reset(): valid is cleared and 5 is kept, as in the row for an
    // unbound reset.
    view.reset();
    QVERIFY(!view.valid());
    QVERIFY(!view.isEnabled());
    QCOMPARE(view.current(), QVariant(5));

    StoredChannel<int> next;
    store(next, 8, false);
    view.setChannel(&next);
    QVERIFY(view.valid());
    QCOMPARE(view.current(), QVariant(8));
    view.setChannel(nullptr);
    QCOMPARE(view.channel(), nullptr);
}

// A view destroyed while bound is no longer reached by the channel's reports.
void tst_StoredChannelView::destroyedView()
{
    StoredChannel<int> channel;
    auto view = std::make_unique<StoredChannelView>();
    view->setChannel(&channel);
    view.reset();
    // Both kinds of report are sent, a stored value and a pending command, since either could
    // reach a view that is gone.
    store(channel, 3, false);
    channel.setActionPending(QUuid::createUuid(), QDateTime::currentDateTime(), QByteArray());
    QCOMPARE(channel.value().value(), 3);
}

// A DALI groups value reaches the view as a JSON array of {"idx", "val"}; the same array written
// back is no edit, a different one is.
void tst_StoredChannelView::groupsValue()
{
    StoredChannel<Groups> channel;
    channel.setData<Groups>(QUuid::createUuid(), QDateTime::currentDateTime(), Groups{{0, true}, {3, false}}, false,
                            false, false);
    StoredChannelView view;
    view.setChannel(&channel);
    const QJsonArray expected{QJsonObject{{"idx", 0}, {"val", true}}, QJsonObject{{"idx", 3}, {"val", false}}};
    QCOMPARE(view.current().toJsonArray(), expected);
    view.setValueFromJsonArray(expected);
    QVERIFY(!view.changed());
    QJsonArray edited = expected;
    // The 1 is the position in the array, not the "idx": it replaces the entry whose idx is 3.
    edited.replace(1, QJsonObject{{"idx", 3}, {"val", true}});
    view.setValueFromJsonArray(edited);
    QVERIFY(view.changed());
    // A lone object is taken as the value as it is, with no check against the array form of
    // current.
    view.setValueFromJson(QJsonObject{{"idx", 3}});
    QCOMPARE(view.value().toJsonObject(), (QJsonObject{{"idx", 3}}));
    QVERIFY(view.changed());
}

BELVO_TEST_MAIN(tst_StoredChannelView)
#include "tst_storedchannelview.moc"
