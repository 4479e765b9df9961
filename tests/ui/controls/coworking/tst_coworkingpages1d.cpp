// The 1D meeting-room pages in the program's engine host, on the real 1D page over a small
// project's two real meeting rooms on the recording session manager, their calendars filled as
// the mail manager fills them and their capacity and equipment delivered as items: which room is
// shown, the room page as the monopoly page, the room at a glance, the quick actions, the time
// line, and what the pages ask of the booking bar and the room search (stand-ins served here).
// The pages' clock is set per case and their one-second timers are fired by the cases.
#include "entities/lighting/LightFixture.h"
#include "ui/controls/lighting/support/LightItems.h"
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"

#include "entities/meeting/BookingJson.h"
#include "support/RecordingNavoManager.h"
#include "support/Shots.h"

#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/DuvovodazObject.h"
#include "entities/meeting/MeetingEntities.h"
#include "entities/meeting/MeetingLayouts.h"
#include "entities/meeting/rooms/CoworkingResObject.h"
#include "model/Duvovodaz.h"
#include "packets/enums/MeetingRoomEquipment.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/FlagsData.h"
#include "ui/controls/coworking/CoworkingControls.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/support/ItemTree.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Q_INIT_RESOURCE names a function in the global namespace.
static void initStandInResources()
{
    // Registers the compiled-in resource set by name. main calls this before the run starts, so
    // that the documents under qrc:/coworkingpages1d/ can be found when a page asks for a bar.
    Q_INIT_RESOURCE(coworkingpages1d);
}

namespace {

namespace O = Vesk::Orvel;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
namespace Entities = Vesk::Orvel::Logic::Entities;
using namespace BelvoSceneTest;
using MeetingTest::answer;
using MeetingTest::meeting;

constexpr int kProjectId = 4112;
constexpr int kLocation = 1;
constexpr int kCoworking = 70;
// The subsystem is built with its rooms in the order kFirst, kSecond, so kFirst is the room the
// pages fall back on when none is chosen. The checks for the default room rest on that order.
constexpr int kFirst = 1;
constexpr int kSecond = 2;
// Relative to the resource root, as createItem is given it here. Addresses read back from the
// program, such as the one from panel1DFile, carry the qrc:/ prefix and so cannot be compared with
// this string directly.
const QString kDir = QStringLiteral("Classic/Common/Interface1D/Duvovodaz/Coworking/");

// The pages' clock: a Monday morning with seconds, so that whole minutes show.
QDateTime now()
{
    // The thirty seconds matter twice. Bookings made with in() carry them too, so distances
    // between them and now are whole minutes, while quickBookingSends can see that a quick booking
    // starts at 10:00:00 and not at 10:00:30.
    return QDateTime(QDate(2026, 5, 4), QTime(10, 0, 30), Qt::LocalTime);
}
// Counts from the fixed start time, not from the pages' clock, so in(20) stays 10:20:30 after a
// case has moved the clock on with setClock. Negative minutes give the past: in(-10) is 09:50:30.
QDateTime in(int minutes)
{
    return now().addSecs(qint64(minutes) * 60);
}
// Cuts the seconds off without rounding, so in(45), which is 10:45:30, reads "10:45". Converting
// to local time first gives the same text for a time held in UTC.
QString hhmm(const QDateTime& t)
{
    return t.toLocalTime().toString(QStringLiteral("hh:mm"));
}

// The pages' buttons are mouse areas, whose own flag says whether they take a press.
bool enabledButton(QQuickItem* button)
{
    // Two conditions are joined because they differ: the property is the button's own flag, while
    // isEnabled also takes in the items above it. A button on a disabled page therefore counts as
    // closed even if its own flag is on. A null button counts as closed too.
    return button && button->property("enabled").toBool() && button->isEnabled();
}

// A null parent gives null instead of a crash, so a lookup may start from an item that does not
// exist yet. monopolyPage relies on this while there is no 1D page.
QQuickItem* child(QQuickItem* under, const char* name)
{
    return under ? BelvoShellTest::findItem(under, QString::fromLatin1(name)) : nullptr;
}

// A booking from..to minutes from now, of the room's own calendar; the resource organises it
// (editable) unless told otherwise.
QJsonObject booking(const QString& uid, int from, int to, const QJsonObject& extra = {})
{
    // The times go out in UTC, while the pages show local time, so each text compared through hhmm
    // also covers the conversion. Fields in extra, such as IsCancelled or MyResponseType, set a
    // booking apart from a plain one.
    return meeting(uid, in(from).toUTC(), in(to).toUTC(), extra);
}

// One expected stretch of the time line. from is negative for a meeting that already runs, and to
// may equal from: the free stretch after a long last meeting has no minutes of its own.
struct Segment
{
    bool busy;
    int from;  // minutes from now
    int to;
};

} // namespace

// Lets rows of expected stretches travel through addColumn and QFETCH. The macro specialises a
// template of Qt's own, so it must stand outside the unnamed namespace and before the first use of
// the type.
Q_DECLARE_METATYPE(QVector<Segment>)

class tst_CoworkingPages1D : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    // Slots run in the order of declaration, and this one makes m_page1D. The four cases after it,
    // up to busyCover, work on that page or on its panel, so it has to stay ahead of them.
    void panelOnTheOneDPage();
    void shownRoom();
    void monopoly_data();
    void monopoly();
    void contentByRights_data();
    void contentByRights();
    void busyCover();

    void looks_data();
    void looks();
    void nameSizes_data();
    void nameSizes();
    void stateLine_data();
    void stateLine();
    void card_data();
    void card();
    void devices_data();
    void devices();

    void quickBookings_data();
    void quickBookings();
    void quickBookingSends();
    void meetingActions_data();
    void meetingActions();

    void timeLine_data();
    void timeLine();
    void timeLineFollowsNowUntilDragged();
    void timeLineOpensTheBookingBar();
    void pageButtonsOpenTheBars();
    void timersDieWithTheirPage();
    void landscapePage_data();
    void landscapePage();

private:
    // Looks the room up anew at each call and hands out a plain pointer that the caller does not
    // own. The cast gives null if the registry built another class under this id, which
    // initTestCase checks once for both rooms.
    Entities::CoworkingResObject* room(int devId) const
    {
        return qobject_cast<Entities::CoworkingResObject*>(m_project.registry()->getEnginery(devId).data());
    }
    Entities::DuvovodazObject* coworking() const { return m_project.registry()->getDuvovodaz(kCoworking).data(); }
    // Evaluates in the host's root context, so an expression sees the same ui and Langpack objects
    // as the pages do. An expression that fails gives an invalid variant, which then reads as an
    // empty string or as 0.
    QVariant qml(const QString& expression) const
    {
        QQmlExpression e(host()->rootContext(), nullptr, expression);
        return e.evaluate();
    }
    // Takes the expected text from the pack the pages themselves read, so most comparisons hold
    // whatever wording the pack has.
    QString lang(const char* key) const { return qml(QStringLiteral("Langpack.") + QLatin1String(key)).toString(); }
    void setClock(const QDateTime& t);
    // Hands the room a complete calendar answer the way the mail manager would, so the pages
    // update through their ordinary bindings. An empty list makes the room free; valid set to
    // false is how the cases get a room without usable data.
    void fill(int devId, const QJsonArray& items, bool valid = true)
    {
        room(devId)->fillData(valid, {}, answer(items), {});
    }
    // A document of the folder made over the main interface with the properties, sized as given
    // in grid units; deleted with the case.
    QQuickItem* make(const QString& name, const QVariantMap& properties, double width = 16, double height = 20);
    // Every one-second timer under the item fired once.
    static void tick(QQuickItem* under);
    // across is the fraction of the item's width at which to press, 0.5 being the middle; the
    // height is always the middle.
    static void click(QQuickItem* item, double across = 0.5);
    QQuickItem* monopolyPage() const;
    QList<QQuickItem*> standIns(const char* name) const;
    void closeStandIns();

    SceneProject m_project;
    std::unique_ptr<QObject> m_clock;
    // Made by the first case and kept for the later ones, so it stays out of m_made, which init
    // empties by deleting. init only takes its selection back.
    QPointer<QQuickItem> m_page1D;
    // Guarded pointers, because a case may delete its item itself, as timersDieWithTheirPage does.
    // The entry then turns null and the later delete in init does nothing instead of freeing the
    // item twice.
    QList<QPointer<QQuickItem>> m_made;
};

