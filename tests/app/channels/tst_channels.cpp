/*
 * Pins down how stored channels treat acknowledgements, preliminary and final values, time-outs,
 * senders and writes. The main test is driven by a table: a row holds a script of text steps,
 * run() turns each step into a channel call, record() writes the signals down as text, and the
 * resulting log is compared with the expected one, so the order of signals matters as much as
 * their number. The remaining tests call the channels directly for cases a script does not
 * express, such as a thread without timers or destruction during an open window. Tests that wait
 * for a window to expire depend on a running event loop.
 */
#include "app/channels/IStoredChannelProp.h"
#include "app/channels/IStoredChannelPropInc.h"
#include "app/channels/StoredChannel.h"
#include "app/channels/StoredValue.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QSignalSpy>

#include <memory>
#include <thread>

namespace O = Vesk::Orvel;

namespace {

// A property channel over its own int, built the way function units build theirs.
class IntChannel : public O::IStoredChannelProp
{
public:
    // init() belongs in the body: the member is constructed after the base, which until then may
    // only keep its address.
    IntChannel() : O::IStoredChannelProp(&stored) { init(); }
    O::StoredValue<int> stored;
};

class TextChannel : public O::IStoredChannelProp
{
public:
    TextChannel() : O::IStoredChannelProp(&stored) { init(); }
    O::StoredValue<QString> stored;
};

const QDateTime T0(QDate(2020, 1, 1), QTime(12, 0));

// Maps a name in a script to a channel key. A version 5 UUID depends only on its input, so K1 in
// an ack step and K1 in a later final step give the same key, while K2 gives another. A dash
// stands for the null key, meaning data that answers no particular action.
QUuid key(const QString& name)
{
    if (name == "-")
        return QUuid();
    return QUuid::createUuidV5(QUuid(), name);
}

// Every signal of the channel, in order, as text; a time stamp is shown as the number of the
// step that passed it, or "now" for the expiry of a change window.
QStringList* record(O::IStoredChannelProp* channel, QObject* context)
{
    // The log lives as long as the context object. The caller must not use the pointer after that,
    // and should declare the context after the channel so that it is destroyed first and the
    // connections end before the channel goes.
    auto* log = new QStringList;
    QObject::connect(context, &QObject::destroyed, [log] { delete log; });
    QObject::connect(channel, &QMutable::changed, context,
                     [log](bool synced) { log->append(QString("changed(%1)").arg(synced ? "true" : "false")); });
    QObject::connect(channel, &QMutable::error, context,
                     [log](const QByteArray& text) { log->append("error(" + QString::fromUtf8(text) + ")"); });
    QObject::connect(channel, &O::IStoredChannel::permanent, context, [log](bool final, const QDateTime& t) {
        // Steps pass T0 plus their number in seconds, so a stamp of T0 + 3 s is logged as 3. An
        // expiry carries the current time, far beyond the 1000 second range, and is logged as now
        // if it lies within 10 seconds of the clock. Anything else is printed in full, so that a
        // wrong stamp shows up in the comparison.
        const qint64 step = T0.secsTo(t);
        QString when;
        if (step >= 0 && step < 1000)
            when = QString::number(step);
        else if (qAbs(t.msecsTo(QDateTime::currentDateTime())) < 10000)
            when = "now";
        else
            when = t.toString(Qt::ISODateWithMs);
        log->append(QString("permanent(%1)@%2").arg(final ? "true" : "false", when));
    });
    QObject::connect(channel, &O::IStoredChannelProp::updated, context, [log] { log->append("updated"); });
    return log;
}

// Runs one step of a script; step n (counted from 1) passes T0 + n seconds.
void run(IntChannel& channel, QStringList* log, const QString& step, int n)
{
    // value() on the list gives an empty string for a missing word, so short steps such as reset
    // need no special handling. The value of a prelim step is its first argument, because these
    // steps use the null key; final, invalid and inconsistent take a key first. An unknown step
    // fails the row, although QFAIL returns only from this helper and the caller's loop goes on.
    const QStringList w = step.split(' ');
    // Steps that pass no time, such as timeout and wait, still use up a number. In the script
    // "timeout 10000", "final - 1" the final value is therefore stamped 2.
    const QDateTime t = T0.addSecs(n);
    const QString op = w.value(0);
    if (op == "ack")
        channel.setActionPending(key(w.value(1)), t, QByteArray());
    else if (op == "ack-empty-error")
        channel.setActionPending(key(w.value(1)), t, QByteArray(""));
    else if (op == "refuse")
        channel.setActionPending(key(w.value(1)), t, w.value(2).toUtf8());
    else if (op == "final")
        channel.setData<int>(key(w.value(1)), t, w.value(2).toInt(), false, false, false);
    else if (op == "invalid")
        channel.setData<int>(key(w.value(1)), t, w.value(2).toInt(), false, false, true);
    else if (op == "inconsistent")
        channel.setData<int>(key(w.value(1)), t, w.value(2).toInt(), true, false, false);
    else if (op == "prelim")
        channel.setData<int>(QUuid(), t, w.value(1).toInt(), false, true, false);
    else if (op == "reset")
        channel.resetToDefault(t);
    else if (op == "wait")
        QTest::qWait(w.value(1).toInt());
    else if (op == "timeout")
        channel.setTimeout(w.value(1).toInt());
    else if (op == "mark")
        log->append("mark");
    else
        QFAIL(qPrintable("unknown step " + step));
}

} // namespace

