/*
 * Opens the chart interval bar in a window that is never shown, drives it with clicks and keys,
 * and reads back its properties, its items and its done signal. The tests get their bar from
 * open(), which waits for the bar to finish opening and records it in m_bars, from where cleanup()
 * releases it even if a check has ended the test early. A function ending in _data supplies the
 * rows for the test of the same name. Dates pass to and from the bar as QVariant, and an unset end
 * reads back as an invalid QDateTime.
 */
#include "BarsFixture.h"

#include "ui/shell/skin/Skin.h"
#include "ui/shell/support/WindowTypes.h"

#include <QDateTime>
#include <QSignalSpy>

using Vesk::Orvel::Engine::ModalBar;
using namespace ModalTest;
using namespace BarsTest;

namespace {
// The seconds are not zero, so a test that changes only the day can tell whether the whole time
// was kept.
const QDateTime kStart(QDate(2026, 3, 10), QTime(8, 30, 15));
const QDateTime kEnd(QDate(2026, 3, 12), QTime(18, 0, 0));
}

// A mouse area's "enabled" is its own, apart from the item's.
static bool isOn(QQuickItem* button)
{
    // Looked up by name, which finds the property of the most derived type; isEnabled() would
    // answer for the item instead.
    return button->property("enabled").toBool();
}

// The chart interval bar and its frame: the two ends, Show and Close.
class tst_IntervalBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void defaults();
    void showButton_data();
    void showButton();
    void checkBox_data();
    void checkBox();
    void dayAndTimeApart_data();
    void dayAndTimeApart();
    void showAnswers();
    void closeWithoutAnswer_data();
    void closeWithoutAnswer();

private:
    ModalBar* open(const QVariantMap& options);
    static QDateTime dateOf(const QVariant& value);

    // A bar destroys itself after closing, so the list holds QPointers: such an entry turns null
    // instead of dangling.
    QList<QPointer<ModalBar>> m_bars;
};

void tst_IntervalBar::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip the test functions, so they use host() without
    // checking it again.
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    fitUnshownWindow(host()->window());
}

void tst_IntervalBar::cleanup()
{
    // Runs after each data row too, so no bar is left open over the next one.
    releaseBars(m_bars);
}

ModalBar* tst_IntervalBar::open(const QVariantMap& options)
{
    ModalBar* bar = createBar(barPath("Requesting/GraphIntervalModalBar"), options);
    if (!bar)
        return nullptr;
    // Recorded before the wait, so the bar is released even if it never opens.
    m_bars << bar;
    QSignalSpy opened(bar, &ModalBar::opened);
    bar->open();
    // wait() counts only signals that arrive while it runs, so opened has to come from the event
    // loop, not from inside open(). A timeout only warns and the bar is still returned; callers
    // check for null, which means that creation failed.
    if (!opened.wait(30000))
        qWarning("the bar did not open");
    return bar;
}

// An unset end reads as an invalid date.
QDateTime tst_IntervalBar::dateOf(const QVariant& value)
{
    return value.toDateTime();
}

void tst_IntervalBar::defaults()
{
    // Both ends default to the current time. The second of slack lets through a default cut to
    // whole seconds: 15.9 s cut to 15.0 s is still after 14.9 s.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ModalBar* bar = open({});
    QVERIFY(bar);
    QCOMPARE(bar->property("curInterval").toInt(), 1);
    QCOMPARE(bar->property("enableInvalidateStart").toBool(), false);
    QCOMPARE(bar->property("enableInvalidateEnd").toBool(), false);
    QCOMPARE(bar->property("customInterval").toBool(), false);
    for (const char* end : {"startDt", "endDt"}) {
        const QDateTime when = dateOf(bar->property(end));
        QVERIFY2(when >= before && when <= QDateTime::currentDateTime(), end);
    }
    QCOMPARE(bar->property("caption").value<QObject*>()->property("text").toString(), QStringLiteral("Interval"));
    QCOMPARE(item(bar, QStringLiteral("fromLabel"))->property("text").toString(), QStringLiteral("From"));
    QCOMPARE(item(bar, QStringLiteral("toLabel"))->property("text").toString(), QStringLiteral("To"));
    QQuickItem* box = item(bar, QStringLiteral("startBox"));
    // Eight cells of 54 and seven gaps of 6 make 474 wide; twelve cells and seven gaps make 690
    // high. Show has the same width as the box.
    QCOMPARE(box->size(), QSizeF(8 * 54 + 7 * 6, 12 * 54 + 7 * 6));
    QQuickItem* show = item(bar, QStringLiteral("showButton"));
    QCOMPARE(show->size(), QSizeF(8 * 54 + 7 * 6, 54));
    QCOMPARE(item(show, QStringLiteral("text"))->property("text").toString(), QStringLiteral("Show"));
    QVERIFY(isOn(item(item(bar, QStringLiteral("intervalFrame")), QStringLiteral("closeButton"))));
}