// Builds the scene all cases share. The controls are registered before a document can use them,
// the window is exposed before anything is clicked or grabbed, and the project is built before the
// rooms are looked up and the root UI is given it.
void tst_CoworkingPages1D::initTestCase()
{
    C::registerCoworkingControls();
    QVERIFY(mainWindow());
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    QVERIFY(LightTestSupport::installConversions(host()->rootContext()));
    // Hands the window's size to the ui object. Its c is the grid unit that make multiplies sizes
    // by and that the cases measure widths and font sizes against.
    QMetaObject::invokeMethod(host()->rootContext()->contextProperty("ui").value<QObject*>(), "calculate",
                              Q_ARG(int, mainWindow()->width()), Q_ARG(int, mainWindow()->height()));

    auto& records = m_project.records();
    records.enginery(kFirst, "MeetingRoom").enginery(kSecond, "MeetingRoom");
    // The second name holds markup on purpose: shownRoom checks that the tags appear as typed and
    // are not rendered.
    records.named(kFirst, QStringLiteral("Aula")).named(kSecond, QStringLiteral("<i>Second</i>"));
    records.subsystem(kCoworking, "Coworking", kLocation, {kFirst, kSecond});
    m_project.location(location(kLocation, "Office", {}));
    // The registration fills two factories, a real and a simulated one. The project needs only the
    // first, so the second is a local that goes away when the function returns.
    m_project.classes([](L::Entities::EntityFactory& factory) {
        L::Entities::EntityFactory simulated(L::Entities::FactorySide::Simulated);
        L::Entities::registerMeetingEntities(factory, simulated);
    });
    m_project.build();
    for (int dev : {kFirst, kSecond}) {
        // The id goes into the message because the check runs in a loop and a failure would not
        // otherwise tell which room is missing.
        QVERIFY2(room(dev), qPrintable(QString::number(dev)));
        room(dev)->invalidateAccessRights(false);
    }
    QVERIFY(coworking());
    coworking()->invalidateAccessRights(false);
    QVERIFY(showInSession(m_project, kProjectId));
    host()->setContextProperty(QStringLiteral("dynBarsContainer"), QVariant::fromValue<QObject*>(rootUI()));
    rootUI()->setProject(m_project.project(), kLocation);
}

// Items go before the clock and the options they read, so no page is left to react to the real
// time. An invalid time makes setClock take the fixed clock out of the script again, and this has
// to happen while m_clock still exists. Deleting a null entry does nothing.
void tst_CoworkingPages1D::cleanupTestCase()
{
    closeStandIns();
    delete m_page1D;
    for (const QPointer<QQuickItem>& made : m_made)
        delete made;
    setClock({});
    m_clock.reset();
    O::GetCoreOptions()->setP1DforceCoworking(false);
    flushDeletions();
}

// Each case starts at the fixed time, with empty, valid calendars, full rights, nothing
// forced and no room chosen.
void tst_CoworkingPages1D::init()
{
    // Bars opened by the previous case go first, before the pages that opened them are deleted. If
    // a bar does not close in time the check inside fails, and QtTest then skips the case itself.
    closeStandIns();
    for (const QPointer<QQuickItem>& made : m_made)
        delete made;
    m_made.clear();
    // The clock goes back before the calendars are emptied, since cases such as
    // timeLineFollowsNowUntilDragged leave it ahead, and whatever the pages work out from the new
    // calendar should already use the fixed time.
    setClock(now());
    for (int dev : {kFirst, kSecond})
        fill(dev, {});
    // The options and the session settings belong to the whole program, so a value set by one case
    // would carry over into the next. The defaults here are: not at the door, full page on, no
    // room chosen.
    O::GetCoreOptions()->setP1DforceCoworking(false);
    O::GetCoreOptions()->setP1DEnableMonopoly(true);
    O::GetSessionSettings()->setMeetingRoomSelected(-1);
    // Without a pick and without the door option the room page is not shown, so the next case
    // starts from the bare 1D page.
    if (m_page1D)
        m_page1D->setProperty("selected", -1);
}

// The clock lives in a script that C++ cannot call directly, so a small QML object is made once to
// pass the time on. A valid time freezes the pages at that moment until the next call; an invalid
// one travels as -1 and removes the replacement. A failed QVERIFY2 here leaves only this helper,
// though the running case is still marked as failed.
void tst_CoworkingPages1D::setClock(const QDateTime& t)
{
    if (!m_clock) {
        QQmlComponent component(host());
        component.setData("import QtQml 2.15\n"
                          "import \"qrc:/Classic/Duvovodaz/Coworking/cwUtils.js\" as CwUtils\n"
                          "QtObject { function set(ms) { CwUtils.setClock(ms < 0 ? null : function() { return new Date(ms) }) } }\n",
                          QUrl(QStringLiteral("qrc:/coworkingpages1d/Clock.qml")));
        m_clock.reset(component.create());
        QVERIFY2(m_clock, qPrintable(component.errorString()));
    }
    // QML functions take their arguments as QVariant, so the type named here has to be QVariant
    // for the call to match. The milliseconds since 1970 go over as a double because they do not
    // fit an int.
    QMetaObject::invokeMethod(m_clock.get(), "set", Q_ARG(QVariant, t.isValid() ? double(t.toMSecsSinceEpoch()) : -1.0));
}

// Returns null if the document cannot be made, after printing the engine's reason, because the
// caller's QVERIFY can only say that the item is missing. The item gets the root UI as its visual
// parent, without which it would not be drawn or clicked, and is noted in m_made for init to
// delete.
QQuickItem* tst_CoworkingPages1D::make(const QString& name, const QVariantMap& properties, double width, double height)
{
    QQuickItem* made = rootUI()->createItem(kDir + name, properties);
    if (!made) {
        qWarning().noquote() << rootUI()->creationError();
        return nullptr;
    }
    made->setParentItem(rootUI());
    // Read at each call, not cached, so the size always fits the grid unit in force. A width of 16
    // means 16 times this value in pixels.
    const double c = qml(QStringLiteral("ui.c")).toDouble();
    made->setSize(QSizeF(width * c, height * c));
    made->setPosition(QPointF(c, c));
    m_made << made;
    return made;
}

// Emits the timers' own signal, so their handlers run at once and the case need not wait a second.
// The real timers go on running as well, but a tick of theirs changes nothing by itself while the
// clock stands still.
void tst_CoworkingPages1D::tick(QQuickItem* under)
{
    for (QObject* timer : under->findChildren<QObject*>(QStringLiteral("ticker")))
        QMetaObject::invokeMethod(timer, "triggered");
}

// Sends a real mouse press through the window, so whatever lies on top at that point receives it;
// busyCover depends on this. The item must have its final place first, which is why the cases wait
// for laidOut before clicking.
void tst_CoworkingPages1D::click(QQuickItem* item, double across)
{
    const QPointF at = item->mapToScene(QPointF(item->width() * across, item->height() / 2));
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, at.toPoint());
}

// Null while there is no 1D page, no loader or nothing loaded. The cases poll it for both
// outcomes, waiting for the page to come as well as for it to go.
QQuickItem* tst_CoworkingPages1D::monopolyPage() const
{
    QQuickItem* loader = child(m_page1D, "monopolyLoader");
    return loader ? qvariant_cast<QQuickItem*>(loader->property("item")) : nullptr;
}

