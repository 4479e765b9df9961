// The door screen in one run of the real application object with the program's engine host and
// the demo project, under a real window, on stand-ins of a meeting room and of the meeting-room
// pages' finders, with the clock set by the test: the room's state, the meeting panel, the
// timeline, the logo's long press; and the 1D page's logo in the same window.
#include "ui/shell/interface1d/OneDRun.h"

#include "entities/core/session/LNavoUISession.h"
#include "ui/shell/root/RootUIControl.h"
#include "support/Shots.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QStyleHints>
#include <QTcpServer>
#include <QtTest>

#include <functional>
#include <memory>

namespace L = Vesk::Orvel::Logic;
using namespace OneDTest;

namespace {

// The address the page loader must report once the korvCity option is on; initTestCase waits for
// it before it looks for the page itself.
const QUrl kKorv(QStringLiteral("qrc:/Classic/Common/KorvCity/main.qml"));
// Meetings and the screen's time share this fixed day, so the rows do not depend on the date of
// the run; states also formats it to get the expected date text.
const QDate kDay(2026, 3, 5);

// Takes two-digit hours and minutes, as in "09:00", and gives that time on kDay.
QDateTime at(const QString& hhmm)
{
    return QDateTime(kDay, QTime::fromString(hhmm, QStringLiteral("hh:mm")));
}

// "hh:mm-hh:mm" for a meeting, a leading "x" for a cancelled one.
QVariantList meetings(const QStringList& spans, const QString& subject = QStringLiteral("Review"))
{
    QVariantList list;
    for (QString span : spans) {
        const bool cancelled = span.startsWith(QLatin1Char('x'));
        // The mark has to go before the split: "x11:50" would not parse as a time.
        if (cancelled)
            span.remove(0, 1);
        const QStringList ends = span.split(QLatin1Char('-'));
        // The organizer's name carries bold tags on purpose: meetingPanel expects them on the
        // screen as plain characters.
        list << QVariantMap{{"subject", subject},
                            {"organizer", QVariantMap{{"name", QStringLiteral("Ann <b>Lee</b>")}}},
                            {"start", at(ends.at(0))},
                            {"end", at(ends.at(1))},
                            {"isCancelled", cancelled}};
    }
    return list;
}

// Null while another page is shown, so callers can wait on it. The tests ask for the page afresh
// on each use and keep no pointer to it from one test to the next.
QQuickItem* korv()
{
    QQuickItem* shown = page();
    return shown && shown->objectName() == QLatin1String("korvCity") ? shown : nullptr;
}

QObject* container()
{
    return qvariant_cast<QObject*>(host()->rootContext()->contextProperty("dynBarsContainer"));
}

// Null when no bar is open; cleanup and the logo tests wait on exactly that.
QQuickItem* shownBar()
{
    return qvariant_cast<QQuickItem*>(container()->property("shownBar"));
}

// A MouseArea's hold runs on a coarse timer, which Qt lets fire up to 5 % early: a hold of
// `interval` ms has been reached once this much has passed.
qint64 coarseEnough(int interval)
{
    // For 5000 ms the allowance is 250, so 4750 is enough; for 4000 ms it is 200, so 3800 is.
    return interval - interval / 20;
}

// Holds the button down until `done` holds (or 8 s), and says how long it was held.
qint64 hold(QQuickItem* target, const std::function<bool()>& done)
{
    // Waits out the double-click interval first, so that this press is not paired with an earlier
    // click on the same spot, such as the one logoClickAndHold makes.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    const QPoint where = BelvoShellTest::sceneRect(target).center().toPoint();
    QElapsedTimer held;
    // Started before the press, so the measured time cannot come out shorter than the real hold
    // and fail a lower bound by mistake.
    held.start();
    QTest::mousePress(window(), Qt::LeftButton, {}, where);
    // qWait keeps the event loop running, without which the hold timer could not fire. The check
    // comes about every 50 ms, so the result may overstate the hold by that much. On a timeout the
    // function still returns, and the caller has to check its condition again.
    while (!done() && held.elapsed() < 8000)
        QTest::qWait(50);
    // Read before the release, so that what the release sets off is not counted. The release
    // follows on a timeout too, which leaves no button down for the next test.
    const qint64 elapsed = held.elapsed();
    QTest::mouseRelease(window(), Qt::LeftButton, {}, where);
    return elapsed;
}

} // namespace