void tst_IntervalBar::showButton_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("start before end") << kStart << kEnd << true;
    // The start must be strictly before the end: equal ends turn Show off, and one second between
    // them is enough to turn it on.
    QTest::newRow("start at end") << kEnd << kEnd << false;
    QTest::newRow("start after end") << kEnd << kStart << false;
    QTest::newRow("one second apart") << kStart << kStart.addSecs(1) << true;
    // An unset end sets no limit, so Show stays on whatever the other end is.
    QTest::newRow("no start") << QDateTime() << kStart << true;
    QTest::newRow("no end") << kEnd << QDateTime() << true;
}

void tst_IntervalBar::showButton()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(bool, enabled);
    ModalBar* bar = open({{QStringLiteral("enableInvalidateStart"), true}, {QStringLiteral("enableInvalidateEnd"), true}});
    QVERIFY(bar);
    // Set after the bar has opened, so Show has to follow a change and not just its starting
    // values. An unset end is passed as a JavaScript Date made from NaN, which is that language's
    // invalid date.
    bar->setProperty("startDt", start.isValid() ? QVariant(start) : host()->evaluate(QStringLiteral("new Date(NaN)")).toVariant());
    bar->setProperty("endDt", end.isValid() ? QVariant(end) : host()->evaluate(QStringLiteral("new Date(NaN)")).toVariant());
    QQuickItem* show = item(bar, QStringLiteral("showButton"));
    QCOMPARE(isOn(show), enabled);
    const QColor tint = enabled ? host()->skin()->settingsMain() : QColor(0xFF, 0, 0);
    QCOMPARE(item(show, QStringLiteral("text"))->property("color").value<QColor>(), tint);
    QCOMPARE(item(show, QStringLiteral("border"))->property("border").value<QObject*>()->property("color").value<QColor>(), tint);
    QSignalSpy done(bar, SIGNAL(done(QVariant)));
    click(show);
    // The click is sent in the disabled rows too, where it must give no answer.
    QCOMPARE(done.count(), enabled ? 1 : 0);
}

void tst_IntervalBar::checkBox_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("start allowed") << "startBox" << true;
    QTest::newRow("end allowed") << "endBox" << true;
    QTest::newRow("start not allowed") << "startBox" << false;
    QTest::newRow("end not allowed") << "endBox" << false;
}

void tst_IntervalBar::checkBox()
{
    QFETCH(QString, box);
    QFETCH(bool, allowed);
    // The box name is both the item to click and the key to the date property behind it.
    const char* property = box == QLatin1String("startBox") ? "startDt" : "endDt";
    // Start after end: only emptying one of them makes Show usable.
    ModalBar* bar = open({{QStringLiteral("startDt"), kEnd}, {QStringLiteral("endDt"), kStart},
                          {box == QLatin1String("startBox") ? QStringLiteral("enableInvalidateStart") : QStringLiteral("enableInvalidateEnd"), allowed}});
    QVERIFY(bar);
    QQuickItem* show = item(bar, QStringLiteral("showButton"));
    QQuickItem* end = item(bar, box);
    QVERIFY(!isOn(show));

    click(item(end, QStringLiteral("checkBox")));
    // If emptying is allowed, the click makes the date invalid, hides the calendar and the time,
    // and turns Show on, as a single end cannot be out of order. If not, the click changes nothing
    // and the start stays after the end.
    QCOMPARE(dateOf(bar->property(property)).isValid(), !allowed);
    QCOMPARE(isOn(show), allowed);
    QCOMPARE(item(end, QStringLiteral("calendar"))->isVisible(), !allowed);
    QCOMPARE(item(end, QStringLiteral("timeInput"))->isVisible(), !allowed);
    if (!allowed)
        return;

    // Ticking it again: today at midnight.
    click(item(end, QStringLiteral("checkBox")));
    QCOMPARE(dateOf(bar->property(property)), QDateTime(QDate::currentDate(), QTime(0, 0)));
    QVERIFY(item(end, QStringLiteral("calendar"))->isVisible());
    QCOMPARE(item(end, QStringLiteral("timeInput"))->property("text").toString(), QStringLiteral("00:00:00"));
}

