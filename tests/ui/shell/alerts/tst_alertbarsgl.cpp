/*
 * Feeds the alerts of five devices through two AlertControllers into the bars of a real window,
 * then checks the area's geometry, the rows' order and texts, and the colours in grabbed images.
 * Items are looked up by object name, and their scene rectangles say which part of an image to
 * search. The steps build on each other: the second page is measured against the frame taken from
 * the first.
 */
#include "AlertsFixture.h"

#include "ui/shell/engine/AlertController.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/support/Pixels.h"
#include "ui/shell/support/WindowTypes.h"
#include "support/Shots.h"

#include <QtTest>

#include <vector>

using namespace AlertsTest;
using Vesk::Orvel::Engine::AlertController;

namespace {

// Fixed so that the order by time does not hang on the clock: alert n is stamped n minutes later,
// from 8:05 up to 8:09.
const QDateTime kEvent(QDate(2026, 3, 1), QTime(8, 5));

// Whether some pixel of the item's area shows the colour: text is smoothed at its edges, its
// strokes carry the colour itself.
bool shows(const QImage& shot, QQuickItem* item, const QColor& colour)
{
    // Rounded outwards to whole pixels, then cut to the image so that pixelColor stays in range.
    // An item wholly outside leaves an empty rectangle, and the answer is false.
    const QRect area = BelvoShellTest::sceneRect(item).toAlignedRect().intersected(shot.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (BelvoShellTest::near(shot.pixelColor(x, y), colour, 24))
                return true;
        }
    }
    return false;
}

QList<QQuickItem*> rows(QQuickItem* bar)
{
    QList<QQuickItem*> found;
    for (QQuickItem* item : BelvoShellTest::allItems(bar)) {
        if (item->objectName() == QLatin1String("row"))
            found << item;
    }
    // The item tree need not follow the order on the screen, so the rows are put top to bottom by
    // scene position; picture() indexes them on that ground.
    std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    return found;
}

} // namespace

// The notification area as the screen shows it: three events and two alarms in the bars' order
// (alarmed first, then the newest), PNGs of both pages in the build folder.
class tst_AlertBarsGl : public QObject
{
    Q_OBJECT

private slots:
    void picture();
};

void tst_AlertBarsGl::picture()
{
    QQuickWindow* window = host()->window();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // Declared before the devices, which are built with pointers to them: locals go in reverse
    // order, so the manager, the rights and the controllers outlive the devices.
    BelvoTest::RecordingNavoManager manager;
    Device::Rights rights;
    AlertController events(static_cast<VeskAudio*>(nullptr), 0);
    AlertController alarms(static_cast<VeskAudio*>(nullptr), 1);
    events.setBar(bar("EventsBar"));
    alarms.setBar(bar("AlarmsBar"));
    const QStringList types = {"FireSensor", "LeakageSensor", "Thermoregulator", "IntruderSensor", "DoorPhone"};
    std::vector<std::unique_ptr<Device>> devices;
    for (int n = 0; n < types.size(); ++n) {
        devices.push_back(std::make_unique<Device>(21 + n, types[n], types[n], &manager, &rights));
        Device& device = *devices.back();
        device.alert->setController(n < 3 ? &events : &alarms);
        // Each newer than the one before; the thermostat's and the door phone's are not alarmed.
        device.alert->addRawMessage("k", n != 2 && n != 4, "Alert " + QString::number(n), QDateTime(),
                                    kEvent.addSecs(60 * n));
    }

    const auto* ui = host()->grid();
    QQuickItem* notifications = area();
    QTRY_VERIFY(notifications->isVisible());
    const QRectF frame = BelvoShellTest::sceneRect(notifications);
    QCOMPARE(frame.width(), 20 * ui->c() + 19 * ui->i());
    QCOMPARE(frame.center().x(), window->width() / 2.0);
    QCOMPARE(frame.bottom(), window->height() - (2 * ui->c() + ui->i()));
    // One c() + i() besides those of the three event rows. With c() 40 and i() 10, say, the height
    // is 200 and the width above 990.
    QCOMPARE(frame.height(), ui->c() + ui->i() + 3 * (ui->c() + ui->i()));

    QImage shot = window->grabWindow();
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("alerts_events.png")));
    const QList<QQuickItem*> eventRows = rows(bar("EventsBar"));
    QCOMPARE(eventRows.size(), 3);
    // The alarmed ones first, the newer of them on top; the thermostat's newest event below them.
    const QStringList eventNames = {"LeakageSensor", "FireSensor", "Thermoregulator"};
    for (int n = 0; n < 3; ++n) {
        QQuickItem* message = BelvoShellTest::findItem(eventRows[n], "message");
        QCOMPARE(BelvoShellTest::findItem(eventRows[n], "name")->property("text").toString(), eventNames[n]);
        // The rows carry alerts 1, 0, 2: 1 - n turns the two alarmed ones round, and the third
        // keeps its own number.
        QCOMPARE(message->property("text").toString(), "Alert " + QString::number(n == 2 ? 2 : 1 - n));
        QCOMPARE(shows(shot, message, QColor("#FF564C")), n < 2);
        QCOMPARE(shows(shot, message, QColor("#9A9A9A")), n == 2);
    }
    QVERIFY(BelvoShellTest::sceneRect(eventRows[0]).top() < BelvoShellTest::sceneRect(eventRows[1]).top());
    QVERIFY(shows(shot, BelvoShellTest::findItem(BelvoShellTest::findItem(notifications, "tab0"), "caption"),
                  QColor("#FF564C")));
    // Grey although IntruderSensor is already alarmed; the same caption is expected in red once
    // its page is current.
    QVERIFY(shows(shot, BelvoShellTest::findItem(BelvoShellTest::findItem(notifications, "tab1"), "caption"),
                  QColor("#9A9A9A")));

    QObject* pages = notifications->property("pages").value<QObject*>();
    pages->setProperty("currentIndex", 1);
    QQuickItem* alarmsBar = bar("AlarmsBar");
    QTRY_COMPARE(BelvoShellTest::sceneRect(alarmsBar).left(), frame.left());
    // frame is a copy from the first page, so it still has the height of three rows; two alarms
    // take one c() + i() less.
    QTRY_COMPARE(frame.height(), BelvoShellTest::sceneRect(notifications).height() + ui->c() + ui->i());
    QTest::qWait(100);
    shot = window->grabWindow();
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("alerts_alarms.png")));
    const QList<QQuickItem*> alarmRows = rows(alarmsBar);
    QCOMPARE(alarmRows.size(), 2);
    // The intruder sensor's alarm above the door phone's newer missed one.
    QCOMPARE(BelvoShellTest::findItem(alarmRows[0], "name")->property("text").toString(), QStringLiteral("IntruderSensor"));
    QVERIFY(shows(shot, BelvoShellTest::findItem(alarmRows[0], "status"), QColor("#FF564C")));
    QVERIFY(shows(shot, BelvoShellTest::findItem(alarmRows[1], "status"), QColor("#FAFA33")));
    QVERIFY(!shows(shot, BelvoShellTest::findItem(alarmRows[1], "status"), QColor("#FF564C")));
    QVERIFY(shows(shot, BelvoShellTest::findItem(BelvoShellTest::findItem(notifications, "tab1"), "caption"),
                  QColor("#FF564C")));
    // Emptied while the devices that sent the messages still exist.
    events.clearMessages();
    alarms.clearMessages();
}

BELVO_WINDOW_TEST_MAIN_WITH(tst_AlertBarsGl, AlertsTest::document())
#include "tst_alertbarsgl.moc"