class tst_KorvCity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this after each data row, so a bar opened by one row is gone before the next;
    // initTestCase and logoClickAndHold also call it themselves.
    void cleanup();
    void states_data();
    void states();
    void meetingPanel_data();
    void meetingPanel();
    void timeline_data();
    void timeline();
    void korvLogo();
    void logoStates_data();
    void logoStates();
    void logoClickAndHold();

private:
    void show(bool present, bool valid, const QVariantList& list, const QDateTime& now);

    std::unique_ptr<QObject> m_room;
    std::unique_ptr<QObject> m_finder;
    // Made by the first row of logoStates, kept for the later ones and deleted in
    // logoClickAndHold; QPointer turns null when the item goes.
    QPointer<QQuickItem> m_logo;
};

void tst_KorvCity::initTestCase()
{
    QVERIFY(host());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    // The project has to be active, its dispatching finished and the root UI in possession of it
    // before the option is switched; half a minute is allowed for the load.
    QTRY_VERIFY_WITH_TIMEOUT(host()->logic()->projectStatus() == L::ProjectStatus::Active
                                 && !host()->logic()->isDispatching() && host()->rootUI()->project(),
                             30000);
    options()->setKorvCity(true);
    // Two waits, because the loader's source can change before the new page is there to be found.
    QTRY_COMPARE(item("interfaceLoader")->property("source").toUrl(), kKorv);
    QTRY_VERIFY(korv());
    // The demo has no meeting rooms: the screen starts empty and grey.
    QCOMPARE(korv()->property("meetingRoom").value<QObject*>(), nullptr);
    QCOMPARE(item("stateText", korv())->property("text").toString(), QString());
    QCOMPARE(item("StatusPanel", korv())->property("color").value<QColor>(), QColor("#808080"));
    QVERIFY(!item("TimeLine", korv())->isEnabled());
    // The display face the build puts beside the screen.
    QTRY_COMPARE(item("korvTime", korv())->property("font").value<QFont>().family(), QStringLiteral("URW Gothic"));
    // The meeting-room pages' finder, by its default address, came with the screen.
    QCOMPARE(korv()->property("meetingUtilsUrl").toUrl(),
             QUrl(QStringLiteral("qrc:/Classic/Common/Interface1D/Duvovodaz/Coworking/MeetingFinder.qml")));
    QObject* finderAtStart = korv()->property("utils").value<QObject*>();
    QVERIFY(finderAtStart);
    QCOMPARE(finderAtStart->objectName(), QStringLiteral("meetingFinder"));

    QQmlComponent room(host(), QUrl(QStringLiteral("qrc:/interface1dtest/MeetingRoomStandIn.qml")));
    m_room.reset(room.create());
    QQmlComponent finder(host(), QUrl(QStringLiteral("qrc:/interface1dtest/MeetingFinderStandIn.qml")));
    m_finder.reset(finder.create());
    // One message covers both components, so a failure tells which of the two did not load.
    QVERIFY2(m_room && m_finder, qPrintable(room.errorString() + finder.errorString()));
    QObject* clock = korv()->findChild<QObject*>(QStringLiteral("korvClock"));
    QVERIFY(clock);
    QCOMPARE(clock->property("interval").toInt(), 1000);
    // With the timer stopped, a tick cannot replace the time that show writes. Its one-second
    // interval is checked first.
    clock->setProperty("running", false);
    korv()->setProperty("utils", QVariant::fromValue<QObject*>(m_finder.get()));
    // Whatever the start left open goes, so that the screen is seen unblurred.
    cleanup();
    // Waited for, as the blur may take time to fade; the later tests compare pixels of the grabbed
    // window and need it sharp.
    QTRY_COMPARE(item("blur")->property("radius").toReal(), 0.0);
}

void tst_KorvCity::cleanup()
{
    QMetaObject::invokeMethod(container(), "closeAllBars");
    // Closing may take a while, so the next row starts only when no bar is left.
    QTRY_VERIFY(!shownBar());
}

