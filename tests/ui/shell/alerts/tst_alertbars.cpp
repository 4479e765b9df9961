/*
 * Tests the two notification bars from the raising of an alert to the user's answer. A device's
 * alert source passes a message to an AlertController, which puts a row in its bar and asks the
 * audio for sound, and an acceptance goes back through the source to the device. The window and
 * its bars live for the whole run, while controllers, audio and devices are made anew for each
 * test, so cleanup() must empty the bars and restore the options. Mouse input is sent straight to
 * the window as events.
 */
#include "AlertsFixture.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/project/Project.h"
#include "model/Root.h"
#include "ui/shell/audio/VeskAudio.h"
#include "ui/shell/engine/AlertController.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/support/RecordingSound.h"
#include "ui/shell/support/WindowTypes.h"

#include <QAbstractItemModel>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

#include <map>

using namespace AlertsTest;
using Vesk::Orvel::Engine::AlertController;
namespace Entities = Vesk::Orvel::Logic::Entities;

namespace {

// The date a message carries, which is written into its text. It differs from kEvent by five
// minutes so that cells() can tell the two apart.
const QDateTime kDate(QDate(2026, 3, 1), QTime(8, 0));
// The time of the event, shown in the day and time cells and used to order the rows.
const QDateTime kEvent(QDate(2026, 3, 1), QTime(8, 5));

// The bar hands out its list as a model in the property "rows", which lets tests count rows and
// spy on insertions without touching items.
QAbstractItemModel* rowsOf(QQuickItem* bar)
{
    return qvariant_cast<QAbstractItemModel*>(bar->property("rows"));
}

// Counts rows in the model, including those scrolled out of view that have no item. rowItems()
// sees just the rows that have one.
int rowCount(QQuickItem* bar)
{
    return rowsOf(bar)->rowCount();
}

// The row items of a bar, top first.
QList<QQuickItem*> rowItems(QQuickItem* bar)
{
    QList<QQuickItem*> rows;
    for (QQuickItem* item : BelvoShellTest::allItems(bar)) {
        // isVisible() is false for an item under a hidden parent too, so rows that a view keeps
        // around hidden are left out.
        if (item->objectName() == QLatin1String("row") && item->isVisible())
            rows << item;
    }
    // A view may create its items in any order, so the list is sorted by y to match what the user
    // sees. This compares positions within the parent, which the rows must share.
    std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    return rows;
}

// Looks below the given item, so equal names in different rows do not clash. tabs() uses it for
// the captions of the tabs as well.
QQuickItem* cell(QQuickItem* row, const char* name)
{
    return BelvoShellTest::findItem(row, QString::fromLatin1(name));
}

QString textOf(QQuickItem* row, const char* name)
{
    return cell(row, name)->property("text").toString();
}

// These options are shared by the whole process. A test that changes one relies on cleanup() to
// put it back.
Vesk::Orvel::System::CoreOptions* options()
{
    return Vesk::Orvel::GetCoreOptions();
}

// In scene coordinates, which send() passes on as positions in the window.
QPointF centreOf(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

void send(QQuickWindow* window, QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons)
{
    // buttons is the state after the event: the left button while pressing and moving, none on
    // release.
    QMouseEvent event(type, at, at, window->mapToGlobal(at.toPoint()), Qt::LeftButton, buttons, Qt::NoModifier);
    // sendEvent() delivers at once, so handlers have run when it returns and callers can check
    // direct effects without waiting.
    QCoreApplication::sendEvent(window, &event);
}

// A drag of dx pixels from the centre of an item, in ten steps over the given time.
void drag(QQuickItem* item, qreal dx, int ms)
{
    QQuickWindow* window = item->window();
    // Taken once, before the press: the dragged item follows the pointer, and a centre read again
    // on the way would add its movement to the path.
    const QPointF start = centreOf(item);
    send(window, QEvent::MouseButtonPress, start, Qt::LeftButton);
    for (int step = 1; step <= 10; ++step) {
        // qWait() runs the event loop, so the moves get real time between them. A 100 ms drag
        // moves every 10 ms and a 600 ms drag every 60 ms, which is how swipe() sets the speed.
        QTest::qWait(ms / 10);
        send(window, QEvent::MouseMove, start + QPointF(dx * step / 10, 0), Qt::LeftButton);
    }
    // The release falls on the point of the tenth move, so it adds no distance of its own.
    send(window, QEvent::MouseButtonRelease, start + QPointF(dx, 0), Qt::NoButton);
}

void click(QQuickItem* item)
{
    QQuickWindow* window = item->window();
    // Press and release share one position, so that the pair cannot be taken for the start of a
    // drag.
    const QPointF at = centreOf(item);
    send(window, QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(window, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// A tap on a mouse area as its own signal: the rows of the alarms page stand where the swipe
// view last laid them out, which a window that is never shown does not do.
void tap(QQuickItem* mouseArea)
{
    // invokeMethod() matches the signal by the name of its parameter type, so a pointer has to be
    // passed. It is null, which means that a handler of such an area must not read the mouse
    // event.
    void* event = nullptr;
    QVERIFY(QMetaObject::invokeMethod(mouseArea, "clicked", QGenericArgument("QQuickMouseEvent*", &event)));
}

} // namespace

// One set of controllers, audio and devices serves a test row, from init() to cleanup(). The
// window comes from host() and is shared by every test.
class tst_AlertBars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void controller_data();
    void controller();
    void areaVisibility_data();
    void areaVisibility();
    void tabs();
    void widths();
    void listSize();
    void scrollsToBeginning();
    void order_data();
    void order();
    void eventIcons_data();
    void eventIcons();
    void cells_data();
    void cells();
    void swipe_data();
    void swipe();
    void acceptButton_data();
    void acceptButton();
    void clickMarksNavigated();
    void clickExpandsStates();

private:
    // Makes the device on first request and returns the same one afterwards, so a test can name it
    // repeatedly.
    Device& device(const QString& name);
    void raise(const QString& device, const char* bar, bool alarmed, const QString& text, const QDateTime& date);

    // Devices keep a pointer to the manager and to the rights table. Members are destroyed in
    // reverse order, so both must stay declared before m_devices.
    BelvoTest::RecordingNavoManager m_manager;
    // One table for the devices of a test, since setRight() changes one entry and hands the whole
    // table to the manager.
    Device::Rights m_rights;
    // Held by pointer because a device's entity refers to the record inside it, so the object must
    // stay where it was made while the map grows.
    std::map<QString, std::unique_ptr<Device>> m_devices;
    SoundLog m_log;
    VeskAudio* m_audio = nullptr;
    std::unique_ptr<AlertController> m_events;
    std::unique_ptr<AlertController> m_alarms;
};

void tst_AlertBars::initTestCase()
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    // The size is given by hand, because a window that is not shown does not size its content
    // item, and the bars would be laid out without room.
    host()->window()->contentItem()->setSize(host()->window()->size());
    QVERIFY(options());
}

void tst_AlertBars::init()
{
    m_audio = new VeskAudio(this, m_log.factory());
    // The second argument is the level of the sound requests: 0 for events, which controller()
    // checks, and 1 for alarms.
    m_events = std::make_unique<AlertController>(m_audio, 0);
    m_alarms = std::make_unique<AlertController>(m_audio, 1);
    m_events->setBar(bar("EventsBar"));
    m_alarms->setBar(bar("AlarmsBar"));
    // The window remembers the page of the previous test, so each one starts again on the events
    // page.
    area()->property("pages").value<QObject*>()->setProperty("currentIndex", 0);
}

void tst_AlertBars::cleanup()
{
    // The bars outlive the controllers, so the rows must go while their controller still exists,
    // or the next test would start with them.
    m_events->clearMessages();
    m_alarms->clearMessages();
    m_events.reset();
    m_alarms.reset();
    // Deleted after the controllers, which were given a pointer to it.
    delete m_audio;
    m_audio = nullptr;
    m_devices.clear();
    // listSize() and scrollsToBeginning() count on three visible rows, so the values restored here
    // are part of their setup.
    options()->setAlarmsListSize(3);
    options()->setEventsHideBar(false);
    options()->setAlarmsHideBar(false);
}

// Devices by name: "fire", "intruder", "leak", "door", "air", "heat" (of their types), "viewer"
// (a fire sensor the user may only view); ids in that order from 11.
Device& tst_AlertBars::device(const QString& name)
{
    // The order sets the ids, starting at 11: fire 11, intruder 12, leak 13, door 14, air 15, heat
    // 16, viewer 17. Rows of equal time are sorted by id, so reordering the list breaks the
    // expectations of order().
    static const QList<QPair<QString, QString>> kinds = {
        {"fire", "FireSensor"}, {"intruder", "IntruderSensor"}, {"leak", "LeakageSensor"}, {"door", "DoorPhone"},
        {"air", "VentilationUnit"}, {"heat", "Thermoregulator"}, {"viewer", "FireSensor"}};
    auto found = m_devices.find(name);
    if (found != m_devices.end())
        return *found->second;
    int id = 11;
    QString type;
    for (const auto& kind : kinds) {
        if (kind.first == name) {
            type = kind.second;
            break;
        }
        ++id;
    }
    auto made = std::make_unique<Device>(id, "Device " + name, type, &m_manager, &m_rights,
                                         name == "viewer" ? QStringLiteral("Reviewer") : QStringLiteral("Editor"));
    // Both sources start on the events controller. Tests of the alarms bar move the first one over
    // themselves or through raise().
    made->alert->setController(m_events.get());
    made->second->setController(m_events.get());
    return *m_devices.emplace(name, std::move(made)).first->second;
}

void tst_AlertBars::raise(const QString& name, const char* barName, bool alarmed, const QString& text,
                          const QDateTime& date)
{
    Entities::Alert* alert = device(name).alert;
    // This moves the device's first source to the named bar on each call, so a device that is to
    // appear in both bars at once does not fit here. areaVisibility() therefore takes different
    // devices for each bar.
    alert->setController(QByteArray(barName) == "AlarmsBar" ? m_alarms.get() : m_events.get());
    // The key is fixed per device, so raising the same device again replaces its row instead of
    // adding one.
    alert->addRawMessage(name + "/1", alarmed, text, date, kEvent);
}

void tst_AlertBars::controller_data()
{
    // Steps on the events controller, each "<what> <device> <key>": raw, text (a language key),
    // second (raw from the device's second source), accept (the bar's acceptance through the
    // source), delete; "clear"; "unbound" takes the controller's bar away. Keys "null" and
    // "empty" stand for the null and the empty string; device "none" is a source without one.
    QTest::addColumn<QStringList>("steps");
    // The number of insertions the model announces. A message raised again is taken out and
    // inserted anew, so two raises of one key give 2 insertions but 1 row.
    QTest::addColumn<int>("inserts");
    QTest::addColumn<int>("rows");
    // The number of device and key pairs that still ask for sound, which can differ from the
    // number of rows.
    QTest::addColumn<int>("sounding");

    QTest::newRow("same pair twice") << QStringList{"raw fire k", "raw fire k"} << 2 << 1 << 1;
    QTest::newRow("raw then text") << QStringList{"raw fire k", "text fire k"} << 2 << 1 << 1;
    QTest::newRow("two keys") << QStringList{"raw fire k", "raw fire j"} << 2 << 2 << 2;
    QTest::newRow("two devices") << QStringList{"raw fire k", "raw leak k"} << 2 << 2 << 2;
    // Rows belong to a source, sound to a device and key: two sources with the same key make 2
    // rows but 1 sounding pair.
    QTest::newRow("two sources of a device") << QStringList{"raw fire k", "second fire k"} << 2 << 2 << 1;
    QTest::newRow("accept keeps the row") << QStringList{"raw fire k", "accept fire k"} << 1 << 1 << 0;
    QTest::newRow("delete after accept") << QStringList{"raw fire k", "accept fire k", "delete fire k"} << 1 << 0 << 0;
    QTest::newRow("delete") << QStringList{"raw fire k", "raw fire j", "delete fire k"} << 2 << 1 << 1;
    QTest::newRow("accept unknown") << QStringList{"raw fire k", "accept fire j"} << 1 << 1 << 1;
    QTest::newRow("delete unknown") << QStringList{"raw fire k", "delete leak k"} << 1 << 1 << 1;
    QTest::newRow("clear") << QStringList{"raw fire k", "raw leak k", "clear"} << 2 << 0 << 0;
    QTest::newRow("clear when empty") << QStringList{"clear"} << 0 << 0 << 0;
    // The empty string is a key like another. The null string below is not one: messages,
    // acceptances and deletions with it change nothing.
    QTest::newRow("empty key") << QStringList{"raw fire empty", "raw fire empty"} << 2 << 1 << 1;
    QTest::newRow("null key") << QStringList{"raw fire null", "text fire null"} << 0 << 0 << 0;
    QTest::newRow("null key accept and delete")
        << QStringList{"raw fire k", "accept fire null", "delete fire null"} << 1 << 1 << 1;
    QTest::newRow("no entity") << QStringList{"raw none k", "delete none k"} << 0 << 0 << 0;
    // Sound does not need a bar: the pair sounds although no row can be inserted, and raising it
    // twice still counts once.
    QTest::newRow("before the bar") << QStringList{"unbound", "raw fire k", "raw fire k"} << 0 << 0 << 1;
    QTest::newRow("before the bar, then delete") << QStringList{"unbound", "raw fire k", "delete fire k"} << 0 << 0 << 0;
}

void tst_AlertBars::controller()
{
    QFETCH(QStringList, steps);
    QFETCH(int, inserts);
    QFETCH(int, rows);
    QFETCH(int, sounding);

    QQuickItem* events = bar("EventsBar");
    // The spy is set before the first step and holds the bar's own model, so it keeps counting
    // after "unbound" has parted the bar from the controller.
    QSignalSpy inserted(rowsOf(events), &QAbstractItemModel::rowsInserted);
    // A source without a device, for the steps on "none". Its messages must reach neither the rows
    // nor the sound.
    Entities::Alert orphan(nullptr);
    orphan.setController(m_events.get());
    for (const QString& step : steps) {
        const QStringList words = step.split(' ');
        if (words[0] == "clear") {
            m_events->clearMessages();
            continue;
        }
        if (words[0] == "unbound") {
            m_events->setBar(nullptr);
            continue;
        }
        Entities::Alert* alert = words[1] == "none" ? &orphan : device(words[1]).alert;
        if (words[0] == "second")
            alert = device(words[1]).second;
        // QString("") is empty but not null, while QString() is null. The table cannot show this
        // difference itself, so it uses words for both.
        const QString key = words[2] == "null" ? QString() : words[2] == "empty" ? QString("") : words[2];
        if (words[0] == "raw" || words[0] == "second")
            alert->addRawMessage(key, true, "Smoke", QDateTime(), kEvent);
        else if (words[0] == "text")
            alert->addKeyMessage(key, false, "acceptStatusMissed", QDateTime(), kEvent);
        else if (words[0] == "accept")
            QVERIFY(QMetaObject::invokeMethod(alert, "acceptMessage", Q_ARG(QString, key)));
        else if (words[0] == "delete")
            alert->deleteMessage(key);
        else
            QFAIL(qPrintable("unknown step " + step));
    }

    QCOMPARE(inserted.size(), inserts);
    QCOMPARE(rowCount(events), rows);
    // Taken from the controller first, then compared with what the audio and the recorded track
    // report, so a count that drifts between them is found.
    QCOMPARE(m_events->sounding(), sounding);
    // The sound follows the controller's pairs: one requester of level 0 per pair.
    QCOMPARE(m_audio->requesterCount(VeskAudio::AlertTrack), sounding);
    QCOMPARE(m_audio->levelCount(VeskAudio::AlertTrack, 0), sounding);
    QCOMPARE(m_log.tracks[VeskAudio::AlertTrack].playing, sounding > 0);
}

void tst_AlertBars::areaVisibility_data()
{
    QTest::addColumn<int>("events");
    QTest::addColumn<int>("alarms");
    QTest::addColumn<bool>("hideEvents");
    QTest::addColumn<bool>("hideAlarms");
    QTest::addColumn<bool>("visible");

    QTest::newRow("both empty") << 0 << 0 << false << false << false;
    QTest::newRow("an event") << 1 << 0 << false << false << true;
    QTest::newRow("an alarm") << 0 << 1 << false << false << true;
    QTest::newRow("both hidden") << 1 << 1 << true << true << false;
    QTest::newRow("events hidden, an alarm") << 1 << 1 << true << false << true;
    QTest::newRow("alarms hidden, an event") << 1 << 1 << false << true << true;
    // Two events are present, but a hidden bar does not count and the other is empty, so the area
    // has nothing to show.
    QTest::newRow("events hidden, no alarm") << 2 << 0 << true << false << false;
    QTest::newRow("alarms hidden, no event") << 0 << 2 << false << true << false;
}

void tst_AlertBars::areaVisibility()
{
    QFETCH(int, events);
    QFETCH(int, alarms);
    QFETCH(bool, hideEvents);
    QFETCH(bool, hideAlarms);
    QFETCH(bool, visible);

    // Set before the rows arrive, so the hidden state must hold when a row is added, and not just
    // when the option changes.
    options()->setEventsHideBar(hideEvents);
    options()->setAlarmsHideBar(hideAlarms);
    const QStringList names = {"fire", "leak"};
    for (int n = 0; n < events; ++n)
        raise(names[n], "EventsBar", true, "Smoke", kDate);
    // Swaps in other devices: index 0 gives the intruder and index 1 the door, since raise() would
    // otherwise move the sources of fire and leak away from the events bar.
    for (int n = 0; n < alarms; ++n)
        raise(names[n] == "fire" ? "intruder" : "door", "AlarmsBar", true, "Open", kDate);

    QCOMPARE(area()->isVisible(), visible);
    // empty follows the rows alone, whatever the options say, while shown below also needs the bar
    // not to be hidden.
    QCOMPARE(bar("EventsBar")->property("empty").toBool(), events == 0);
    QCOMPARE(bar("AlarmsBar")->property("empty").toBool(), alarms == 0);
    QCOMPARE(bar("EventsBar")->property("shown").toBool(), events > 0 && !hideEvents);
    // Showing again once the last row is gone and the option is back.
    m_events->clearMessages();
    // From here both bars are empty and allowed, which separates the two causes: the area must
    // stay hidden for lack of rows and appear with the next one.
    m_alarms->clearMessages();
    options()->setEventsHideBar(false);
    options()->setAlarmsHideBar(false);
    QVERIFY(!area()->isVisible());
    raise("fire", "EventsBar", false, "Smoke", kDate);
    QVERIFY(area()->isVisible());
}

void tst_AlertBars::tabs()
{
    raise("fire", "EventsBar", true, "Smoke", kDate);
    raise("leak", "AlarmsBar", true, "Water", kDate);
    QQuickItem* first = BelvoShellTest::findItem(area(), "tab0");
    QQuickItem* second = BelvoShellTest::findItem(area(), "tab1");
    QVERIFY(first && second);
    QCOMPARE(textOf(first, "caption"), QStringLiteral("Non Acceptable Alarms"));
    QCOMPARE(textOf(second, "caption"), QStringLiteral("Acceptable Alarms"));
    QObject* pages = area()->property("pages").value<QObject*>();
    for (int page : {1, 0}) {
        // The second page is clicked first because init() leaves the first one selected, and a
        // click on that would prove nothing.
        click(page ? second : first);
        // Polled rather than compared once, as the page may change through the event loop after
        // the click.
        QTRY_COMPARE(pages->property("currentIndex").toInt(), page);
        QCOMPARE(cell(first, "caption")->property("color").value<QColor>(), QColor(page ? "#9A9A9A" : "#FF564C"));
        QCOMPARE(cell(second, "caption")->property("color").value<QColor>(), QColor(page ? "#FF564C" : "#9A9A9A"));
        // The pages follow the height of the one shown.
        QQuickItem* shown = bar(page ? "AlarmsBar" : "EventsBar");
        QTRY_COMPARE(qobject_cast<QQuickItem*>(pages)->height(), shown->implicitHeight());
    }
}

namespace {

// A run of cells includes the gaps inside it but none at its ends: span(1) is c, span(3) is 3c +
// 2i and span(20) is 20c + 19i.
qreal span(int cells)
{
    const auto* ui = host()->grid();
    return cells * ui->c() + (cells - 1) * ui->i();
}

} // namespace

void tst_AlertBars::widths()
{
    raise("fire", "EventsBar", true, "Smoke", kDate);
    QCOMPARE(area()->width(), span(20));
    QCOMPARE(bar("EventsBar")->width(), span(20));
    QCOMPARE(bar("AlarmsBar")->width(), span(20));
    // Each bar on its own has a width of its own.
    for (const auto& [name, cells] : {std::pair<const char*, int>{"EventsBar", 16}, {"AlarmsBar", 20}}) {
        // Loads the bar's own QML without the area around it. The EventsBar is then 16 cells wide
        // instead of the 20 it has inside the area.
        QQmlComponent component(host(), QUrl(QStringLiteral("qrc:/Classic/Common/Bars/%1.qml").arg(name)));
        // create() leaves the object to the caller, so the pointer frees it at the end of each
        // pass.
        std::unique_ptr<QObject> alone(component.create());
        QVERIFY2(alone, qPrintable(component.errorString()));
        QCOMPARE(qobject_cast<QQuickItem*>(alone.get())->width(), span(cells));
        QCOMPARE(alone->objectName(), QString::fromLatin1(name));
    }
    QQuickItem* row = rowItems(bar("EventsBar")).value(0);
    QVERIFY(row);
    // The cells checked below take 1 + 3 + 8 + 2 + 2 = 16 cells. With one i between neighbours
    // this comes to 16c + 15i, the width of an events bar on its own.
    QCOMPARE(row->height(), host()->grid()->c());
    QCOMPARE(cell(row, "icon")->width(), host()->grid()->c());
    QCOMPARE(cell(row, "name")->width(), span(3));
    QCOMPARE(cell(row, "message")->width(), span(8));
    QCOMPARE(cell(row, "day")->width(), span(2));
    QCOMPARE(cell(row, "time")->width(), span(2));
    QVERIFY(!cell(row, "status")->isVisible());
}

void tst_AlertBars::listSize()
{
    const qreal c = host()->grid()->c();
    const qreal i = host()->grid()->i();
    QQuickItem* events = bar("EventsBar");
    QQuickItem* body = BelvoShellTest::findItem(events, "body");
    QQuickItem* list = BelvoShellTest::findItem(events, "list");
    const QStringList names = {"fire", "intruder", "leak", "door", "heat"};
    for (int n = 0; n < names.size(); ++n) {
        raise(names[n], "EventsBar", false, "Event", kDate);
        // The body grows by c + i for each row until three are reached: the first row gives 1, the
        // fourth and fifth still 3.
        QCOMPARE(body->height(), qMin(n + 1, 3) * (c + i));
    }
    // The bar is one i taller than its body.
    QCOMPARE(events->height(), i + 3 * (c + i));
    // Five rows in the height of three: the rest must be reachable by scrolling, not cut from the
    // list.
    QVERIFY(list->property("contentHeight").toReal() > list->height());
    // The dividers sit between rows.
    const QList<QQuickItem*> rows = rowItems(events);
    // The view may leave rows outside its height without an item, so at least the three visible
    // ones are asked for, not five.
    QVERIFY(rows.size() >= 3);
    QVERIFY(!cell(rows[0], "divider")->isVisible());
    QVERIFY(cell(rows[1], "divider")->isVisible());
    QCOMPARE(cell(rows[1], "divider")->height(), i);
    // The limit changes while rows are shown, and the body must follow at once without a new
    // message.
    options()->setAlarmsListSize(5);
    QCOMPARE(body->height(), 5 * (c + i));
    m_events->clearMessages();
    QCOMPARE(body->height(), 0.0);
}

void tst_AlertBars::scrollsToBeginning()
{
    QQuickItem* list = BelvoShellTest::findItem(bar("EventsBar"), "list");
    for (const char* name : {"fire", "intruder", "leak", "door", "heat"})
        raise(name, "EventsBar", false, "Event", kDate);
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    // Makes sure the list really was scrolled away, as otherwise the check after the next raise
    // would pass without any movement.
    QVERIFY(!list->property("atYBeginning").toBool());
    // The new row lands near the end, as air has id 15 among rows of the same time. The list must
    // still jump to its beginning.
    raise("air", "EventsBar", false, "Event", kDate);
    QVERIFY(list->property("atYBeginning").toBool());
    // Rows of one time stand by device id, whichever came last.
    QCOMPARE(textOf(rowItems(bar("EventsBar")).first(), "name"), QStringLiteral("Device fire"));
}

void tst_AlertBars::order_data()
{
    // Raises on a bar, each "<device>[!]@<minutes after the event time>" ("!": alarmed); the
    // devices of the rows, top first.
    QTest::addColumn<QString>("barName");
    QTest::addColumn<QStringList>("raises");
    // Alarmed rows come first. Within the alarmed and the other rows a later event stands higher,
    // and at the same time the smaller device id does.
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("alarmed before newer") << "EventsBar" << QStringList{"heat@5", "fire!@0"}
                                          << QStringList{"fire", "heat"};
    QTest::newRow("newer first") << "EventsBar" << QStringList{"fire@0", "leak@3", "door@1"}
                                 << QStringList{"leak", "door", "fire"};
    QTest::newRow("same time, smaller id first") << "EventsBar" << QStringList{"heat@1", "door@1", "fire@1"}
                                                 << QStringList{"fire", "door", "heat"};
    QTest::newRow("newest other after the last alarmed")
        << "EventsBar" << QStringList{"fire!@0", "leak!@1", "intruder@2", "heat@9"}
        << QStringList{"leak", "fire", "heat", "intruder"};
    QTest::newRow("raised again, moved") << "EventsBar" << QStringList{"fire@0", "leak@1", "fire@2"}
                                         << QStringList{"fire", "leak"};
    // The intruder is older but alarmed, so it leads. Door and heat share a time, and id 14 comes
    // before 16.
    QTest::newRow("alarms bar") << "AlarmsBar" << QStringList{"door@4", "intruder!@3", "heat@4"}
                                << QStringList{"intruder", "door", "heat"};
}

void tst_AlertBars::order()
{
    QFETCH(QString, barName);
    QFETCH(QStringList, raises);
    QFETCH(QStringList, rows);

    // Every row shown, so that each has its item.
    options()->setAlarmsListSize(10);
    // Shows the page of the alarms bar, whose rows are about to be read as items.
    if (barName == "AlarmsBar")
        area()->property("pages").value<QObject*>()->setProperty("currentIndex", 1);
    AlertController* controller = barName == "AlarmsBar" ? m_alarms.get() : m_events.get();
    for (const QString& raise : raises) {
        // "fire!@0" is split at the "@": the first part without its "!" is the device, the rest
        // the minutes. raise() cannot serve here, as it uses one fixed event time.
        const QString name = raise.section('@', 0, 0).remove('!');
        Entities::Alert* alert = device(name).alert;
        alert->setController(controller);
        alert->addRawMessage(name + "/1", raise.contains('!'), "Event", QDateTime(),
                             kEvent.addSecs(60 * raise.section('@', 1).toInt()));
    }
    QStringList shown;
    for (QQuickItem* row : rowItems(bar(qPrintable(barName))))
        shown << textOf(row, "name").remove(QStringLiteral("Device "));
    // The fixture names devices "Device " plus their key, so taking the prefix off gives back the
    // names used in the table.
    QCOMPARE(shown, rows);
}

void tst_AlertBars::eventIcons_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("icon");

    QTest::newRow("intruder") << "intruder" << "Duvovodaz/Alarm/AlarmIntruder.svg";
    QTest::newRow("leakage") << "leak" << "Duvovodaz/Alarm/AlarmLeakage.svg";
    QTest::newRow("fire") << "fire" << "Duvovodaz/Alarm/AlarmFire.svg";
    QTest::newRow("air") << "air" << "Duvovodaz/Air/AlarmAir.svg";
    QTest::newRow("door phone") << "door" << "Duvovodaz/Handling/Doorphone.svg";
    // A device type without a picture of its own falls back to the general device icon.
    QTest::newRow("other") << "heat" << "Icons/Device.svg";
}

void tst_AlertBars::eventIcons()
{
    QFETCH(QString, device);
    QFETCH(QString, icon);

    raise(device, "EventsBar", true, "Event", kDate);
    QQuickItem* row = rowItems(bar("EventsBar")).value(0);
    QVERIFY(row);
    QCOMPARE(cell(row, "icon")->property("source").toUrl(), QUrl("image://orvel/Classic/Images/" + icon));
}

void tst_AlertBars::cells_data()
{
    QTest::addColumn<QString>("barName");
    QTest::addColumn<bool>("alarmed");
    QTest::addColumn<bool>("keyed");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("message");
    // An empty status means that the cell must be hidden, while an empty icon means that the row
    // does not check it; eventIcons() covers the icons of events.
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QColor>("colour");

    const QString alarmed = "Icons/Alarmed.svg";
    const QString unaccepted = "Icons/Unaccepted.svg";
    const QColor red("#FF564C");
    // The text reaches the cell with its tags as plain characters, and the message date is
    // appended after it. Without a valid date nothing is added, as the next row shows.
    QTest::newRow("event, alarmed, dated") << "EventsBar" << true << false << kDate << "<b>Smoke</b> 1 March 08:00"
                                           << "" << "" << red;
    QTest::newRow("event, undated") << "EventsBar" << false << false << QDateTime() << "<b>Smoke</b>" << ""
                                    << "" << QColor("#9A9A9A");
    // A keyed message carries a language key, and the cell shows its translation:
    // acceptStatusMissed becomes "Missed".
    QTest::newRow("event, keyed") << "EventsBar" << false << true << QDateTime() << "Missed" << "" << ""
                                  << QColor("#9A9A9A");
    QTest::newRow("alarm, alarmed") << "AlarmsBar" << true << false << kDate << "<b>Smoke</b> 1 March 08:00"
                                    << "Not acknowledged" << alarmed << red;
    QTest::newRow("alarm, not alarmed") << "AlarmsBar" << false << true << QDateTime() << "Missed" << "Missed"
                                        << unaccepted << QColor("#FAFA33");
}

void tst_AlertBars::cells()
{
    QFETCH(QString, barName);
    QFETCH(bool, alarmed);
    QFETCH(bool, keyed);
    QFETCH(QDateTime, date);
    QFETCH(QString, message);
    QFETCH(QString, status);
    QFETCH(QString, icon);
    QFETCH(QColor, colour);

    Device& fire = device("fire");
    AlertController* controller = barName == "AlarmsBar" ? m_alarms.get() : m_events.get();
    fire.alert->setController(controller);
    if (keyed)
        fire.alert->addKeyMessage("k", alarmed, "acceptStatusMissed", date, kEvent);
    else
        fire.alert->addRawMessage("k", alarmed, "<b>Smoke</b>", date, kEvent);
    QQuickItem* row = rowItems(bar(qPrintable(barName))).value(0);
    QVERIFY(row);

    QCOMPARE(textOf(row, "name"), QStringLiteral("Device fire"));
    QCOMPARE(textOf(row, "message"), message);
    // Day and time come from kEvent (08:05), while the date inside the message is kDate (08:00).
    QCOMPARE(textOf(row, "day"), QStringLiteral("01 March"));
    QCOMPARE(textOf(row, "time"), QStringLiteral("08:05"));
    // Texts of a project reach the screen as they are, never as markup.
    QCOMPARE(cell(row, "name")->property("textFormat").toInt(), int(Qt::PlainText));
    QCOMPARE(cell(row, "message")->property("textFormat").toInt(), int(Qt::PlainText));
    for (const char* name : {"name", "message", "day", "time"}) {
        QCOMPARE(cell(row, name)->property("color").value<QColor>(), colour);
        // Font sizes in pixels are whole numbers, so the grid's value is rounded before it is
        // compared.
        QCOMPARE(cell(row, name)->property("font").value<QFont>().pixelSize(), qRound(host()->grid()->fss()));
    }
    QCOMPARE(cell(row, "status")->isVisible(), !status.isEmpty());
    if (!status.isEmpty()) {
        QCOMPARE(textOf(row, "status"), status);
        QCOMPARE(cell(row, "status")->width(), span(3));
    }
    if (!icon.isEmpty())
        QCOMPARE(cell(row, "icon")->property("source").toUrl(), QUrl("image://orvel/Classic/Images/" + icon));
}

void tst_AlertBars::swipe_data()
{
    // dx in row widths (negative: to the left), the drag's time in ms.
    QTest::addColumn<QString>("device");
    QTest::addColumn<qreal>("dx");
    QTest::addColumn<int>("ms");
    QTest::addColumn<bool>("accepted");

    // Acceptance needs a move to the left that is either fast or far. A quarter of the width in
    // 100 ms is 2.5 widths a second and passes; the same way in 600 ms is about 0.4 and does not,
    // while 0.45 of the width passes even slowly.
    QTest::newRow("fast left") << "fire" << -0.25 << 100 << true;
    QTest::newRow("slow left, faded") << "fire" << -0.45 << 600 << true;
    QTest::newRow("slow left, not faded") << "fire" << -0.25 << 600 << false;
    QTest::newRow("fast right") << "fire" << 0.25 << 100 << false;
    QTest::newRow("slow right, far") << "fire" << 0.45 << 600 << false;
    // The same moves that accept for an editor must do nothing for a user who may only view.
    QTest::newRow("fast left, no editor right") << "viewer" << -0.25 << 100 << false;
    QTest::newRow("slow left, faded, no editor right") << "viewer" << -0.45 << 600 << false;
}

void tst_AlertBars::swipe()
{
    QFETCH(QString, device);
    QFETCH(qreal, dx);
    QFETCH(int, ms);
    QFETCH(bool, accepted);

    Device& source = this->device(device);
    source.alert->addRawMessage("FireSensor_Triggered/3", true, "Smoke", kDate, kEvent);
    QQuickItem* events = bar("EventsBar");
    QQuickItem* row = rowItems(events).value(0);
    QVERIFY(row);
    QQuickItem* strip = cell(row, "strip");
    QCOMPARE(m_events->sounding(), 1);
    // Setting up the device may already have sent something. Clearing the list makes the later
    // count speak of the swipe alone.
    m_manager.synBundles.clear();

    // dx is a share of the row's width, so the distance keeps its meaning whatever the size of the
    // grid.
    drag(strip, dx * row->width(), ms);
    if (accepted) {
        QVERIFY(strip->property("accepting").toBool());
        QVERIFY(strip->opacity() < 1);
        // The strip is accepting as soon as the button is released, but the row leaves later, so
        // its removal is waited for.
        QTRY_COMPARE(rowCount(events), 0);
        // The source heard of it: the sound stops and the device is told.
        QCOMPARE(m_events->sounding(), 0);
        QCOMPARE(m_manager.synBundles.size(), 1);
        return;
    }
    QVERIFY(!strip->property("accepting").toBool());
    QTRY_COMPARE(strip->opacity(), 1.0);
    // Gives a late removal time to happen, because an unchanged count right after the drag would
    // not rule it out.
    QTest::qWait(500);
    QCOMPARE(rowCount(events), 1);
    QCOMPARE(m_events->sounding(), 1);
    QCOMPARE(m_manager.synBundles.size(), 0);
}

void tst_AlertBars::acceptButton_data()
{
    // The names are keys of the access rights enum, which setRight() turns into values, so they
    // must be spelled as the enum spells them.
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("editor") << "Editor" << true;
    QTest::newRow("reviewer") << "Reviewer" << false;
    QTest::newRow("none") << "None" << false;
}

void tst_AlertBars::acceptButton()
{
    QFETCH(QString, right);
    QFETCH(bool, enabled);

    Device& fire = device("fire");
    fire.setRight(right);
    fire.alert->setController(m_alarms.get());
    fire.alert->addRawMessage("k", true, "Smoke", kDate, kEvent);
    area()->property("pages").value<QObject*>()->setProperty("currentIndex", 1);
    QQuickItem* row = rowItems(bar("AlarmsBar")).value(0);
    QVERIFY(row);
    QQuickItem* accept = cell(row, "accept");
    QCOMPARE(accept->width(), host()->grid()->c() * 0.75);
    QCOMPARE(accept->height(), accept->width());
    QCOMPARE(accept->property("enabled").toBool(), enabled);

    // tap() emits the signal directly and so would get past a disabled button. It is therefore
    // sent only where the button is enabled.
    if (enabled)
        tap(accept);
    // The sound stops with an acceptance; the row stays until its source deletes it.
    QCOMPARE(m_alarms->sounding(), enabled ? 0 : 1);
    QCOMPARE(rowCount(bar("AlarmsBar")), 1);
    // Rights that change while the row is shown change the button.
    fire.setRight(enabled ? "Reviewer" : "Editor");
    // Reads the same item as before, so the change of rights must reach the existing row without a
    // new message.
    QCOMPARE(accept->property("enabled").toBool(), !enabled);
}

void tst_AlertBars::clickMarksNavigated()
{
    Device& fire = device("fire");
    fire.alert->addRawMessage("k", true, "Smoke", kDate, kEvent);
    QQuickItem* row = rowItems(bar("EventsBar")).value(0);
    QVERIFY(row);
    // Checked before the click as well, so the flag is known to come from the click and not from
    // raising the message.
    QVERIFY(!fire.alert->getNavigated("k"));
    click(cell(row, "message"));
    QVERIFY(fire.alert->getNavigated("k"));
}

// With a project shown, a tap on a row opens every side bar that is not expanded before it
// goes to the row's location; a project without locations has none to go to.
void tst_AlertBars::clickExpandsStates()
{
    using Vesk::Orvel::Engine::DuvovodazState;
    // The project has an empty root and so no locations. It lives on the stack, which is why the
    // host is given a null project before the function ends.
    Vesk::Orvel::Logic::Entities::Project project(nullptr, true,
                                                  QSharedDataPointer<Vesk::Orvel::Zir::Root>(new Vesk::Orvel::Zir::Root));
    host()->setProject(&project);
    auto* root = host()->rootUI();
    QCOMPARE(int(root->subgStates().size()), int(Vesk::Orvel::Engine::RootUIControl::kStateCount));
    // Two different states that are not expanded, so that the click has to handle both and not
    // just collapsed bars.
    root->subgStates()[2]->setState(DuvovodazState::COLLAPSED);
    root->subgStates()[5]->setState(DuvovodazState::MONOPOLY);
    const int before = root->currentLocId();

    Device& fire = device("fire");
    fire.alert->addRawMessage("k", true, "Smoke", kDate, kEvent);
    click(cell(rowItems(bar("EventsBar")).value(0), "message"));
    QVERIFY(fire.alert->getNavigated("k"));
    // Goes through every state, so bars that were not touched above must be expanded too.
    for (DuvovodazState* state : root->subgStates())
        QCOMPARE(state->state(), DuvovodazState::EXPANDED);
    // There is no location to go to, so the current one has to stay as it was before the click.
    QCOMPARE(root->currentLocId(), before);
    host()->setProject(nullptr);
}

// The document is the QML of the test window, in which host() finds the notification area.
BELVO_WINDOW_TEST_MAIN_WITH(tst_AlertBars, AlertsTest::document())
#include "tst_alertbars.moc"