// Searches the whole window, since a bar is not placed under the page that asked for it. The list
// is built anew at each call, so its size can be polled while bars open and close.
QList<QQuickItem*> tst_CoworkingPages1D::standIns(const char* name) const
{
    QList<QQuickItem*> out;
    for (QQuickItem* item : BelvoShellTest::allItems(mainWindow()->contentItem()))
        if (item->objectName() == QLatin1String(name))
            out << item;
    return out;
}

// Asks each open bar to close and then waits until none is left, as closing need not finish within
// the call. Cases also use it halfway through, so that a later count of one can only mean a newly
// opened bar.
void tst_CoworkingPages1D::closeStandIns()
{
    for (const char* name : {"bookingBarStandIn", "roomSearchStandIn"})
        for (QQuickItem* bar : standIns(name))
            QMetaObject::invokeMethod(bar, "close");
    QTRY_VERIFY(standIns("bookingBarStandIn").isEmpty() && standIns("roomSearchStandIn").isEmpty());
}

// The coworking family puts its panel in the 1D page's fourth place; it shows the booking time
// over the first room's time line, and a click on the card opens the room page.
void tst_CoworkingPages1D::panelOnTheOneDPage()
{
    QCOMPARE(rootUI()->panel1DFile(int(O::Zir::DuvovodazType::Coworking)),
             QStringLiteral("qrc:/Classic/Common/Interface1D/Duvovodaz/Coworking/Panel.qml"));
    m_page1D = rootUI()->createItem(QStringLiteral("Classic/Common/Interface1D/main"));
    QVERIFY2(m_page1D, qPrintable(rootUI()->creationError()));
    m_page1D->setParentItem(rootUI());
    m_page1D->setSize(QSizeF(mainWindow()->width(), mainWindow()->height()));
    // The list counts from zero, so index 3 is the fourth place.
    QCOMPARE(m_page1D->property("panelUrls").toList().value(3).toString(),
             QStringLiteral("qrc:/Classic/Common/Interface1D/Duvovodaz/Coworking/Panel.qml"));
    QQuickItem* loader = child(m_page1D, "coworkingPanel");
    QVERIFY(loader);
    // The panel comes through a loader and may not be there right after the page is made, so its
    // item is polled before it is read.
    QTRY_VERIFY(qvariant_cast<QQuickItem*>(loader->property("item")));
    QQuickItem* panel = qvariant_cast<QQuickItem*>(loader->property("item"));
    QCOMPARE(panel->objectName(), QStringLiteral("coworkingPanel1D"));
    QTRY_VERIFY(panel->isVisible());
    QCOMPARE(qvariant_cast<QObject*>(panel->property("room")), static_cast<QObject*>(room(kFirst)));
    QCOMPARE(child(panel, "bookingTimeCaption")->property("text").toString(), lang("subjCoworkingBookingTime"));
    QQuickItem* line = child(panel, "timeLine");
    QVERIFY(line && line->isVisible());
    QTRY_VERIFY(BelvoShellTest::laidOut(panel));
    BelvoTest::saveShot(mainWindow()->grabWindow(), QStringLiteral("coworking1d_panel.png"));

    // The caption is not a button. Pressing it shows that a click anywhere on the card's plain
    // surface reaches the card and opens the room page.
    click(child(panel, "bookingTimeCaption"));
    QTRY_VERIFY(monopolyPage());
    QCOMPARE(monopolyPage()->objectName(), QStringLiteral("coworkingPanelMonopoly1D"));
    QCOMPARE(qvariant_cast<QObject*>(monopolyPage()->property("room")), static_cast<QObject*>(room(kFirst)));
}

// The chosen room by its id, else the first of the subsystem's rooms; a new project forgets the
// choice.
void tst_CoworkingPages1D::shownRoom()
{
    QVERIFY(m_page1D);
    QQuickItem* panel = qvariant_cast<QQuickItem*>(child(m_page1D, "coworkingPanel")->property("item"));
    QVERIFY(panel);
    // init has set the chosen id to -1, which matches no room, so the panel falls back on the
    // first one.
    QCOMPARE(qvariant_cast<QObject*>(panel->property("room")), static_cast<QObject*>(room(kFirst)));
    // No wait follows: the panel is bound to the setting and must have changed by the time the
    // setter returns. The room page further down is loaded on demand and is therefore polled.
    O::GetSessionSettings()->setMeetingRoomSelected(kSecond);
    QCOMPARE(qvariant_cast<QObject*>(panel->property("room")), static_cast<QObject*>(room(kSecond)));
    m_page1D->setProperty("selected", int(O::Zir::DuvovodazType::Coworking));
    QTRY_VERIFY(monopolyPage());
    QCOMPARE(qvariant_cast<QObject*>(monopolyPage()->property("room")), static_cast<QObject*>(room(kSecond)));
    // The project's name is shown as written.
    QQuickItem* name = child(monopolyPage(), "roomName");
    QCOMPARE(name->property("text").toString(), QStringLiteral("<i>Second</i>"));
    QCOMPARE(name->property("textFormat").toInt(), int(Qt::PlainText));
    // The same project is given again, and that alone must drop the choice: the setting goes from
    // kSecond to -1 and the panel returns to the first room.
    rootUI()->setProject(m_project.project(), kLocation);
    QCOMPARE(O::GetSessionSettings()->meetingRoomSelected(), -1);
    QTRY_COMPARE(qvariant_cast<QObject*>(panel->property("room")), static_cast<QObject*>(room(kFirst)));
}

// At the door the room page is there whatever was picked and cannot be closed, and shows only
// the room; otherwise it comes with a pick where the full-page option is on.
void tst_CoworkingPages1D::monopoly_data()
{
    QTest::addColumn<bool>("forced");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("picked");
    QTest::addColumn<bool>("shown");
    // The last column follows one rule: the page is shown if forced, or if both enabled and
    // picked. Hence "picked, full page off" stays closed, while "at the door" opens with neither
    // of the other two.
    QTest::newRow("nothing picked") << false << true << false << false;
    QTest::newRow("picked") << false << true << true << true;
    QTest::newRow("picked, full page off") << false << false << true << false;
    QTest::newRow("at the door") << true << false << false << true;
    QTest::newRow("at the door, picked") << true << true << true << true;
}

void tst_CoworkingPages1D::monopoly()
{
    QFETCH(bool, forced);
    QFETCH(bool, enabled);
    QFETCH(bool, picked);
    QFETCH(bool, shown);
    QVERIFY(m_page1D);
    O::GetCoreOptions()->setP1DEnableMonopoly(enabled);
    O::GetCoreOptions()->setP1DforceCoworking(forced);
    // Set after both options, so the page decides on the pick with the row's options already in
    // force.
    m_page1D->setProperty("selected", picked ? int(O::Zir::DuvovodazType::Coworking) : -1);
    if (!shown) {
        // Waiting for the page to be absent leaves time for one that is still on its way out.
        QTRY_VERIFY(!monopolyPage());
        return;
    }
    QTRY_VERIFY(monopolyPage());
    QQuickItem* page = monopolyPage();
    QTRY_VERIFY(BelvoShellTest::laidOut(page));
    QCOMPARE(child(page, "monopolyClose")->isVisible(), !forced);
    QQuickItem* roomPage = child(page, "roomPage");
    QVERIFY(roomPage);
    QVERIFY(child(roomPage, "meetingView")->isVisible());
    // At the door only the meeting view remains; the time line, the footer and the quick actions
    // are all hidden together. The part's name is the failure message, as the loop would otherwise
    // not tell which one is wrong.
    for (const char* part : {"timeLine", "pageFooter", "quickActions"})
        QVERIFY2(child(roomPage, part)->isVisible() == !forced, part);
    QCOMPARE(child(m_page1D, "footerButtons")->isVisible(), enabled && !forced);
    BelvoTest::saveShot(mainWindow()->grabWindow(),
                        QStringLiteral("coworking1d_monopoly_%1.png").arg(forced ? "door" : "picked"));
}