class TestChannels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sequences_data()
    {
        // steps and events are the script and the expected log. value and state are checked on the
        // stored value and on the channel's own copy, pendingKeys is the number of keys still
        // open, pendingMark is the mark on the stored value, and messages are the texts logged
        // during the row.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("pendingKeys");
        QTest::addColumn<bool>("pendingMark");
        QTest::addColumn<QStringList>("messages");
        const int empty = O::StoreType::IsEmpty;
        const int invalid = O::StoreType::IsInvalid;
        const int valid = O::StoreType::IsValid;

        // An acknowledgement alone leaves value and state untouched; it only reports
        // changed(false) and keeps the key.
        QTest::newRow("acknowledgement makes the key pending")
            << QStringList{"ack K1"} << QStringList{"changed(false)"} << 0 << empty << 1 << true << QStringList{};
        // The order is part of the contract: updated comes first, so that listeners to permanent
        // and changed already see the new value.
        QTest::newRow("final value with the key")
            << QStringList{"ack K1", "final K1 7"}
            << QStringList{"changed(false)", "updated", "permanent(true)@2", "changed(true)"} << 7 << valid << 0
            << false << QStringList{};
        QTest::newRow("final value without acknowledgement")
            << QStringList{"final - 7"} << QStringList{"updated", "permanent(true)@1", "changed(true)"} << 7
            << valid << 0 << false << QStringList{};
        // An invalid value is still stored: 7 replaces 0, and only the state tells that it is not
        // valid.
        QTest::newRow("invalid final value")
            << QStringList{"ack K1", "invalid K1 7"}
            << QStringList{"changed(false)", "updated", "permanent(true)@2", "changed(true)"} << 7 << invalid << 0
            << false << QStringList{};
        // A preliminary value reports permanent(false) and no changed signal. The script ends
        // without waiting, so the log stops before the window expires.
        QTest::newRow("preliminary value is shown at once")
            << QStringList{"final - 3", "prelim 5"}
            << QStringList{"updated", "permanent(true)@1", "changed(true)", "updated", "permanent(false)@2"} << 5
            << valid << 0 << false << QStringList{};
        // The wait of 300 ms outlasts the default window of 100 ms. With no confirmation the
        // channel goes back to 3 and reports that as a final value, stamped with the time of the
        // expiry rather than of any step.
        QTest::newRow("preliminary value reverts")
            << QStringList{"final - 3", "prelim 5", "wait 300"}
            << QStringList{"updated", "permanent(true)@1", "changed(true)", "updated", "permanent(false)@2",
                           "updated", "permanent(true)@now", "changed(true)"}
            << 3 << valid << 0 << false << QStringList{};
        // The value to return to is the one from before the window opened. The second preliminary
        // value must not replace it, or the channel would end at 5 instead of 3.
        QTest::newRow("two preliminaries revert to the value before the first")
            << QStringList{"final - 3", "prelim 5", "prelim 6", "wait 300"}
            << QStringList{"updated", "permanent(true)@1", "changed(true)", "updated", "permanent(false)@2",
                           "updated", "permanent(false)@3", "updated", "permanent(true)@now", "changed(true)"}
            << 3 << valid << 0 << false << QStringList{};
        // The confirmation equals the value already shown, so no second updated signal appears.
        // The wait is there to prove that the final value closed the window: otherwise the channel
        // would fall back to its empty state.
        QTest::newRow("preliminary value confirmed")
            << QStringList{"ack K1", "prelim 5", "final K1 5", "wait 300"}
            << QStringList{"changed(false)", "updated", "permanent(false)@2", "permanent(true)@3", "changed(true)"}
            << 5 << valid << 0 << false << QStringList{};
        // changed(true) precedes the error, and the refused key is not kept as pending.
        QTest::newRow("refused acknowledgement")
            << QStringList{"refuse K1 busy"} << QStringList{"changed(true)", "error(busy)"} << 0 << empty << 0
            << false << QStringList{};
        // The text here is empty but not null, unlike the null array a plain ack passes. Both have
        // to count as acceptance, so the test is on emptiness and not on null.
        QTest::newRow("empty error text is no refusal")
            << QStringList{"ack-empty-error K1"} << QStringList{"changed(false)"} << 0 << empty << 1 << true
            << QStringList{};
        // The refusal concerns K2 only. It reports changed(true), yet K1 is still open, so that
        // signal does not mean that nothing is pending.
        QTest::newRow("refusal leaves an earlier key pending")
            << QStringList{"ack K1", "refuse K2 busy"}
            << QStringList{"changed(false)", "changed(true)", "error(busy)"} << 0 << empty << 1 << true
            << QStringList{};
        // The repeated key is reported again with changed(false) and logged as a duplicate, but it
        // is held once, so the count stays at 1.
        QTest::newRow("same key twice")
            << QStringList{"ack K1", "ack K1"} << QStringList{"changed(false)", "changed(false)"} << 0 << empty << 1
            << true << QStringList{"duplicate keys"};
        // Confirming K1 removes that key alone. The pending mark stays set because K2 is still
        // waiting, even though changed(true) has been sent.
        QTest::newRow("one of two keys confirmed")
            << QStringList{"ack K1", "ack K2", "final K1 4"}
            << QStringList{"changed(false)", "changed(false)", "updated", "permanent(true)@3", "changed(true)"} << 4
            << valid << 1 << true << QStringList{};
        // The second final value repeats 4, so updated is missing for it, while permanent and
        // changed are still sent because they report the end of the action for K2.
        QTest::newRow("both keys confirmed")
            << QStringList{"ack K1", "ack K2", "final K1 4", "final K2 4"}
            << QStringList{"changed(false)", "changed(false)", "updated", "permanent(true)@3", "changed(true)",
                           "permanent(true)@4", "changed(true)"}
            << 4 << valid << 0 << false << QStringList{};
        // The reset shows the empty state at once and clears the pending mark, but K1 stays in the
        // key list and the window goes on running. Its expiry reports permanent and changed a
        // second time without updated, as the value it returns to is the empty one already shown.
        QTest::newRow("reset keeps the key and the window")
            << QStringList{"ack K1", "prelim 5", "reset", "wait 300"}
            << QStringList{"changed(false)", "updated", "permanent(false)@2", "updated", "permanent(true)@3",
                           "changed(true)", "permanent(true)@now", "changed(true)"}
            << 0 << empty << 1 << false << QStringList{};
        // Data without a key ends the window, so nothing follows during the wait, but it confirms
        // no action: K1 stays pending and the mark stays set.
        QTest::newRow("final value with the null key closes the window")
            << QStringList{"ack K1", "prelim 5", "final - 6", "wait 300"}
            << QStringList{"changed(false)", "updated", "permanent(false)@2", "updated", "permanent(true)@3",
                           "changed(true)"}
            << 6 << valid << 1 << true << QStringList{};
        // A row that shows a window still open sets the longest time-out, so that a slow run cannot
        // close it early; a row that waits for the expiry keeps a short one.
        QTest::newRow("window stays open within the time-out")
            << QStringList{"timeout 10000", "final - 1", "prelim 2", "wait 1000", "mark"}
            << QStringList{"updated", "permanent(true)@2", "changed(true)", "updated", "permanent(false)@3", "mark"}
            << 2 << valid << 0 << false << QStringList{};
        // Together with the previous row this shows that setTimeout governs the window: at 2000 ms
        // it is over within the 2500 ms wait, and the value returns from 2 to 1.
        QTest::newRow("window closes after the time-out")
            << QStringList{"timeout 2000", "final - 1", "prelim 2", "wait 2500"}
            << QStringList{"updated", "permanent(true)@2", "changed(true)", "updated", "permanent(false)@3",
                           "updated", "permanent(true)@now", "changed(true)"}
            << 1 << valid << 0 << false << QStringList{};
        // The first window is the short default one: had the second preliminary not restarted the
        // window, it would close during the wait.
        QTest::newRow("a second preliminary restarts the window")
            << QStringList{"prelim 1", "timeout 10000", "prelim 2", "wait 300", "mark"}
            << QStringList{"updated", "permanent(false)@1", "updated", "permanent(false)@3", "mark"}
            << 2 << valid << 0 << false << QStringList{};
    }

    void sequences()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, events);
        QFETCH(int, value);
        QFETCH(int, state);
        QFETCH(int, pendingKeys);
        QFETCH(bool, pendingMark);
        QFETCH(QStringList, messages);

        // Placed ahead of the channel so that messages from its construction are caught too. Rows
        // that list no messages therefore also fail on an unexpected warning.
        BelvoTest::MessageCapture capture;
        IntChannel channel;
        // Declared after the channel and so destroyed before it: the log is deleted and the
        // connections end while the channel still exists.
        QObject context;
        QStringList* log = record(&channel, &context);
        for (int i = 0; i < steps.size(); ++i)
            run(channel, log, steps.at(i), i + 1);

        QCOMPARE(*log, events);
        // The channel keeps a copy of value and state beside the stored value, so both are
        // compared to catch an update that reached just one of them.
        QCOMPARE(channel.stored.value(), value);
        QCOMPARE(channel.value(), QVariant(value));
        QCOMPARE(int(channel.stored.state()), state);
        QCOMPARE(int(channel.state()), state);
        QCOMPARE(channel.pendingKeys().size(), pendingKeys);
        QCOMPARE(channel.stored.isActionPending(), pendingMark);
        QCOMPARE(capture.texts(), messages);
    }

    void timeoutClamped_data()
    {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("expected");
        // The accepted range is 100 to 10000 ms. Requests outside it are moved to the nearer limit
        // and not rejected, so -1 becomes 100 and 20000 becomes 10000; the limits themselves pass
        // unchanged.
        QTest::newRow("50") << 50 << 100;
        QTest::newRow("-1") << -1 << 100;
        QTest::newRow("100") << 100 << 100;
        QTest::newRow("2000") << 2000 << 2000;
        QTest::newRow("10000") << 10000 << 10000;
        QTest::newRow("20000") << 20000 << 10000;
    }

    void timeoutClamped()
    {
        QFETCH(int, requested);
        QFETCH(int, expected);
        IntChannel channel;
        // A new channel starts at the lower limit, which is why waits of 300 ms elsewhere in these
        // tests are enough for an expiry.
        QCOMPARE(channel.timeout(), 100);
        channel.setTimeout(requested);
        QCOMPARE(channel.timeout(), expected);
    }

    void sender_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("signalled");
        QTest::addColumn<QJsonObject>("after");
        // Every row starts from the sender {"a": 1}.
        const QJsonObject start{{"a", 1}};
        // The rule in the rows is that senderChanged follows only a real difference: setting an
        // equal object, inserting an equal value or removing an absent key stays silent.
        QTest::newRow("set equal") << "set" << QString() << QJsonValue(start) << false << start;
        QTest::newRow("set other") << "set" << QString() << QJsonValue(QJsonObject{{"b", 2}}) << true
                                   << QJsonObject{{"b", 2}};
        QTest::newRow("set empty") << "set" << QString() << QJsonValue(QJsonObject()) << true << QJsonObject();
        QTest::newRow("insert new") << "insert" << "b" << QJsonValue(2) << true << QJsonObject{{"a", 1}, {"b", 2}};
        QTest::newRow("insert same") << "insert" << "a" << QJsonValue(1) << false << start;
        QTest::newRow("insert changed") << "insert" << "a" << QJsonValue(3) << true << QJsonObject{{"a", 3}};
        // A default QJsonValue is null, while reading an absent key gives undefined. The two
        // differ, so inserting null adds a member and has to be signalled.
        QTest::newRow("insert null over absent") << "insert" << "b" << QJsonValue() << true
                                                 << QJsonObject{{"a", 1}, {"b", QJsonValue()}};
        QTest::newRow("remove present") << "remove" << "a" << QJsonValue() << true << QJsonObject();
        QTest::newRow("remove absent") << "remove" << "b" << QJsonValue() << false << start;
    }

    void sender()
    {
        QFETCH(QString, op);
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(bool, signalled);
        QFETCH(QJsonObject, after);
        IntChannel channel;
        QCOMPARE(channel.senderObject(), QJsonObject());
        channel.setSender(QJsonObject{{"a", 1}});
        QSignalSpy spy(&channel, &O::IStoredChannel::senderChanged);
        if (op == "set")
            channel.setSender(value.toObject());
        else if (op == "insert")
            channel.insertSender(key, value);
        else
            channel.removeSender(key);
        QCOMPARE(spy.count(), signalled ? 1 : 0);
        QCOMPARE(channel.senderObject(), after);
        // Read through the property as well, since that is the way QML gets the sender.
        QCOMPARE(channel.property("sender").toJsonObject(), after);
    }

    void resetValueKeepsStateAndTime()
    {
        TextChannel channel;
        const QDateTime t = T0.addSecs(5);
        // The value starts out both inconsistent and invalid, so that a reset which fell back to
        // the default flags would be noticed. The spies come afterwards and see resetValue alone.
        channel.setData<QString>(QUuid(), t, QStringLiteral("first"), true, false, true);
        QSignalSpy updated(&channel, &O::IStoredChannelProp::updated);
        QSignalSpy permanent(&channel, &O::IStoredChannel::permanent);
        QSignalSpy changed(&channel, &QMutable::changed);
        // Only the value is replaced. Listeners are told through updated, but permanent and
        // changed stay silent, since no action ended and no data arrived.
        channel.resetValue<QString>(QStringLiteral("second"));
        QCOMPARE(channel.stored.value(), QStringLiteral("second"));
        QCOMPARE(channel.value(), QVariant(QStringLiteral("second")));
        QCOMPARE(channel.stored.state(), O::StoreType::IsInvalid);
        QVERIFY(channel.stored.isInconsistent());
        QCOMPARE(channel.stored.timestamp(), t);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(permanent.count(), 0);
        QCOMPARE(changed.count(), 0);
    }

    void plainChannelOwnsItsValue()
    {
        O::StoredChannel<double> channel;
        // The channel holds its value itself; the pointer handed out must lead to that same object
        // and not to a copy.
        QCOMPARE(channel.storedValue(), static_cast<O::IStoredValueWeak*>(&channel.value()));
        QSignalSpy permanent(&channel, &O::IStoredChannel::permanent);
        channel.setData<double>(QUuid(), T0, 2.5, false, true, false);
        QCOMPARE(channel.value().value(), 2.5);
        QVERIFY(channel.timerId() != -1);
        // The spy already holds the permanent(false) sent by setData, so this waits for the second
        // signal, the one from the expiry. The 2000 ms are an upper limit for slow machines, not
        // the expected delay.
        QVERIFY(permanent.wait(2000));
        QCOMPARE(permanent.count(), 2);
        QCOMPARE(permanent.at(1).at(0).toBool(), true);
        QCOMPARE(channel.value().value(), 0.0);
        // -1 stands for no running timer, so the id must be back at that value once the window is
        // over.
        QCOMPARE(channel.timerId(), -1);
    }

    // A thread without an event loop cannot time a window: the preliminary value is final at once.
    void noTimerMakesPreliminaryFinal()
    {
        QStringList events;
        // Starts at 0, so that the -1 expected at the end can only have come from the worker.
        int timerId = 0;
        std::thread worker([&] {
            // Created inside the worker because a QObject belongs to the thread that makes it, and
            // its timers need that thread's event dispatcher, which a plain std::thread does not
            // have.
            IntChannel channel;
            QObject::connect(&channel, &QMutable::changed,
                             [&](bool s) { events << QString("changed(%1)").arg(s ? "true" : "false"); });
            QObject::connect(&channel, &O::IStoredChannel::permanent,
                             [&](bool f, const QDateTime&) { events << QString("permanent(%1)").arg(f ? "true" : "false"); });
            QObject::connect(&channel, &O::IStoredChannelProp::updated, [&] { events << "updated"; });
            BelvoTest::MessageCapture quiet(false);
            channel.setData<int>(QUuid(), T0, 5, false, true, false);
            timerId = channel.timerId();
        });
        // The lambdas write to locals of this function from the worker thread, so the results may
        // be read only after the join.
        worker.join();
        QCOMPARE(events, (QStringList{"updated", "permanent(true)", "changed(true)"}));
        QCOMPARE(timerId, -1);
    }

    void destroyedWithOpenWindow()
    {
        QStringList events;
        auto channel = std::make_unique<IntChannel>();
        QObject::connect(channel.get(), &O::IStoredChannel::permanent,
                         [&](bool f, const QDateTime&) { events << QString("permanent(%1)").arg(f ? "true" : "false"); });
        QObject::connect(channel.get(), &QMutable::changed, [&](bool) { events << "changed"; });
        // Opens a window of the default 100 ms, which is still running when the channel is
        // deleted.
        channel->setData<int>(QUuid(), T0, 5, false, true, false);
        QCOMPARE(events, QStringList{"permanent(false)"});
        channel.reset();
        // Three times the length of the window, so a late expiry would show. The log must stay as
        // it was: destruction neither completes the window nor reports a final value.
        QTest::qWait(300);
        QCOMPARE(events, QStringList{"permanent(false)"});
    }

    void inconsistentFlagSignalled_data()
    {
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("second");
        QTest::addColumn<int>("updates");
        // The counts are those of the group channel, which signals whenever the flag differs from
        // before, in either direction.
        QTest::newRow("turns on") << false << true << 1;
        QTest::newRow("stays off") << false << false << 0;
        QTest::newRow("turns off") << true << false << 1;
    }

    // The same value with only the flag changed: the group channel signals, the plain one not.
    void inconsistentFlagSignalled()
    {
        QFETCH(bool, first);
        QFETCH(bool, second);
        QFETCH(int, updates);
        // Here the channel class is used directly over an outside value. The value is declared
        // first so that it outlives the channel, and init() is called by hand because no derived
        // constructor does it.
        O::StoredValue<int> groupValue;
        O::IStoredChannelPropInc group(&groupValue);
        group.init();
        IntChannel plain;
        for (O::IStoredChannel* c : {static_cast<O::IStoredChannel*>(&group), static_cast<O::IStoredChannel*>(&plain)})
            c->setData<int>(QUuid(), T0, 4, first, false, false);
        QCOMPARE(group.isInconsistent(), first);
        // The spies are set after the first round, so they count only the effect of the second
        // flag.
        QSignalSpy groupUpdated(&group, &O::IStoredChannelProp::updated);
        QSignalSpy plainUpdated(&plain, &O::IStoredChannelProp::updated);
        for (O::IStoredChannel* c : {static_cast<O::IStoredChannel*>(&group), static_cast<O::IStoredChannel*>(&plain)})
            c->setData<int>(QUuid(), T0, 4, second, false, false);
        QCOMPARE(group.isInconsistent(), second);
        QCOMPARE(group.property("isInconsistent").toBool(), second);
        QCOMPARE(groupUpdated.count(), updates);
        QCOMPARE(plainUpdated.count(), 0);
    }

    void updatedOnlyOnChange_data()
    {
        QTest::addColumn<bool>("duplicates");
        QTest::addColumn<int>("updates");
        // The spy sees four calls. With the switch off, only the step to 2 and its change to
        // invalid count, which gives 2; with it on, all four do.
        QTest::newRow("switch off") << false << 2;
        QTest::newRow("switch on") << true << 4;
    }

    // 1, 1, 2 then the same 2 made invalid: a change of state counts as a change.
    void updatedOnlyOnChange()
    {
        QFETCH(bool, duplicates);
        QFETCH(int, updates);
        IntChannel channel;
        // This first value comes before the switch and the spy, so that the following 1 is a true
        // repeat and not a change from the empty state.
        channel.setData<int>(QUuid(), T0, 1, false, false, false);
        channel.setDuplicateUpdates(duplicates);
        QCOMPARE(channel.duplicateUpdates(), duplicates);
        QSignalSpy spy(&channel, &O::IStoredChannelProp::updated);
        channel.setData<int>(QUuid(), T0, 1, false, false, false);
        channel.setData<int>(QUuid(), T0, 1, false, false, false);
        channel.setData<int>(QUuid(), T0, 2, false, false, false);
        channel.setData<int>(QUuid(), T0, 2, false, false, true);
        QCOMPARE(spy.count(), updates);
    }

    void initCopiesWithoutSignal()
    {
        O::StoredValue<int> stored(8);
        stored.setFlags(T0, true, false);
        O::IStoredChannelProp channel(&stored);
        // Until init() runs, the channel's copy is an invalid QVariant even though the stored
        // value already holds 8.
        QCOMPARE(channel.value(), QVariant());
        QSignalSpy spy(&channel, &O::IStoredChannelProp::updated);
        channel.init();
        // Taking over the existing value is a starting point and not a change, so listeners
        // connected before init() hear nothing.
        QCOMPARE(spy.count(), 0);
        QCOMPARE(channel.value(), QVariant(8));
        QCOMPARE(channel.state(), O::StoreType::IsValid);
    }

    void setterReceivesWrites()
    {
        IntChannel channel;
        QList<QVariant> sent;
        channel.setValue(3);   // no setter yet: nothing happens
        channel.assignSetter([&](const QVariant& v) { sent << v; });
        QVERIFY(channel.setProperty("value", 5));
        // A new setter replaces the former one: the write of 6 arrives only as 60, and the list
        // holds two entries, not three.
        channel.assignSetter([&](const QVariant& v) { sent << QVariant(v.toInt() * 10); });
        channel.setValue(6);
        QCOMPARE(sent, (QList<QVariant>{5, 60}));
        // Neither write touches the channel or its stored value, which stay at 0 and empty; a new
        // value has to come back through setData.
        QCOMPARE(channel.value(), QVariant(0));
        QCOMPARE(channel.stored.value(), 0);
        QCOMPARE(channel.stored.state(), O::StoreType::IsEmpty);
    }
};

BELVO_TEST_MAIN(TestChannels)
#include "tst_channels.moc"