void tst_IntervalBar::dayAndTimeApart_data()
{
    QTest::addColumn<QString>("edit");        // "day15" or a typed time
    QTest::addColumn<QDateTime>("expected");
    QTest::newRow("day keeps the time") << "day15" << QDateTime(QDate(2026, 3, 15), QTime(8, 30, 15));
    QTest::newRow("time keeps the day") << "123456" << QDateTime(QDate(2026, 3, 10), QTime(12, 34, 56));
    // Each pair of digits is limited on its own: 99 hours become 23, 77 minutes become 59 and 99
    // seconds become 59, with no carry into the day.
    QTest::newRow("time out of range") << "997799" << QDateTime(QDate(2026, 3, 10), QTime(23, 59, 59));
}

void tst_IntervalBar::dayAndTimeApart()
{
    QFETCH(QString, edit);
    QFETCH(QDateTime, expected);
    // The extra 250 ms show that either kind of edit leaves whole seconds.
    ModalBar* bar = open({{QStringLiteral("startDt"), kStart.addMSecs(250)}, {QStringLiteral("endDt"), kEnd}});
    QVERIFY(bar);
    QQuickItem* box = item(bar, QStringLiteral("startBox"));
    if (edit.startsWith(QLatin1String("day"))) {
        click(item(box, edit));
    } else {
        QQuickItem* time = item(box, QStringLiteral("timeInput"));
        click(time);
        QVERIFY(time->hasActiveFocus());
        // The click can leave the cursor anywhere in the text. Home puts it first, so that the six
        // digits fill hours, minutes and seconds in turn, without typed colons.
        QTest::keyClick(host()->window(), Qt::Key_Home);
        for (const QChar c : edit)
            QTest::keyClick(host()->window(), c.toLatin1());
        QTest::keyClick(host()->window(), Qt::Key_Return);
    }
    const QDateTime now = dateOf(bar->property("startDt"));
    QCOMPARE(now, expected);
    QCOMPARE(now.time().msec(), 0);
    // Editing the start must leave the other end alone.
    QCOMPARE(dateOf(bar->property("endDt")), kEnd);
}

void tst_IntervalBar::showAnswers()
{
    ModalBar* bar = open({{QStringLiteral("startDt"), kStart}, {QStringLiteral("endDt"), kEnd},
                          {QStringLiteral("curInterval"), 3}});
    QVERIFY(bar);
    QPointer<ModalBar> alive(bar);
    QSignalSpy done(bar, SIGNAL(done(QVariant)));
    click(item(bar, QStringLiteral("showButton")));
    QCOMPARE(done.count(), 1);
    // The answer arrives as a JavaScript object inside the QVariant, so it is unwrapped through
    // QJSValue before it can be read as a map.
    const QVariantMap data = done.first().first().value<QJSValue>().toVariant().toMap();
    QCOMPARE(dateOf(data.value(QStringLiteral("startDt"))), kStart);
    QCOMPARE(dateOf(data.value(QStringLiteral("endDt"))), kEnd);
    // customInterval is false by default, so true here comes from answering with Show.
    QCOMPARE(data.value(QStringLiteral("customInterval")).toBool(), true);
    QCOMPARE(data.value(QStringLiteral("curInterval")).toInt(), 3);
    // The bar goes away later, from the event loop, so the check polls.
    QTRY_VERIFY(alive.isNull());
}

void tst_IntervalBar::closeWithoutAnswer_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Close") << "closeButton";
    QTest::newRow("cross") << "crossButton";
}

void tst_IntervalBar::closeWithoutAnswer()
{
    QFETCH(QString, button);
    ModalBar* bar = open({});
    QVERIFY(bar);
    QPointer<ModalBar> alive(bar);
    QSignalSpy done(bar, SIGNAL(done(QVariant)));
    QQuickItem* target = button == QLatin1String("crossButton")
        ? item(bar, button) : item(item(bar, QStringLiteral("intervalFrame")), button);
    QVERIFY(target && target->isVisible());
    click(target);
    QTRY_VERIFY(alive.isNull());
    // Counted after the bar is gone, so an answer sent during closing would be seen as well. The
    // spy keeps its count when its sender is destroyed.
    QCOMPARE(done.count(), 0);
}

BELVO_WINDOW_TEST_MAIN_WITH(tst_IntervalBar, ModalTest::document())
#include "tst_intervalbar.moc"