void tst_KorvCity::show(bool present, bool valid, const QVariantList& list, const QDateTime& now)
{
    m_room->setProperty("valid", valid);
    m_room->setProperty("events", list);
    korv()->setProperty("meetingRoom", present ? QVariant::fromValue<QObject*>(m_room.get()) : QVariant());
    korv()->setProperty("now", now);
}

void tst_KorvCity::states_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("spans");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");
    // This row and the next keep a meeting under way at 12:00, which would turn the panel red if
    // the room counted.
    QTest::newRow("no room") << false << true << QStringList{"11:50-12:30"} << "" << "#808080";
    QTest::newRow("invalid room") << true << false << QStringList{"11:50-12:30"} << "" << "#808080";
    QTest::newRow("in progress") << true << true << QStringList{"11:50-12:30"} << QStringLiteral("Встреча идет") << "#DA4844";
    // The rows are read at 12:00. A meeting at 12:09 is 9 minutes off and gives the amber
    // countdown; one at 12:10 is 10 minutes off and the room still counts as free. The limit is
    // therefore below ten minutes.
    QTest::newRow("next in 9 minutes") << true << true << QStringList{"12:09-13:00"} << QStringLiteral("Осталось 9 минут") << "#FBA733";
    QTest::newRow("next in 10 minutes") << true << true << QStringList{"12:10-13:00"} << QStringLiteral("Свободно") << "#5FC5AB";
    // The span covers 12:00, yet a cancelled meeting leaves the room free.
    QTest::newRow("cancelled under way") << true << true << QStringList{"x11:50-12:30"} << QStringLiteral("Свободно") << "#5FC5AB";
    QTest::newRow("no meetings") << true << true << QStringList{} << QStringLiteral("Свободно") << "#5FC5AB";
}

void tst_KorvCity::states()
{
    QFETCH(bool, present);
    QFETCH(bool, valid);
    QFETCH(QStringList, spans);
    QFETCH(QString, text);
    QFETCH(QString, colour);
    // The results are compared straight away, without waiting, so the screen has to follow its
    // inputs at once.
    show(present, valid, meetings(spans), at(QStringLiteral("12:00")));
    QCOMPARE(item("stateText", korv())->property("text").toString(), text);
    QQuickItem* panel = item("StatusPanel", korv());
    QCOMPARE(panel->property("color").value<QColor>(), QColor(colour));
    QCOMPARE(item("TimeLine", korv())->isEnabled(), present && valid);
    // An invalid room still shows its name; only a missing one leaves it blank.
    QCOMPARE(item("roomName", korv())->property("text").toString(), present ? QStringLiteral("Room 7") : QString());
    QCOMPARE(item("korvTime", korv())->property("text").toString(), QStringLiteral("12:00"));
    // Formatted with the default locale, because the month's name depends on the machine's
    // language.
    QCOMPARE(item("korvDate", korv())->property("text").toString(), QLocale().toString(kDay, QStringLiteral("d MMMM")));
    // Two rows are also checked as drawn: the amber panel and the grey one. The other rows rely on
    // the colour property alone.
    if (QTest::currentDataTag() == QLatin1String("next in 9 minutes")
        || QTest::currentDataTag() == QLatin1String("no room")) {
        QImage picture = window()->grabWindow();
        QVERIFY(BelvoTest::saveShot(picture, QStringLiteral("korvcity-%1.png").arg(present ? "soon" : "empty")));
        const QRectF r = BelvoShellTest::sceneRect(panel);
        // The sample lies three quarters across the panel and a quarter of c() above its lower
        // edge. For a panel of 400 by 200 with c() at 40, that is 300 right and 190 down from its
        // corner.
        const QColor seen = picture.pixelColor((r.topLeft() + QPointF(r.width() * 0.75, r.height() - c() / 4)).toPoint());
        QVERIFY2(BelvoShellTest::near(seen, QColor(colour), 4), qPrintable(BelvoShellTest::describe(seen, QColor(colour))));
    }
}