// Only an editor of the subsystem may press anything on the room page; a room without valid
// data disables it for everyone.
void tst_CoworkingPages1D::contentByRights_data()
{
    QTest::addColumn<int>("rights");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("enabled");
    using Rights = O::Auth::AccessRights;
    QTest::newRow("editor") << int(Rights::Editor) << true << true;
    QTest::newRow("reviewer") << int(Rights::Reviewer) << true << false;
    // Here the rights stay at Editor and only the room's data is invalid, which shows that the
    // page's content depends on both and not on the rights alone.
    QTest::newRow("editor, room invalid") << int(Rights::Editor) << false << false;
}

void tst_CoworkingPages1D::contentByRights()
{
    QFETCH(int, rights);
    QFETCH(bool, valid);
    QFETCH(bool, enabled);
    QQuickItem* panel = qvariant_cast<QQuickItem*>(child(m_page1D, "coworkingPanel")->property("item"));
    // A separate room page fed with the panel's own subsystem data, so the case need not go
    // through the 1D page's selection to get one.
    QQuickItem* page = make(QStringLiteral("PanelMonopoly"), {{"subjData", panel->property("subjData")}});
    QVERIFY(page);
    using Manager = O::Synchronizer::INavoManager;
    const auto granted = O::Auth::AccessRights::Enum(rights);
    // The rights are granted twice, once for the subsystem alone and once for the pair of location
    // and subsystem, with the same value, so both forms of lookup give one answer. Only then is
    // the subsystem told to work its rights out again.
    m_project.manager()->initAR(Manager::AbsRights{{kCoworking, granted}});
    m_project.manager()->initAR(Manager::PairRights{{qMakePair(kLocation, kCoworking), granted}});
    coworking()->invalidateAccessRights(true);
    // A failed check returns from the function at once, so giving the rights back is left to a
    // guard that runs on every way out. Otherwise a reviewer's rights would stay on for the cases
    // that follow and their buttons would be dead.
    const auto back = qScopeGuard([this] {
        m_project.manager()->releaseAR();
        coworking()->invalidateAccessRights(false);
    });
    fill(kFirst, {}, valid);
    QTRY_COMPARE(page->property("accessRights").toInt(), rights);
    QCOMPARE(child(page, "roomPage")->isEnabled(), enabled);
}

// While the room asks its calendar, a cover with the waiting text takes the page's input.
void tst_CoworkingPages1D::busyCover()
{
    QQuickItem* panel = qvariant_cast<QQuickItem*>(child(m_page1D, "coworkingPanel")->property("item"));
    QQuickItem* page = make(QStringLiteral("PanelMonopoly"), {{"subjData", panel->property("subjData")}});
    QVERIFY(page);
    QQuickItem* cover = child(page, "busyCover");
    QVERIFY(cover);
    QVERIFY(!cover->isVisible());
    room(kFirst)->setBusy(true);
    QVERIFY(cover->isVisible());
    QSignalSpy adds(room(kFirst), &Entities::CoworkingResObject::addMeeting);
    QTRY_VERIFY(BelvoShellTest::laidOut(page));
    // The button is aimed at, but the press lands on the cover lying over it. The room is free, so
    // without the cover this click would send a fifteen-minute booking and the spy would count
    // one.
    click(child(page, "quick15"));
    QCOMPARE(adds.count(), 0);
    BelvoTest::saveShot(mainWindow()->grabWindow(), QStringLiteral("coworking1d_busy.png"));
    room(kFirst)->setBusy(false);
    QVERIFY(!cover->isVisible());
}

// Red while a meeting runs, green while free, grey without valid data, in the window's pixels.
void tst_CoworkingPages1D::looks_data()
{
    QTest::addColumn<QJsonArray>("items");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("look");
    // A meeting ahead does not colour the room: it starts in thirty minutes, so now is still free.
    QTest::newRow("free") << QJsonArray{booking("n", 30, 60)} << true << "free";
    QTest::newRow("busy") << QJsonArray{booking("a", -10, 20)} << true << "busy";
    QTest::newRow("cancelled") << QJsonArray{booking("a", -10, 20, {{"IsCancelled", true}})} << true << "free";
    // The same running meeting as in the busy row, but marked invalid: missing data wins over what
    // the list says.
    QTest::newRow("invalid") << QJsonArray{booking("a", -10, 20)} << false << "invalid";
}

void tst_CoworkingPages1D::looks()
{
    QFETCH(QJsonArray, items);
    QFETCH(bool, valid);
    QFETCH(QString, look);
    fill(kFirst, items, valid);
    QQuickItem* page = make(QStringLiteral("Portrait/Page"), {{"room", QVariant::fromValue<QObject*>(room(kFirst))}});
    QVERIFY(page);
    QQuickItem* view = child(page, "meetingView");
    QCOMPARE(view->property("look").toString(), look);
    // The page disables itself by the room's validity alone; this page is made without the
    // subsystem's rights around it.
    QCOMPARE(page->isEnabled(), valid);
    QTRY_VERIFY(BelvoShellTest::laidOut(view));
    const QImage shot = mainWindow()->grabWindow();
    BelvoTest::saveShot(shot, QStringLiteral("coworking1d_page_%1.png").arg(look));
    // Four pixels in from the right edge at half height, to hit the view's background and not its
    // texts. The scene position is used as an image position, so the window is taken to be drawn
    // at one image pixel per unit.
    const QPoint inside = view->mapToScene(QPointF(view->width() - 4, view->height() / 2)).toPoint();
    const QColor seen(shot.pixel(inside));
    // The shades are compared by proportion, so a slight change of tone does not break the case.
    // For busy, red must be more than twice each other channel: 200, 80, 80 passes, 200, 110, 80
    // does not. Grey means that the channels lie close together.
    if (look == QLatin1String("busy"))
        QVERIFY2(seen.red() > 2 * seen.green() && seen.red() > 2 * seen.blue(), qPrintable(seen.name()));
    else if (look == QLatin1String("free"))
        QVERIFY2(seen.green() > 2 * seen.red() && seen.green() > seen.blue(), qPrintable(seen.name()));
    else
        QVERIFY2(qAbs(seen.red() - seen.green()) < 20 && qAbs(seen.green() - seen.blue()) < 30, qPrintable(seen.name()));
}

// The name's size by its length, in grid units, with its line height.
void tst_CoworkingPages1D::nameSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("line");
    // The size falls in steps as the name grows: four letters get 4 units, five and six get 3,
    // eight get 2.2, ten get 2 and eleven get 1.5. The line height is a value of its own and not a
    // fixed share of the size, as 3.7 against 4 and 1.6 against 1.5 show.
    QTest::newRow("4") << "Aula" << 4.0 << 3.7;
    QTest::newRow("5") << "Aulae" << 3.0 << 3.0;
    QTest::newRow("6") << "Aurora" << 3.0 << 3.0;
    QTest::newRow("8") << "Borealis" << 2.2 << 2.2;
    QTest::newRow("10") << "Borealis 2" << 2.0 << 2.0;
    QTest::newRow("11") << "Borealis 22" << 1.5 << 1.6;
}

void tst_CoworkingPages1D::nameSizes()
{
    QFETCH(QString, name);
    QFETCH(double, size);
    QFETCH(double, line);
    // A plain map stands for the room, since this document needs nothing but displayName here. Any
    // length can so be tried without renaming the project's rooms.
    QQuickItem* info = make(QStringLiteral("RoomInfo"), {{"room", QVariantMap{{"displayName", name}}}});
    QVERIFY(info);
    QQuickItem* text = child(info, "roomName");
    const double c = qml(QStringLiteral("ui.c")).toDouble();
    QCOMPARE(text->property("text").toString(), name);
    // Pixel sizes are whole: within a pixel of the units.
    QVERIFY(qAbs(qvariant_cast<QFont>(text->property("font")).pixelSize() - size * c) <= 1);
    QVERIFY(qAbs(text->property("lineHeight").toDouble() - line * c) < 1e-6);
}

// Under the name: how long the meeting still runs (whole minutes, hours without leading zeros)
// and its end by the pack's pattern, or how long the room stays free and until when.
void tst_CoworkingPages1D::stateLine_data()
{
    QTest::addColumn<QJsonArray>("items");
    QTest::addColumn<QString>("expected");  // %F free in, %M minutes word, %P end by pattern, %U free for, %T free until
    QTest::addColumn<int>("end");           // minutes from now of the running meeting's end
    QTest::newRow("none") << QJsonArray{} << "" << 0;
    // 65 minutes are one hour and five minutes, written 1:5 without padding. Below an hour, as in
    // the next row, the bare number and the word for minutes are used instead.
    QTest::newRow("65 minutes left") << QJsonArray{booking("a", -5, 65)} << "%F1:5%P" << 65;
    QTest::newRow("45 minutes left") << QJsonArray{booking("a", -5, 45)} << "%F45%M%P" << 45;
    QTest::newRow("next in 45") << QJsonArray{booking("n", 45, 90)} << "%U45%M (%T" + hhmm(in(45)) + ")" << 0;
    // The list has the later meeting first, so the line must pick the nearer one by its start: 120
    // minutes make 2:0, until 12:00. hhmm may be used while the rows are built because it rests on
    // the fixed time and not on the pages' clock, which init has yet to set.
    QTest::newRow("next in 2:00") << QJsonArray{booking("m", 180, 200), booking("n", 120, 150)} << "%U2:0 (%T" + hhmm(in(120)) + ")" << 0;
    QTest::newRow("past only") << QJsonArray{booking("p", -60, -30)} << "" << 0;
}

void tst_CoworkingPages1D::stateLine()
{
    QFETCH(QJsonArray, items);
    QFETCH(QString, expected);
    QFETCH(int, end);
    fill(kFirst, items);
    QQuickItem* view = make(QStringLiteral("MeetingView"), {{"room", QVariant::fromValue<QObject*>(room(kFirst))}});
    QVERIFY(view);
    // The meeting's end by the pack's pattern, formatted by the same engine.
    QString want = expected;
    // The end is formatted by the pack's own pattern inside the engine, so the expected text
    // follows the pack. The check after it guards the pattern itself: for an end at 11:05 the last
    // fourteen characters must be " (until 11:05)", eight before the time, five for it and the
    // bracket.
    want.replace(QLatin1String("%P"), qml(QStringLiteral("Qt.formatTime(new Date(%1), Langpack.subjCoworkingFreeInTime)")
                                              .arg(in(end).toMSecsSinceEpoch())).toString());
    // The English pattern: the end's clock time in words.
    if (end > 0)
        QCOMPARE(want.right(14), QStringLiteral(" (until %1)").arg(hhmm(in(end))).right(14));
    want.replace(QLatin1String("%F"), lang("subjCoworkingFreeIn"))
        .replace(QLatin1String("%M"), lang("subjCoworkingminutes"))
        .replace(QLatin1String("%U"), lang("subjCoworkingFreeFor"))
        .replace(QLatin1String("%T"), lang("subjCoworkingFreeUntil"));
    QCOMPARE(child(view, "stateLine")->property("text").toString(), want);
}

// The card of the running meeting, else of the next: subject and organizer as plain text, the
// times; none without either.
void tst_CoworkingPages1D::card_data()
{
    QTest::addColumn<QJsonArray>("items");
    QTest::addColumn<QString>("subject");  // empty: no card
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("none") << QJsonArray{} << "" << 0 << 0;
    // The running meeting wins over the one that starts in thirty minutes. Its subject holds tags
    // that must come out as typed.
    QTest::newRow("running, markup kept") << QJsonArray{booking("a", -10, 20, {{"Subject", "<b>x</b>"}}), booking("b", 30, 60)}
                                          << "<b>x</b>" << -10 << 20;
    QTest::newRow("next") << QJsonArray{booking("b", 30, 60), booking("c", 90, 120)} << "Subject b" << 30 << 60;
    // The nearest start counts, not the first place in the list, so the result equals that of the
    // row before.
    QTest::newRow("next, list out of order") << QJsonArray{booking("c", 90, 120), booking("b", 30, 60)} << "Subject b" << 30 << 60;
}

void tst_CoworkingPages1D::card()
{
    QFETCH(QJsonArray, items);
    QFETCH(QString, subject);
    QFETCH(int, from);
    QFETCH(int, to);
    fill(kFirst, items);
    QQuickItem* view = make(QStringLiteral("MeetingView"), {{"room", QVariant::fromValue<QObject*>(room(kFirst))}});
    QVERIFY(view);
    QQuickItem* card = child(view, "cardInfo");
    QCOMPARE(card->isVisible(), !subject.isEmpty());
    if (subject.isEmpty())
        return;
    QQuickItem* text = child(card, "cardSubject");
    QCOMPARE(text->property("text").toString(), subject);
    QCOMPARE(text->property("textFormat").toInt(), int(Qt::PlainText));
    // For the running row this is "09:50-10:20": the real start is shown, although it lies before
    // now.
    QCOMPARE(child(card, "cardTimes")->property("text").toString(), hhmm(in(from)) + "-" + hhmm(in(to)));
    QCOMPARE(child(card, "cardOrganizer")->property("text").toString(), QStringLiteral("Org"));
    QCOMPARE(child(card, "cardOrganizer")->property("textFormat").toInt(), int(Qt::PlainText));
    // Members are known only once asked for; none yet, so no count.
    QVERIFY(!child(card, "cardMembers")->isVisible());
}

// The capacity and one mark per set flag in the shown order, as the building reports them.
void tst_CoworkingPages1D::devices_data()
{
    QTest::addColumn<int>("capacity");  // -1: not reported
    QTest::addColumn<int>("flags");     // -1: not reported
    QTest::addColumn<QStringList>("marks");
    // Has to stay the first row. Nothing takes a reported value back from the room, so only before
    // the other rows is there a room that has reported neither capacity nor equipment.
    QTest::newRow("nothing reported") << -1 << -1 << QStringList{};
    QTest::newRow("capacity only") << 8 << -1 << QStringList{};
    // 1 | 64 sets two separate flags, and two marks must follow. Their order is that of the shown
    // list.
    QTest::newRow("TV and audio") << 12 << (1 | 64) << QStringList{"Audio.svg Звук", "TV.svg ТВ"};
    // 1023 sets the ten lowest bits, yet nine marks are expected, because the bit 256 is passed
    // over without leaving an empty row.
    QTest::newRow("all, 256 without a mark")
        << 4 << 1023
        << QStringList{"Audio.svg Звук", "InteractivDisplay.svg Видеодоска", "MarkerDesk.svg Маркерная доска",
                       "ProjectorDesk.svg Сенсорный экран", "Projector.svg Проектор", "Screen.svg Экран",
                       "SmartLight.svg Умный свет", "TV.svg ТВ", "WebCam.svg Веб-камера"};
}

void tst_CoworkingPages1D::devices()
{
    QFETCH(int, capacity);
    QFETCH(int, flags);
    QFETCH(QStringList, marks);
    // A room of its own per row, so that what an earlier row reported does not linger.
    // The rows run in order on one room: each reports on top of the last.
    const int dev = kSecond;
    using Layout = L::Entities::MeetingLayout::MeetingRoom;
    using Equipment = O::Rozodu::MeetingRoomEquipment::Enum;
    if (capacity >= 0)
        LightTest::deliverState(*m_project.manager(), dev, Layout::capacity, new O::Rozodu::AtomData<unsigned char>(quint8(capacity)));
    if (flags >= 0)
        LightTest::deliverState(*m_project.manager(), dev, Layout::equipment,
                                new O::Rozodu::FlagsData<Equipment>(QFlags<Equipment>(flags)));
    QQuickItem* view = make(QStringLiteral("RoomDevices"), {{"room", QVariant::fromValue<QObject*>(room(dev))}});
    QVERIFY(view);
    QTRY_COMPARE(child(view, "capacity")->isVisible(), capacity >= 0);
    if (capacity >= 0)
        QCOMPARE(child(view, "capacityText")->property("text").toString(), QString::number(capacity));
    // The rows are gathered as they stand in the item tree, so one comparison covers the number of
    // marks, their order, and the picture and caption of each.
    QStringList seen;
    for (QQuickItem* row : BelvoShellTest::allItems(view))
        if (row->objectName() == QLatin1String("equipment"))
            seen << row->property("image").toString() + " " + row->property("caption").toString();
    QCOMPARE(seen, marks);
}