void tst_KorvCity::meetingPanel_data()
{
    QTest::addColumn<QStringList>("spans");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("span");
    QTest::addColumn<QString>("kind");
    // Two meetings are listed and the one under way at 12:00 wins over the one to come.
    QTest::newRow("current") << QStringList{"11:50-12:30", "12:40-13:10"} << "Design review" << "11:50 - 12:30"
                             << QStringLiteral("Текущая\nвстреча");
    // Nothing is under way, so the nearer of the two later meetings is expected.
    QTest::newRow("next") << QStringList{"12:40-13:10", "14:00-15:00"} << "Design review" << "12:40 - 13:10"
                          << QStringLiteral("Следующая\nвстреча");
    // A subject is shown as written; nothing it names is fetched.
    QTest::newRow("markup subject") << QStringList{"11:50-12:30"} << "<img src='http://127.0.0.1:%1/x'>"
                                    << "11:50 - 12:30" << QStringLiteral("Текущая\nвстреча");
    // The only meeting is cancelled, so all four texts of the panel must be empty.
    QTest::newRow("none") << QStringList{"x11:50-12:30"} << "Design review" << "" << "";
}

void tst_KorvCity::meetingPanel()
{
    QFETCH(QStringList, spans);
    QFETCH(QString, subject);
    QFETCH(QString, span);
    QFETCH(QString, kind);
    // Listens on a free local port that goes into the subject's image address. If the subject were
    // rendered as rich text, loading the image would knock here.
    QTcpServer trap;
    QVERIFY(trap.listen(QHostAddress::LocalHost));
    // Only the markup row has a place for the port; QString::arg warns when there is none.
    if (subject.contains(QLatin1String("%1")))
        subject = subject.arg(trap.serverPort());
    show(true, true, meetings(spans, subject), at(QStringLiteral("12:00")));
    QQuickItem* panel = item("MeetingPanel", korv());
    QCOMPARE(item("meetingSpan", panel)->property("text").toString(), span);
    QCOMPARE(item("meetingKind", panel)->property("text").toString(), kind);
    // An empty span in the row also stands for "no meeting", so the subject and the organizer must
    // be empty with it.
    QCOMPARE(item("meetingSubject", panel)->property("text").toString(), span.isEmpty() ? QString() : subject);
    QCOMPARE(item("meetingOrganizer", panel)->property("text").toString(),
             span.isEmpty() ? QString() : QStringLiteral("Ann <b>Lee</b>"));
    for (const char* name : {"meetingSubject", "meetingOrganizer"})
        QCOMPARE(item(name, panel)->property("textFormat").toInt(), int(Qt::PlainText));
    // Grabbing the window draws the subject; the event loop then runs for 300 ms to let a request
    // get through. The pending check covers that time and the blocking wait another 200 ms.
    if (subject.startsWith(QLatin1Char('<'))) {
        QImage picture = window()->grabWindow();
        QVERIFY(BelvoTest::saveShot(picture, QStringLiteral("korvcity-subject.png")));
        QTest::qWait(300);
        QVERIFY(!trap.hasPendingConnections());
        QVERIFY(!trap.waitForNewConnection(200));
    }
}

void tst_KorvCity::timeline_data()
{
    QTest::addColumn<QString>("now");
    QTest::addColumn<QStringList>("spans");
    QTest::addColumn<QStringList>("entries");   // "hh:mm-hh:mm" and "+" for a meeting
    // The meeting runs to 20:00 but its entry is cut at 19:00, where the line ends.
    QTest::newRow("ends at 19:00") << "18:00" << QStringList{"18:30-20:00"}
                                   << QStringList{"18:00-18:30", "18:30-19:00+"};
    // The cancelled half hour is no entry of its own and does not split the free time: 17:00 to
    // 18:00 stays in one piece.
    QTest::newRow("cancelled skipped") << "17:00" << QStringList{"x17:30-18:00", "18:00-18:15"}
                                       << QStringList{"17:00-18:00", "18:00-18:15+", "18:15-19:00"};
    // The later meeting is listed first, and the other began an hour ago: entries must come in
    // order of time, and the first must start at 12:00, not at 11:00.
    QTest::newRow("under way and out of order") << "12:00" << QStringList{"14:00-15:00", "11:00-12:30"}
                                                << QStringList{"12:00-12:30+", "12:30-14:00", "14:00-15:00+", "15:00-19:00"};
    QTest::newRow("over before now") << "12:00" << QStringList{"09:00-10:00"} << QStringList{"12:00-19:00"};
    QTest::newRow("no meetings") << "16:00" << QStringList{} << QStringList{"16:00-19:00"};
    // The meeting is under way, but now lies past the end of the line, so nothing is left to show.
    QTest::newRow("after 19:00") << "19:30" << QStringList{"19:00-20:00"} << QStringList{};
}