// The free room's quick bookings, each enabled while its minutes from now are free; a meeting
// ahead closes the longer ones; the caption follows the room.
void tst_CoworkingPages1D::quickBookings_data()
{
    QTest::addColumn<QJsonArray>("items");
    QTest::addColumn<QVector<bool>>("enabled");  // 5, 10, 15, 30
    QTest::newRow("free") << QJsonArray{} << QVector<bool>{true, true, true, true};
    QTest::newRow("meeting in 20") << QJsonArray{booking("n", 20, 60)} << QVector<bool>{true, true, true, false};
    // Ten minutes end before the meeting in twelve and stay open; fifteen would run into it, and
    // so would thirty.
    QTest::newRow("meeting in 12") << QJsonArray{booking("n", 12, 60)} << QVector<bool>{true, true, false, false};
    QTest::newRow("cancelled in 3") << QJsonArray{booking("n", 3, 60, {{"IsCancelled", true}})} << QVector<bool>{true, true, true, true};
    QTest::newRow("meeting in 60") << QJsonArray{booking("n", 60, 90)} << QVector<bool>{true, true, true, true};
}

void tst_CoworkingPages1D::quickBookings()
{
    QFETCH(QJsonArray, items);
    QFETCH(QVector<bool>, enabled);
    // The control is made while the room is still empty and the calendar arrives afterwards, so
    // the case covers a control that has to change and not only one that starts out right.
    QQuickItem* quick = make(QStringLiteral("QuickActionsControl"), {{"room", QVariant::fromValue<QObject*>(room(kFirst))}});
    QVERIFY(quick);
    fill(kFirst, items);
    tick(quick);
    QCOMPARE(child(quick, "quickCaption")->property("text").toString(), lang("subjCoworkingQuickBooking"));
    QVERIFY(child(quick, "quickButtons")->isVisible());
    QVERIFY(!child(quick, "meetingButtons")->isVisible());
    const char* names[] = {"quick5", "quick10", "quick15", "quick30"};
    const int minutes[] = {5, 10, 15, 30};
    for (int i = 0; i < 4; ++i) {
        QQuickItem* button = child(quick, names[i]);
        QCOMPARE(button->property("text").toString(), QString::number(minutes[i]) + lang("subjCoworkingminutes"));
        QVERIFY2(enabledButton(button) == enabled[i], names[i]);
    }
    // The clock moves on: a meeting in 20 minutes is 5 minutes closer at the next tick.
    if (QTest::currentDataTag() == QByteArray("meeting in 20")) {
        // Six minutes on, the meeting at 10:20:30 is fourteen minutes away, so a booking of
        // fifteen no longer fits. Nothing between this line and the next check runs the event
        // loop, so the control's real timer cannot slip in and update the button early.
        setClock(in(6));
        // Until the next tick the buttons keep what they worked out.
        QVERIFY(enabledButton(child(quick, "quick15")));
        tick(quick);
        QVERIFY(!enabledButton(child(quick, "quick15")));
    }
}

// Fifteen minutes from now without its seconds, with the quick booking's text, no resource
// appended and nobody invited.
void tst_CoworkingPages1D::quickBookingSends()
{
    QQuickItem* quick = make(QStringLiteral("QuickActionsControl"), {{"room", QVariant::fromValue<QObject*>(room(kFirst))}});
    QVERIFY(quick);
    QTRY_VERIFY(BelvoShellTest::laidOut(quick));
    QSignalSpy adds(room(kFirst), &Entities::CoworkingResObject::addMeeting);
    click(child(quick, "quick15"));
    QCOMPARE(adds.count(), 1);
    const QList<QVariant> args = adds.takeFirst();
    QCOMPARE(args.at(0).toString(), lang("subjCoworkingQuickBooking"));
    // The clock stands at 10:00:30, so the booking has to run from 10:00:00 to 10:15:00. Both ends
    // are compared in milliseconds, which would show a leftover second.
    const QDateTime start = QDateTime(now().date(), QTime(10, 0), Qt::LocalTime);
    QCOMPARE(args.at(1).toDateTime().toMSecsSinceEpoch(), start.toMSecsSinceEpoch());
    QCOMPARE(args.at(2).toDateTime().toMSecsSinceEpoch(), start.addSecs(15 * 60).toMSecsSinceEpoch());
    QCOMPARE(args.at(3).toBool(), false);
    QCOMPARE(args.at(4).toStringList(), QStringList());
    QCOMPARE(args.at(5).toStringList(), QStringList());
}

// During a meeting: ending it, and running it on as far as the next meeting lets it; both only
// for the meeting's editor.
void tst_CoworkingPages1D::meetingActions_data()
{
    QTest::addColumn<QJsonArray>("items");
    QTest::addColumn<bool>("editor");
    QTest::addColumn<QVector<bool>>("prolong");  // +15, +30, +45, +60
    const QJsonObject attendee{{"MyResponseType", "Attendee"}};
    QTest::newRow("nothing after") << QJsonArray{booking("a", -10, 20)} << true << QVector<bool>{true, true, true, true};
    // The meeting ends at 20. Fifteen more gives 35 and thirty gives 50, which just touches the
    // next start and is allowed; forty-five gives 65 and runs into it, so that and the longest are
    // closed.
    QTest::newRow("next in 50") << QJsonArray{booking("a", -10, 20), booking("n", 50, 90)} << true
                                << QVector<bool>{true, true, false, false};
    // The next meeting starts at the very minute this one ends, so not even the shortest extension
    // fits, though the meeting can still be ended. The list is out of order to show that its order
    // does not matter.
    QTest::newRow("next touching") << QJsonArray{booking("n", 20, 90), booking("a", -10, 20)} << true
                                   << QVector<bool>{false, false, false, false};
    QTest::newRow("cancelled after") << QJsonArray{booking("a", -10, 20), booking("n", 21, 90, {{"IsCancelled", true}})}
                                     << true << QVector<bool>{true, true, true, true};
    // Only the response type differs from the first row: nothing follows, so time alone would
    // allow each extension, and it is the missing right that closes them.
    QTest::newRow("not the organizer") << QJsonArray{booking("a", -10, 20, attendee)} << false
                                       << QVector<bool>{false, false, false, false};
}

void tst_CoworkingPages1D::meetingActions()
{
    QFETCH(QJsonArray, items);
    QFETCH(bool, editor);
    QFETCH(QVector<bool>, prolong);
    fill(kFirst, items);
    QQuickItem* quick = make(QStringLiteral("QuickActionsControl"), {{"room", QVariant::fromValue<QObject*>(room(kFirst))}});
    QVERIFY(quick);
    QCOMPARE(child(quick, "quickCaption")->property("text").toString(), lang("subjCoworkingCurrentBooking"));
    // The list of extensions is reached through the control's property and then searched on its
    // own, so the lookup does not depend on where the list sits in the item tree.
    QQuickItem* extensions = qvariant_cast<QQuickItem*>(quick->property("prolongList"));
    QVERIFY(extensions);
    QVERIFY(!child(quick, "quickButtons")->isVisible());
    QQuickItem* close = child(quick, "closeMeeting");
    QQuickItem* more = child(quick, "prolongMeeting");
    QCOMPARE(close->property("text").toString(), lang("subjCoworkingCloseMeeting"));
    QCOMPARE(enabledButton(close), editor);
    // The button that opens the list is of use only if at least one entry can be pressed, so it
    // closes when all four are closed.
    QCOMPARE(enabledButton(more), editor && prolong.contains(true));
    // In each row the running meeting "a" ends at 20, which makes this the base for the times on
    // the entries: "+15" reads 10:35.
    const QDateTime end = in(20);
    const int minutes[] = {15, 30, 45, 60};
    for (int i = 0; i < 4; ++i) {
        QQuickItem* entry = child(extensions, qPrintable(QStringLiteral("prolong%1").arg(minutes[i])));
        QVERIFY(entry);
        QCOMPARE(entry->property("text").toString(), QStringLiteral("+%1%2 %3").arg(minutes[i]).arg(lang("subjCoworkingminutes"),
                                                                                          hhmm(end.addSecs(minutes[i] * 60))));
        QVERIFY2(enabledButton(entry) == (editor && prolong[i]), qPrintable(QString::number(minutes[i])));
    }
    if (!editor)
        return;
    QSignalSpy releases(room(kFirst), &Entities::CoworkingResObject::releaseMeeting);
    QSignalSpy changes(room(kFirst), &Entities::CoworkingResObject::changeMeeting);
    QTRY_VERIFY(BelvoShellTest::laidOut(quick));
    // In the "next touching" row the button is closed, so the list is passed over and only the
    // ending of the meeting is tried.
    if (enabledButton(more)) {
        click(more);
        QQuickItem* list = extensions;
        QTRY_VERIFY(list->isVisible());
        QTRY_VERIFY(BelvoShellTest::laidOut(child(list, "prolong15")));
        click(child(list, "prolong15"));
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toString(), QStringLiteral("a"));
        // Only the end is given a new value; the start is sent as an invalid time. The new end is
        // 10:35:30, counted from the meeting's own end with its seconds, unlike a quick booking,
        // which drops them.
        QVERIFY(!changes.at(0).at(1).toDateTime().isValid());
        QCOMPARE(changes.at(0).at(2).toDateTime().toMSecsSinceEpoch(), end.addSecs(15 * 60).toMSecsSinceEpoch());
        QCOMPARE(changes.at(0).at(3).toBool(), false);
    }
    click(close);
    QCOMPARE(releases.count(), 1);
    QCOMPARE(releases.at(0).at(0).toString(), QStringLiteral("a"));
    QCOMPARE(releases.at(0).at(1).toBool(), false);
}

// The stretches from now: free up to the first meeting, the meetings by start and then end
// whatever the list's order, the gaps, the last hour free; without meetings twelve free hours.
void tst_CoworkingPages1D::timeLine_data()
{
    QTest::addColumn<QJsonArray>("items");
    QTest::addColumn<QVector<Segment>>("segments");
    QTest::newRow("none") << QJsonArray{} << QVector<Segment>{{false, 0, 720}};
    QTest::newRow("one ahead") << QJsonArray{booking("a", 30, 45)} << QVector<Segment>{{false, 0, 30}, {true, 30, 45}, {false, 45, 60}};
    // A running meeting opens the line with its real start, ten minutes ago, so there is no free
    // stretch before it. The cancelled one leaves no trace, not even a split in the stretches
    // around it.
    QTest::newRow("running, gap, list out of order")
        << QJsonArray{booking("b", 40, 50), booking("a", -10, 20), booking("x", 0, 5, {{"IsCancelled", true}})}
        << QVector<Segment>{{true, -10, 20}, {false, 20, 40}, {true, 40, 50}, {false, 50, 60}};
    // Overlapping meetings each keep their full stretch, with no free one between them. With equal
    // starts the earlier end comes first, and the closing free stretch begins at the later end,
    // 40.
    QTest::newRow("same start, shorter first") << QJsonArray{booking("l", 10, 40), booking("s", 10, 20)}
                                              << QVector<Segment>{{false, 0, 10}, {true, 10, 20}, {true, 10, 40}, {false, 40, 60}};
    // The closing stretch runs to an hour from now or to the last meeting's end, whichever is
    // later. Here that end is 180, so it has no minutes left but is still there to be pressed.
    QTest::newRow("last ends after the hour") << QJsonArray{booking("a", 30, 180)}
                                             << QVector<Segment>{{false, 0, 30}, {true, 30, 180}, {false, 180, 180}};
}