void tst_KorvCity::timeline()
{
    QFETCH(QString, now);
    QFETCH(QStringList, spans);
    QFETCH(QStringList, entries);
    show(true, true, meetings(spans), at(now));
    QQuickItem* line = item("TimeLine", korv());
    QCOMPARE(line->height(), 2 * c());
    QList<QQuickItem*> shown = shownNamed("timeEntry", line);
    // Sorted by position, so the comparison follows what is seen from left to right and not the
    // order in which the items were found.
    std::sort(shown.begin(), shown.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
    QStringList seen;
    for (QQuickItem* entry : shown)
        seen << item("timeLabel", entry)->property("text").toString() + (entry->property("busy").toBool() ? "+" : "");
    QCOMPARE(seen, entries);
    if (QTest::currentDataTag() != QLatin1String("ends at 19:00"))
        return;
    // Half an hour free, half an hour taken: two equal shares of the line.
    QCOMPARE(shown.at(0)->width(), line->width() / 2);
    QImage picture = window()->grabWindow();
    QVERIFY(BelvoTest::saveShot(picture, QStringLiteral("korvcity-timeline.png")));
    // Entry 0 is free and entry 1 is taken, in the same green and red as the state panel. Each bar
    // is a tenth of c() high, so the colour is read at its centre.
    for (int n = 0; n < 2; ++n) {
        const QRectF bar = BelvoShellTest::sceneRect(item("timeBar", shown.at(n)));
        QCOMPARE(bar.height(), c() / 10);
        const QColor expected(n == 0 ? "#5FC5AB" : "#DA4844");
        const QColor colour = picture.pixelColor(bar.center().toPoint());
        QVERIFY2(BelvoShellTest::near(colour, expected, 4), qPrintable(BelvoShellTest::describe(colour, expected)));
    }
}

void tst_KorvCity::korvLogo()
{
    QQuickItem* logo = item("customerLogo", korv());
    QCOMPARE(logo->width(), 3.2 * c());
    QCOMPARE(logo->height(), 1.95 * c());
    QCOMPARE(item("customerLogoArea", logo)->property("pressAndHoldInterval").toInt(), 5000);
    // Held for real until a bar opens. If none does, hold gives up after 8 seconds and the next
    // check fails.
    const qint64 held = hold(logo, [] { return shownBar() != nullptr; });
    QVERIFY(shownBar());
    QCOMPARE(shownBar()->objectName(), QStringLiteral("PreferencesModalBar"));
    QVERIFY2(held >= coarseEnough(5000), qPrintable(QString::number(held)));
}

void tst_KorvCity::logoStates_data()
{
    QTest::addColumn<bool>("project");
    QTest::addColumn<bool>("navo");
    QTest::addColumn<bool>("net");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<QString>("message");   // said on each tick, "" for nothing
    // Each row is a mix of four conditions with the one message they should lead to. The network
    // is named before the server, a demo source ignores the network, and without a project the
    // server does not matter.
    QTest::newRow("all up") << true << true << true << false << "";
    QTest::newRow("server down") << true << false << true << false << "Server unreachable";
    QTest::newRow("network down") << true << true << false << false << "No network";
    QTest::newRow("both down: the network first") << true << false << false << false << "No network";
    QTest::newRow("demo needs no network") << true << true << false << true << "";
    QTest::newRow("no project needs no server") << false << false << true << false << "";
}

void tst_KorvCity::logoStates()
{
    QFETCH(bool, project);
    QFETCH(bool, navo);
    QFETCH(bool, net);
    QFETCH(bool, demo);
    QFETCH(QString, message);
    if (!m_logo) {
        // Made in the main window's context, where the root UI control is.
        QQmlComponent component(host(), QUrl(QStringLiteral("qrc:/Classic/Common/Interface1D/Logo.qml")));
        QObject* root = host()->rootObjects().first();
        m_logo = qobject_cast<QQuickItem*>(component.create(qmlContext(root)));
        QVERIFY2(m_logo, qPrintable(component.errorString()));
        // The parent item puts the logo in the window, where it can be drawn and clicked; the high
        // z keeps it above the page, so that clicks reach it.
        m_logo->setParentItem(window()->contentItem());
        m_logo->setZ(1000);
    }
    QCOMPARE(m_logo->height(), qml("ui.c * 1.5 + ui.i").toReal());
    // Kept so that the row without a project can put the same one back at the end.
    const QVariant current = host()->rootContext()->contextProperty("currentProject");
    if (!project)
        host()->setContextProperty(QStringLiteral("currentProject"), QVariant::fromValue<QObject*>(nullptr));
    host()->setContextProperty(QStringLiteral("navoConnected"), navo);
    host()->setContextProperty(QStringLiteral("netConnected"), net);
    host()->setContextProperty(QStringLiteral("isDemoSrc"), demo);
    QObject* blinking = m_logo->findChild<QObject*>(QStringLiteral("blinking"));
    QVERIFY(blinking);
    QCOMPARE(blinking->property("running").toBool(), !message.isEmpty());
    // From full to none in a second, over and over, on the logo's opacity. (The running program
    // publishes the network and source state again on its own, so the row reads it at once.)
    QCOMPARE(blinking->property("property").toString(), QStringLiteral("opacity"));
    QCOMPARE(blinking->property("target").value<QObject*>(), m_logo.data());
    QCOMPARE(blinking->property("from").toReal(), 1.0);
    QCOMPARE(blinking->property("to").toReal(), 0.0);
    QCOMPARE(blinking->property("duration").toInt(), 1000);
    // Qt Quick reports an endless animation as -1.
    QCOMPARE(blinking->property("loops").toInt(), -1);

    QObject* reminder = m_logo->findChild<QObject*>(QStringLiteral("reminder"));
    QCOMPARE(reminder->property("interval").toInt(), 3000);
    QVERIFY(reminder->property("repeat").toBool() && reminder->property("running").toBool());
    // The tick is triggered by hand instead of waiting 3 seconds. No event loop runs between here
    // and the count, so a real tick cannot add a second message.
    QSignalSpy said(host()->rootUI(), &E::RootUIControl::showMessage);
    QMetaObject::invokeMethod(reminder, "triggered");
    QCOMPARE(said.count(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(said.first().at(0).toString(), message);
        QCOMPARE(said.first().at(1).value<QColor>(), qml("Skin.buttonBlackBorderHighLight").value<QColor>());
    }

    // Back to good: full opacity at once.
    host()->setContextProperty(QStringLiteral("navoConnected"), true);
    host()->setContextProperty(QStringLiteral("netConnected"), true);
    host()->setContextProperty(QStringLiteral("isDemoSrc"), true);
    if (!project) {
        host()->setContextProperty(QStringLiteral("currentProject"), current);
        // The page may go away with the project, so the next row waits until it is back.
        QTRY_VERIFY(korv());
    }
    // A blink can be stopped halfway through its fade; the logo must not stay half transparent.
    QCOMPARE(m_logo->opacity(), 1.0);
}

void tst_KorvCity::logoClickAndHold()
{
    QVERIFY(m_logo);
    // A click must leave this mode alone and a hold must turn it; the first value is put back at
    // the end, so the run leaves the option as it was.
    const bool dev = options()->devMode();
    click(m_logo);
    QTRY_VERIFY(shownBar());
    QCOMPARE(shownBar()->objectName(), QStringLiteral("PreferencesModalBar"));
    QCOMPARE(options()->devMode(), dev);
    cleanup();
    // Held for four seconds: the developer mode turns, and no bar opens.
    QCOMPARE(item("logoArea", m_logo)->property("pressAndHoldInterval").toInt(), 4000);
    const qint64 held = hold(m_logo, [dev] { return options()->devMode() != dev; });
    QCOMPARE(options()->devMode(), !dev);
    QVERIFY2(held >= coarseEnough(4000), qPrintable(QString::number(held)));
    // Releasing the button after a long hold must not count as a click, which would have opened
    // the preferences.
    QVERIFY(!shownBar());
    options()->setDevMode(dev);
    delete m_logo;
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    BelvoShellTest::VeskRunSetup setup;
    setup.beforeApplication = windowed;
    return runOneDTest<tst_KorvCity>(argc, argv, setup);
}

#include "tst_korvcity.moc"