void tst_CoworkingPages1D::timeLine()
{
    QFETCH(QJsonArray, items);
    QFETCH(QVector<Segment>, segments);
    fill(kFirst, items);
    QQuickItem* line = make(QStringLiteral("Portrait/TimeLine"), {{"room", QVariant::fromValue<QObject*>(room(kFirst))}}, 24, 1.5);
    QVERIFY(line);
    tick(line);
    QCOMPARE(line->property("count").toInt(), segments.size());
    const double c = qml(QStringLiteral("ui.c")).toDouble();
    const double gap = line->property("gap").toDouble();
    const double least = line->property("leastWidth").toDouble();
    QCOMPARE(least, 3 * c + 2 * gap);
    // The width without the gaps stands for twelve hours, 720 minutes. Without meetings the single
    // stretch of 720 minutes so fills the line exactly; with three stretches two gaps are taken
    // off first.
    const double scale = (line->width() - gap * (segments.size() - 1)) / (12 * 60);
    QList<QQuickItem*> delegates;
    for (QQuickItem* item : BelvoShellTest::allItems(line))
        if (item->objectName() == QLatin1String("meetingSegment") || item->objectName() == QLatin1String("freeSegment"))
            delegates << item;
    // The order in the item tree need not be the order on the screen, so the stretches are sorted
    // from left to right before they are matched with the expected ones.
    std::sort(delegates.begin(), delegates.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
    QCOMPARE(delegates.size(), segments.size());
    for (int i = 0; i < segments.size(); ++i) {
        const Segment& s = segments.at(i);
        const QString at = QString::number(i);
        QQuickItem* d = delegates.at(i);
        QVERIFY2(d->property("busy").toBool() == s.busy, qPrintable(at));
        const QDateTime from = in(s.from);
        const QDateTime to = in(s.to);
        const double minutes = double(to.toMSecsSinceEpoch() - from.toMSecsSinceEpoch()) / 60000.0;
        // Short stretches are widened to the least width so that their text fits and they can be
        // pressed; one of zero minutes gets just that width. Half a pixel is allowed for rounding.
        QVERIFY2(qAbs(d->width() - qMax(minutes * scale, least)) < 0.5, qPrintable(at + " " + QString::number(d->width())));
        QCOMPARE(child(d, "segmentText")->property("text").toString(), s.busy ? hhmm(from) + "-" + hhmm(to) : QStringLiteral("+"));
        QCOMPARE(child(d, "mark")->property("color").value<QColor>(), QColor(s.busy ? "#FF4444" : "#29BF5A"));
    }
    QTRY_VERIFY(BelvoShellTest::laidOut(line));
    BelvoTest::saveShot(mainWindow()->grabWindow(), QStringLiteral("coworking1d_timeline_%1.png").arg(QTest::currentDataTag()).replace(' ', '_'));
}

// Every second the line puts now at its left edge, until the user drags it.
void tst_CoworkingPages1D::timeLineFollowsNowUntilDragged()
{
    // The meetings before now give the line a past to scroll over, so that putting now at the left
    // edge needs a position above zero. Those reaching 400 minutes ahead leave enough line on the
    // right for the later position.
    fill(kFirst, {booking("a", -120, -60), booking("b", -30, 30), booking("c", 60, 120), booking("d", 150, 400)});
    QQuickItem* line = make(QStringLiteral("Portrait/TimeLine"), {{"room", QVariant::fromValue<QObject*>(room(kFirst))}}, 16, 1.5);
    QVERIFY(line);
    tick(line);
    const double first = line->property("contentX").toDouble();
    QVERIFY2(first > 0, qPrintable(QString::number(first)));
    setClock(in(40));
    tick(line);
    const double later = line->property("contentX").toDouble();
    QVERIFY2(later > first, qPrintable(QString::number(later)));
    QTRY_VERIFY(BelvoShellTest::laidOut(line));
    QVERIFY(line->property("followsNow").toBool());
    // Back towards the past, a slow drag that rests before the finger lifts.
    const QPoint from = line->mapToScene(QPointF(line->width() * 0.2, line->height() / 2)).toPoint();
    QTest::mousePress(mainWindow(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(mainWindow(), from + QPoint(step * 20, 0), 20);
    // Released where the last step ended, after a rest of 300 milliseconds, so that the line is
    // not flicked on and stops where it was left.
    QTest::mouseRelease(mainWindow(), Qt::LeftButton, {}, from + QPoint(120, 0), 300);
    QTRY_VERIFY(!line->property("followsNow").toBool());
    // The position is read only when the line has come to rest; a value taken in mid-movement
    // would differ from the later one for the wrong reason.
    QTRY_VERIFY(!line->property("moving").toBool());
    const double dragged = line->property("contentX").toDouble();
    setClock(in(90));
    tick(line);
    QCOMPARE(line->property("contentX").toDouble(), dragged);
}

// A meeting opens the booking bar with the room and that meeting, a free stretch a new booking
// from its start.
void tst_CoworkingPages1D::timeLineOpensTheBookingBar()
{
    fill(kFirst, {booking("b", 60, 90)});
    // Forty units wide so that all three stretches are in view and can be clicked without
    // scrolling.
    QQuickItem* line = make(QStringLiteral("Portrait/TimeLine"), {{"room", QVariant::fromValue<QObject*>(room(kFirst))}}, 40, 1.5);
    QVERIFY(line);
    tick(line);
    QTRY_VERIFY(BelvoShellTest::laidOut(line));
    QQuickItem* busy = nullptr;
    QList<QQuickItem*> free;
    for (QQuickItem* item : BelvoShellTest::allItems(line)) {
        if (item->objectName() == QLatin1String("meetingSegment"))
            busy = item;
        else if (item->objectName() == QLatin1String("freeSegment"))
            free << item;
    }
    QVERIFY(busy);
    QCOMPARE(free.size(), 2);
    // After sorting, the last one is the stretch behind the meeting, which starts at 90. The
    // meeting ends past the hour, so this stretch has no minutes and is pressed at its least
    // width.
    std::sort(free.begin(), free.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
    click(busy);
    QTRY_COMPARE(standIns("bookingBarStandIn").size(), 1);
    QQuickItem* bar = standIns("bookingBarStandIn").first();
    QCOMPARE(qvariant_cast<QObject*>(bar->property("meetingRoom")), static_cast<QObject*>(room(kFirst)));
    QObject* meeting = qvariant_cast<QObject*>(bar->property("meeting"));
    QVERIFY(meeting);
    QCOMPARE(meeting->property("uid").toString(), QStringLiteral("b"));
    closeStandIns();
    click(free.last());
    QTRY_COMPARE(standIns("bookingBarStandIn").size(), 1);
    bar = standIns("bookingBarStandIn").first();
    // No meeting is handed over, which marks the bar's task as a new booking; the start is that of
    // the stretch, 11:30:30 with its seconds.
    QVERIFY(!qvariant_cast<QObject*>(bar->property("meeting")));
    QCOMPARE(bar->property("startDate").toDateTime().toMSecsSinceEpoch(), in(90).toMSecsSinceEpoch());
}

// The page's buttons: a new booking of the page's room, and the room search.
void tst_CoworkingPages1D::pageButtonsOpenTheBars()
{
    QQuickItem* page = make(QStringLiteral("Portrait/Page"), {{"room", QVariant::fromValue<QObject*>(room(kFirst))}});
    QVERIFY(page);
    QTRY_VERIFY(BelvoShellTest::laidOut(page));
    QQuickItem* book = child(page, "bookRoom");
    QCOMPARE(book->property("text").toString(), lang("subjCoworkingBookRoom"));
    click(book);
    QTRY_COMPARE(standIns("bookingBarStandIn").size(), 1);
    QQuickItem* bar = standIns("bookingBarStandIn").first();
    QCOMPARE(qvariant_cast<QObject*>(bar->property("meetingRoom")), static_cast<QObject*>(room(kFirst)));
    QVERIFY(!qvariant_cast<QObject*>(bar->property("meeting")));
    // The button names only the room. The start stays invalid, unlike a press on a free stretch,
    // so the bar is not told a time.
    QVERIFY(!bar->property("startDate").toDateTime().isValid());
    closeStandIns();
    QQuickItem* search = child(page, "searchRoom");
    QCOMPARE(search->property("text").toString(), lang("subjCoworkingSearchRoom"));
    click(search);
    QTRY_COMPARE(standIns("roomSearchStandIn").size(), 1);
}

// The pages' one-second timers are theirs: gone with the page.
void tst_CoworkingPages1D::timersDieWithTheirPage()
{
    QQuickItem* page = make(QStringLiteral("Portrait/Page"), {{"room", QVariant::fromValue<QObject*>(room(kFirst))}});
    QVERIFY(page);
    // Guarded pointers turn null when their object is destroyed, which makes them the means of
    // seeing whether a timer outlived its page.
    QList<QPointer<QObject>> timers;
    for (QObject* timer : page->findChildren<QObject*>(QStringLiteral("ticker"))) {
        QCOMPARE(timer->property("interval").toInt(), 1000);
        QVERIFY(timer->property("running").toBool());
        timers << timer;
    }
    // The count makes sure the loop above found the timers at all; with an empty list the checks
    // after the delete would pass without proving a thing.
    QCOMPARE(timers.size(), 3);
    // Deleted here directly and not left to init, because the timers must be gone as soon as the
    // page is.
    delete page;
    for (const QPointer<QObject>& timer : timers)
        QVERIFY(!timer);
}

// The landscape twin: its buttons only without the full-page option, and its time line drawn
// even without a room, where the portrait one shows nothing.
void tst_CoworkingPages1D::landscapePage_data()
{
    QTest::addColumn<bool>("fullPage");
    QTest::newRow("full page on") << true;
    QTest::newRow("full page off") << false;
}

void tst_CoworkingPages1D::landscapePage()
{
    QFETCH(bool, fullPage);
    O::GetCoreOptions()->setP1DEnableMonopoly(fullPage);
    QQuickItem* page = make(QStringLiteral("Landscape/Page"), {{"room", QVariant::fromValue<QObject*>(room(kFirst))}}, 30, 12);
    QVERIFY(page);
    QCOMPARE(child(page, "pageFooter")->isVisible(), !fullPage);
    QCOMPARE(child(page, "meetingView")->property("room").value<QObject*>(), static_cast<QObject*>(room(kFirst)));
    // The landscape page has no time line inside it, which is why the landscape time line is made
    // on its own below.
    QVERIFY(!child(page, "timeLine"));
    // An empty variant stands for no room. The portrait line then has no stretches, while the
    // landscape one still has a single one to draw.
    QQuickItem* portrait = make(QStringLiteral("Portrait/TimeLine"), {{"room", QVariant()}}, 16, 1.5);
    QQuickItem* landscape = make(QStringLiteral("Landscape/TimeLine"), {{"room", QVariant()}}, 16, 1.5);
    QVERIFY(portrait && landscape);
    QCOMPARE(portrait->property("count").toInt(), 0);
    QCOMPARE(landscape->property("count").toInt(), 1);
}

int main(int argc, char** argv)
{
    initStandInResources();
    return BelvoSceneTest::runSceneTest(
        argc, argv, [] { return std::make_unique<tst_CoworkingPages1D>(); },
        {{QUrl(QStringLiteral("qrc:/Classic/Common/Interface1D/Duvovodaz/Coworking/NewMeeting/Bar.qml")),
          QUrl(QStringLiteral("qrc:/coworkingpages1d/BookingBarStandIn.qml"))},
         {QUrl(QStringLiteral("qrc:/Classic/Common/Interface1D/Duvovodaz/Coworking/SearchingRooms/Bar.qml")),
          QUrl(QStringLiteral("qrc:/coworkingpages1d/RoomSearchStandIn.qml"))}});
}

#include "tst_coworkingpages1d.moc"
