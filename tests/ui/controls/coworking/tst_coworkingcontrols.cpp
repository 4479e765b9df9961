// The meeting rooms' and workplaces' scene controls. The booking in progress and the status
// colours as functions of (bookings, now); then on a real scene in the program's engine host over
// the real bookable resources of a small project on the recording session manager, their
// calendars filled through the handler interface the mail manager fills them through: the rows,
// the surface, the fading by the coworking bar's state, the looks, and what repaints them.
#include "ui/controls/lighting/support/LightItems.h"
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"

#include "entities/meeting/BookingJson.h"
#include "entities/meeting/MeetingFixture.h"
#include "support/EwsStandIn.h"
#include "support/TestCa.h"
#include "support/TrustedCa.h"
#include "support/RecordingNavoManager.h"
#include "support/MessageCapture.h"
#include "support/Shots.h"

#include "app/json/JsonEnum.h"
#include "app/values/StoreType.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/DuvovodazObject.h"
#include "entities/meeting/MeetingEntities.h"
#include "entities/hardware/live/EwsResourceObject.h"
#include "entities/meeting/booking/CoworkingEvent.h"
#include "entities/meeting/booking/CoworkingMember.h"
#include "entities/meeting/ews/EwsHostObject.h"
#include "entities/meeting/rooms/CoworkingResObject.h"
#include "model/Enginery.h"
#include "ui/controls/coworking/CoworkingControls.h"
#include "ui/controls/coworking/CoworkingLooks.h"
#include "ui/controls/coworking/MeetingRoomControl.h"
#include "ui/controls/coworking/WorkplaceControl.h"
#include "ui/controls/lighting/LightLooks.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodLabelsArea.h"
#include "ui/scene/labels/DadodLabel.h"
#include "ui/controls/coworking/labels/CoworkingLabelControl.h"
#include "ui/scene/labels/LabelsFactory.h"
#include "ui/shell/groups/EngineryGroup.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/OwnedBar.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QBuffer>
#include <QImage>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QUuid>
#include <QtMath>
#include <QtTest>

#include <tuple>

#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
namespace Entities = Vesk::Orvel::Logic::Entities;
namespace Zir = Vesk::Orvel::Zir;
using Vesk::Orvel::GetCoreOptions;
using State = Vesk::Orvel::Engine::DuvovodazState;
using ColourOf = QColor Vesk::Orvel::Logic::CoworkingDuvovodazColors::*;
using namespace BelvoSceneTest;
using MeetingTest::answer;
using MeetingTest::meeting;

Q_DECLARE_METATYPE(ColourOf)

namespace {

constexpr int kProjectId = 4111;
constexpr int kLocation = 1;
constexpr int kCoworking = 70;
constexpr int kRoom = 1;
constexpr int kDesk = 2;
const QVector<int> kResources{kRoom, kDesk};

QDateTime on(int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2026, 5, 4), QTime(hour, minute, second), Qt::UTC);
}

// A booking as a resource's list holds it, from the room's own calendar.
struct Booking
{
    int from;  // minutes after 10:00
    int to;
    bool cancelled = false;
};

Entities::CoworkingEvent* makeEvent(QObject* parent, const QString& uid, const Booking& b)
{
    auto* event = new Entities::CoworkingEvent(uid, parent);
    Vesk::Orvel::Logic::Entities::CoworkingEventData data;
    data.start = on(10).addSecs(b.from * 60);
    data.end = on(10).addSecs(b.to * 60);
    data.isCancelled = b.cancelled;
    data.legacyFreeBusyStatus = QStringLiteral("Busy");
    event->setRecord(Entities::ResourceCalendar, data);
    return event;
}

// The scripted mail server's account and directory: two people, one with a photo, among a room
// and a list whose names match the same query.
const QString kEwsLogin = QStringLiteral("CORP\\desk");
const QString kEwsPassword = QStringLiteral("pw-desk-6c21e0");
const QString kEwsMailbox = QStringLiteral("desk@corp.example");
const QString kAnn = QStringLiteral("ann.lind@corp.example");
const QString kAnna = QStringLiteral("anna.berg@corp.example");
// Ann's photo, a picture the rows can show.
QByteArray annPhoto()
{
    QImage face(8, 8, QImage::Format_RGB32);
    face.fill(QColor("#c08040"));
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    face.save(&out, "PNG");
    return png;
}

// A meeting room outside the project whose one mailbox belongs to a web-services mail manager
// on the scripted server: the directory search and the photos go there.
struct MailRoom
{
    MailRoom(const QUrl& url, Vesk::Orvel::Synchronizer::INavoManager* session)
    {
        managerRecord = MeetingTest::managerRecord(
            QJsonObject{{"url", url.toString()}, {"login", kEwsLogin},   {"password", kEwsPassword},
                        {"domain", "corp.example"}, {"pollRate", 30000}, {"daysToPasswordExpirationWarning", 0}});
        mailboxRecord = MeetingTest::providerRecord(91, "EwsRoom", QUuid::createUuid(), QJsonObject{{"alias", "Aurora"}});
        mailbox = QSharedPointer<Entities::EwsResourceObject>::create(mailboxRecord.get(), session);
        Entities::ManagerShell::Providers providers{mailbox};
        manager = QSharedPointer<Entities::EwsHostObject>::create(managerRecord.get(), providers, session, *GetCoreOptions());
        manager->setController(&alerts);
        mailbox->setZirParent(manager);
        record = std::make_unique<Zir::Enginery>();
        record->fill(QJsonObject{{"id", 92}, {"key", QUuid::createUuid().toString()}, {"name", "Aurora"}, {"type", "MeetingRoom"}});
        room = std::make_unique<Entities::CoworkingResObject>(record.get(), Entities::EngineryShell::Providers{mailbox}, session);
        room->invalidateAccessRights(false);
    }
    ~MailRoom()
    {
        room.reset();
        mailbox->setZirParent({});
    }

    MeetingTest::CountingController alerts;
    std::unique_ptr<Zir::Manager> managerRecord;
    std::unique_ptr<Zir::Provider> mailboxRecord;
    QSharedPointer<Entities::EwsResourceObject> mailbox;
    QSharedPointer<Entities::EwsHostObject> manager;
    std::unique_ptr<Zir::Enginery> record;
    std::unique_ptr<Entities::CoworkingResObject> room;
};

// The table's rows, in their order.
QList<QQuickItem*> rowsOf(QQuickItem* table)
{
    QList<QQuickItem*> out;
    QQuickItem* column = LightTestSupport::child(table, "rows");
    if (!column)
        return out;
    for (QQuickItem* item : column->childItems())
        if (item->objectName() == QLatin1String("row"))
            out << item;
    return out;
}

} // namespace

Q_DECLARE_METATYPE(QVector<Booking>)

class tst_CoworkingControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void currentBooking_data();
    void currentBooking();
    void statusColours_data();
    void statusColours();

    void madeForTheirRows();
    void fadingOnTheScene_data();
    void fadingOnTheScene();
    void looksOnTheScene_data();
    void looksOnTheScene();
    void invalidLook_data();
    void invalidLook();
    void repaintsWhileAwakeOnly_data();
    void repaintsWhileAwakeOnly();
    void tapOpensTheBookingBarWhenValid();

    void sideBarSizes();
    void sideBarIconOpensTheTable();

    void tableRows();
    void tableTimes_data();
    void tableTimes();
    void tableWithoutCoworking();
    void tableEquipment_data();
    void tableEquipment();
    void tableNavigates();

    void barFace();
    void barWithoutObject();
    void dialSectors_data();
    void dialSectors();
    void firstFreeMinute_data();
    void firstFreeMinute();
    void selectionByRingAndCells();
    void occupyProposes_data();
    void occupyProposes();
    void applyRules_data();
    void applyRules();
    void changeMovesOnlyTheEnd();
    void newBookingAsksForAttendees();
    void freeAndChangeNeedEditor_data();
    void freeAndChangeNeedEditor();
    void freeConfirmedReleases();
    void roundingTimer();
    void busyCoverTakesInput();
    void barClosesWhenInvalid();
    void barClosesWhenItsObjectGoes();
    void infoBarFollowsTheBooking();
    void peopleSearch_data();
    void peopleSearch();
    void attendeeFromTheSearch_data();
    void attendeeFromTheSearch();
    void typedTextShows_data();
    void typedTextShows();
    void sceneLabelDial();
    void sceneLabelFollowsValidity();
    void dialRefreshKeepsItsBands();
    void fadeBehindTheHand();

    // -- the 1D booking bar, room search and door screen --
    void bar1DNewBooking_data();
    void bar1DNewBooking();
    void bar1DStartChoiceKept();
    void bar1DWithBooking_data();
    void bar1DWithBooking();
    void bar1DMembers();
    void bar1DClosesWhileInvalid();
    void bar1DBusyCover();
    void search1DRows_data();
    void search1DRows();
    void search1DOpensTheBooking();
    void doorScreenOverTheRoom_data();
    void doorScreenOverTheRoom();

private:
    E::DadodControl* control(int devId) const { return m_scene->findControl(devId); }
    Entities::CoworkingResObject* resource(int devId) const
    {
        return qobject_cast<Entities::CoworkingResObject*>(m_project.registry()->getEnginery(devId).data());
    }
    State* coworkingBar() const { return rootUI()->subgStates()[size_t(Zir::DuvovodazType::Coworking)]; }
    Entities::DuvovodazObject* coworking() const { return m_project.registry()->getDuvovodaz(kCoworking).data(); }
    void showSideBar(State::Enum state);
    // The coworking table over the given project (null for none), closed with the case.
    QQuickItem* openTable(QObject* project);
    // The booking pages' clock at t; an invalid t gives back the local one.
    void setClock(const QDateTime& t);
    QString cellText(QQuickItem* table, int row, const char* cell) const;
    // The booking bar of the room (or of `on`) over the given bookings (its resource calendar),
    // opened; closed with the next case.
    QQuickItem* openBookingBar(const QJsonArray& items, Entities::CoworkingResObject* on = nullptr);
    QQuickItem* bookingBarPart(const char* name) const { return LightTestSupport::child(m_bar.data(), name); }
    QObject* segmentEditor() const { return m_bar->property("segment").value<QObject*>(); }
    QObject* dial() const { return m_bar->property("view").value<QObject*>(); }
    // The people search over the mail room, opened on `parent` (the window when null) as the
    // attendees bar opens it, or the given one; its query typed and searched.
    QQuickItem* searchPeople(QQuickItem* parent, QObject* search = nullptr);
    // The search's rows, laid out.
    QQuickItem* resultRow(QQuickItem* search, int row) const;
    // A click on the search's dimmed cover beside its page.
    void clickOutside(QQuickItem* search);
    // A click in the middle of an item, through the window.
    static void click(QQuickItem* item);
    void closeBars();
    QString langpack(const char* key) const
    {
        return host()->rootContext()->contextProperty("Langpack").value<QObject*>()->property(key).toString();
    }

    // A 1D document of the coworking folder over the window, made with the given properties.
    QQuickItem* open1D(const QString& path, const QVariantMap& properties);

    SceneProject m_project;
    std::unique_ptr<E::Dadod> m_scene;
    std::unique_ptr<E::EngineryGroup> m_sideBar;
    std::unique_ptr<QObject> m_clock;
    std::unique_ptr<BelvoTest::TrustedCa> m_trust;
    std::unique_ptr<BelvoTest::EwsStandIn> m_ews;
    std::unique_ptr<MailRoom> m_mailRoom;
    // Hands the mail room's search through to the page and keeps every persona it returned.
    std::unique_ptr<QObject> m_people;
    QPointer<QQuickItem> m_table;
    QPointer<QQuickItem> m_bar;
};

void tst_CoworkingControls::initTestCase()
{
    C::registerCoworkingControls();
    QVERIFY(mainWindow());
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    QVERIFY(LightTestSupport::installConversions(host()->rootContext()));
    QMetaObject::invokeMethod(host()->rootContext()->contextProperty("ui").value<QObject*>(), "calculate",
                              Q_ARG(int, mainWindow()->width()), Q_ARG(int, mainWindow()->height()));

    auto& records = m_project.records();
    records.enginery(kRoom, "MeetingRoom").enginery(kDesk, "Workplace");
    records.subsystem(kCoworking, "Coworking", kLocation, {kRoom, kDesk});
    QJsonArray surfaces;
    QJsonArray labels;
    QJsonArray placedDevices;
    for (int dev : kResources) {
        const float x = float(dev) * 80.0f - 120.0f;
        surfaces.append(enginerySurface(dev, 'S', {boxSubsurface({x, -20, 0}, {x + 60, 20, 2})}));
        labels.append(label(dev, {x + 30, 0, 2}));
        placedDevices.append(device(dev));
    }
    m_project.model(model(10, {construction("#808080", {boxSubsurface({-300, -100, -20}, {300, 100, 0})})}, {},
                          surfaces, labels));
    m_project.location(location(kLocation, "Office", {view("front", {0, -800, 400}, {0, 0, 0}, {placed(10)})},
                                {locationModel(10, {}, placedDevices)}));
    m_project.classes([](L::Entities::EntityFactory& factory) {
        L::Entities::EntityFactory simulated(L::Entities::FactorySide::Simulated);
        L::Entities::registerMeetingEntities(factory, simulated);
    });
    m_project.build();
    for (int dev : kResources) {
        QVERIFY2(resource(dev), qPrintable(QString::number(dev)));
        resource(dev)->invalidateAccessRights(false);
    }
    QVERIFY(coworking());
    coworking()->invalidateAccessRights(false);
    QVERIFY(showInSession(m_project, kProjectId));

    host()->setContextProperty(QStringLiteral("dynBarsContainer"), QVariant::fromValue<QObject*>(rootUI()));
    m_scene = createScene();
    QVERIFY(m_scene);
    host()->setContextProperty(QStringLiteral("dadod"), QVariant::fromValue<QObject*>(m_scene.get()));
    m_scene->setProject(m_project.project());
    QVERIFY(QTest::qWaitFor([&] { return m_scene->models().size() == 1 && !m_scene->animated(); }, 10000));
    for (int dev : kResources)
        QVERIFY2(control(dev), qPrintable(QString::number(dev)));

    m_trust = std::make_unique<BelvoTest::TrustedCa>(BelvoTest::TestCa::shared());
    m_ews = std::make_unique<BelvoTest::EwsStandIn>(BelvoTest::TestCa::shared());
    m_ews->addAccount(kEwsLogin, kEwsPassword, kEwsMailbox);
    m_ews->addPerson(QStringLiteral("ann-room@corp.example"), QStringLiteral("Annex"), {}, {}, QStringLiteral("Room"));
    m_ews->addPerson(kAnn, QStringLiteral("Ann Lind"), annPhoto(), QStringLiteral("image/png"));
    m_ews->addPerson(kAnna, QStringLiteral("Anna Berg"));
    m_ews->addPerson(QStringLiteral("annual@corp.example"), QStringLiteral("Annual review"), {}, {},
                     QStringLiteral("DistributionList"));
    m_mailRoom = std::make_unique<MailRoom>(m_ews->url(), m_project.manager());
    {
        QQmlComponent component(host());
        component.setData("import QtQml 2.15\n"
                          "QtObject {\n"
                          "    id: people\n"
                          "    property QtObject room: null\n"
                          "    readonly property bool busy: room ? room.busy : false\n"
                          "    property var found: []\n"
                          "    function findPeople(text) { found = room.findPeople(text); return found }\n"
                          "    function makeMember(name, email) { return room.makeMember(name, email) }\n"
                          // As the attendees bar makes it, so that it may destroy itself.
                          "    function openSearch(parent) {\n"
                          "        var component = Qt.createComponent(\"qrc:/Classic/Duvovodaz/Coworking/FindPeopleControl.qml\")\n"
                          "        return component.createObject(parent, {\"cwObject\": people})\n"
                          "    }\n"
                          "}\n",
                          QUrl(QStringLiteral("qrc:/coworkingtest/People.qml")));
        m_people.reset(component.create());
        QVERIFY2(m_people, qPrintable(component.errorString()));
        m_people->setProperty("room", QVariant::fromValue<QObject*>(m_mailRoom->room.get()));
    }

    m_sideBar = createSideBar(Zir::DuvovodazType::Coworking);
    QVERIFY(m_sideBar);
    QCOMPARE(m_sideBar->objectName(), QStringLiteral("CoworkingSideBar"));
}

void tst_CoworkingControls::cleanupTestCase()
{
    setClock({});
    m_clock.reset();
    m_people.reset();
    m_mailRoom.reset();
    m_ews.reset();
    m_trust.reset();
    m_sideBar.reset();
    m_scene.reset();
    flushDeletions();
}

// Each case starts from empty, valid calendars.
void tst_CoworkingControls::init()
{
    if (!m_scene)
        return;
    closeBars();
    setClock({});
    for (int dev : kResources)
        resource(dev)->fillData(true, {}, {}, {});
}

// Both bounds count; a cancelled booking gives way to the next that encloses now; list order
// decides between two that do.
void tst_CoworkingControls::currentBooking_data()
{
    QTest::addColumn<QVector<Booking>>("bookings");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("current");  // index into bookings, -1 for none
    const QVector<Booking> hour{{0, 60}};
    QTest::newRow("none") << QVector<Booking>{} << on(10) << -1;
    QTest::newRow("before the start") << hour << on(9, 59, 59) << -1;
    QTest::newRow("at the start") << hour << on(10) << 0;
    QTest::newRow("inside") << hour << on(10, 30) << 0;
    QTest::newRow("at the end") << hour << on(11) << 0;
    QTest::newRow("a second after") << hour << on(11, 0, 1) << -1;
    QTest::newRow("a millisecond after") << hour << on(11).addMSecs(1) << -1;
    QTest::newRow("cancelled, none behind") << QVector<Booking>{{0, 60, true}} << on(10, 30) << -1;
    QTest::newRow("cancelled, overlapping behind") << QVector<Booking>{{0, 60, true}, {15, 45}} << on(10, 30) << 1;
    QTest::newRow("first of two") << QVector<Booking>{{0, 60}, {15, 45}} << on(10, 30) << 0;
    QTest::newRow("past one, then current") << QVector<Booking>{{-60, -10}, {0, 60}} << on(10, 30) << 1;
}

void tst_CoworkingControls::currentBooking()
{
    QFETCH(QVector<Booking>, bookings);
    QFETCH(QDateTime, now);
    QFETCH(int, current);
    QObject owner;
    QList<Entities::CoworkingEvent*> events;
    for (int i = 0; i < bookings.size(); ++i)
        events << makeEvent(&owner, QString::number(i), bookings.at(i));
    QCOMPARE(C::CoworkingLooks::currentBooking(events, now), current < 0 ? nullptr : events.at(current));
}

// The status texts the calendars write, through the program's key lookup; a text that is no key
// takes the unknown colour and the critical line.
void tst_CoworkingControls::statusColours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<ColourOf>("colour");
    using Cw = L::CoworkingDuvovodazColors;
    QTest::newRow("Free") << "Free" << &Cw::meetingRoomFree;
    QTest::newRow("Tentative") << "Tentative" << &Cw::meetingRoomTentative;
    QTest::newRow("Busy") << "Busy" << &Cw::meetingRoomBusy;
    QTest::newRow("OOF") << "OOF" << &Cw::meetingRoomBusy;
    QTest::newRow("WorkingElsewhere") << "WorkingElsewhere" << &Cw::meetingRoomBusy;
    QTest::newRow("NoData") << "NoData" << &Cw::meetingRoomNoData;
    QTest::newRow("Unknown") << "Unknown" << &Cw::meetingRoomUnknown;
    QTest::newRow("lower case") << "busy" << &Cw::meetingRoomUnknown;
}

void tst_CoworkingControls::statusColours()
{
    QFETCH(QString, text);
    QFETCH(ColourOf, colour);
    const L::Skin* skin = E::skinSettings();
    QVERIFY(skin);
    const bool key = colour != &L::CoworkingDuvovodazColors::meetingRoomUnknown;
    if (!key)
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("unknown key %1 of .*FreeBusyStatus").arg(text)));
    const int status = Vesk::Orvel::strToEnum<C::FreeBusyStatus::Enum>(text);
    QCOMPARE(status < 0, !key);
    QCOMPARE(C::CoworkingLooks::statusFill(status, skin->coworking()), skin->coworking().*colour);
    // The colours are told apart, so a wrong row would show.
    QVERIFY(skin->coworking().meetingRoomFree != skin->coworking().meetingRoomBusy);
}

// Each row makes its class; the 'S' surface is drawn and tapped and drawn without light.
void tst_CoworkingControls::madeForTheirRows()
{
    QVERIFY(qobject_cast<C::MeetingRoomControl*>(control(kRoom)));
    QVERIFY(qobject_cast<C::WorkplaceControl*>(control(kDesk)));
    for (int dev : kResources) {
        E::DadodControl* c = control(dev);
        QCOMPARE(c->entity(), resource(dev));
        const E::DadodSurface* s = c->surface('S');
        QVERIFY(s);
        QVERIFY(!s->useLight);
        const int index = int(s - c->surfaces().data());
        QCOMPARE(c->renderSurfaceInds(), std::vector<int>{index});
        QCOMPARE(c->clickSurfaceInds(), std::vector<int>{index});
    }
}

// Seen at full page only, on the scene's layer of the coworking group.
void tst_CoworkingControls::fadingOnTheScene_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<float>("opacity");
    QTest::newRow("collapsed") << int(State::COLLAPSED) << 0.0f;
    QTest::newRow("full page") << int(State::MONOPOLY) << 1.0f;
    QTest::newRow("expanded") << int(State::EXPANDED) << 0.0f;
    QTest::newRow("full page again") << int(State::MONOPOLY) << 1.0f;
}

void tst_CoworkingControls::fadingOnTheScene()
{
    QFETCH(int, state);
    QFETCH(float, opacity);
    coworkingBar()->setState(State::Enum(state));
    for (int dev : kResources) {
        QTRY_COMPARE(control(dev)->subjOpacity(), opacity);
        control(dev)->subgChanged();
        QCOMPARE(control(dev)->subjOpacity(), opacity);
    }
}

// The booking in progress now, from the room's own calendar, paints fill and edge alike; the
// resource's list and the clock are the real ones, so the bookings lie around the real now.
void tst_CoworkingControls::looksOnTheScene_data()
{
    QTest::addColumn<QJsonArray>("items");
    QTest::addColumn<ColourOf>("colour");
    QTest::addColumn<bool>("critical");
    using Cw = L::CoworkingDuvovodazColors;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto around = [&](const QString& uid, const QString& status, bool cancelled = false) {
        return meeting(uid, now.addSecs(-1800), now.addSecs(1800),
                       {{"LegacyFreeBusyStatus", status}, {"IsCancelled", cancelled}});
    };
    QTest::newRow("no bookings") << QJsonArray{} << &Cw::meetingRoomFree << false;
    QTest::newRow("only past and future")
        << QJsonArray{meeting("p", now.addSecs(-7200), now.addSecs(-3600)),
                      meeting("f", now.addSecs(3600), now.addSecs(7200))}
        << &Cw::meetingRoomFree << false;
    QTest::newRow("Free") << QJsonArray{around("a", "Free")} << &Cw::meetingRoomFree << false;
    QTest::newRow("Tentative") << QJsonArray{around("a", "Tentative")} << &Cw::meetingRoomTentative << false;
    QTest::newRow("Busy") << QJsonArray{around("a", "Busy")} << &Cw::meetingRoomBusy << false;
    QTest::newRow("OOF") << QJsonArray{around("a", "OOF")} << &Cw::meetingRoomBusy << false;
    QTest::newRow("NoData") << QJsonArray{around("a", "NoData")} << &Cw::meetingRoomNoData << false;
    QTest::newRow("no key") << QJsonArray{around("a", "Unknown")} << &Cw::meetingRoomUnknown << true;
    QTest::newRow("cancelled gives way")
        << QJsonArray{around("a", "Busy", true), around("b", "Tentative")} << &Cw::meetingRoomTentative << false;
}

void tst_CoworkingControls::looksOnTheScene()
{
    QFETCH(QJsonArray, items);
    QFETCH(ColourOf, colour);
    QFETCH(bool, critical);
    const QColor expected = E::skinSettings()->coworking().*colour;
    for (int dev : kResources) {
        resource(dev)->fillData(true, {}, answer(items), {});
        QVERIFY(control(dev)->valid());
        // The scene's repaint step may have run already; a repaint of its own logs once more.
        if (critical)
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("unknown key Unknown of")));
        QMetaObject::invokeMethod(control(dev), "repaint_Editor");
        const E::DadodSurface* s = control(dev)->surface('S');
        QCOMPARE(s->fillColor, expected);
        QCOMPARE(s->edgeColor, expected);
        QVERIFY(!s->useLight);
        // No unknown status left for the scene's own repaints to log.
        resource(dev)->fillData(true, {}, {}, {});
    }
}

// Without calendar data: the invisible fill under the invalid edge at the blink clock's alpha,
// at the dimming lights' border width; the bookings are not looked at.
void tst_CoworkingControls::invalidLook_data()
{
    QTest::addColumn<qint64>("t");
    for (qint64 t : {qint64(0), qint64(750), qint64(1499), qint64(1500), qint64(2250)})
        QTest::addRow("at %lld", t) << t;
}

void tst_CoworkingControls::invalidLook()
{
    QFETCH(qint64, t);
    const L::Skin* skin = E::skinSettings();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const qint64 saved = E::blinkTimer;
    for (int dev : kResources) {
        resource(dev)->fillData(false, {}, answer({meeting("a", now.addSecs(-60), now.addSecs(60))}), {});
        QVERIFY(!control(dev)->valid());
        E::blinkTimer = t;
        QMetaObject::invokeMethod(control(dev), "repaint_Editor");
        E::blinkTimer = saved;
        const E::DadodSurface* s = control(dev)->surface('S');
        QCOMPARE(s->fillColor, skin->lighting().dimmingLightInvisible);
        QCOMPARE(s->edgeColor.rgb(), skin->lighting().lightInvalid.rgb());
        QVERIFY2(qAbs(s->edgeColor.alphaF() - double(t % 1500) / 1500.0) < 1e-4,
                 qPrintable(QString::number(s->edgeColor.alphaF())));
        QCOMPARE(s->edgeThickness, float(skin->lighting().dimmingLightBorderThickness));
    }
}

// New bookings, a poll and a change of validity each ask for a repaint while awake; asleep,
// none does.
void tst_CoworkingControls::repaintsWhileAwakeOnly_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("eventsChanged") << 0;
    QTest::newRow("tickChanged") << 1;
    QTest::newRow("validChanged") << 2;
}

void tst_CoworkingControls::repaintsWhileAwakeOnly()
{
    QFETCH(int, signal);
    const char* names[] = {"eventsChanged", "tickChanged", "validChanged"};
    for (int dev : kResources) {
        E::DadodControl* c = control(dev);
        Entities::CoworkingResObject* r = resource(dev);
        const auto emitIt = [&] {
            if (signal == 2)
                Q_EMIT r->validChanged(r);
            else
                QMetaObject::invokeMethod(r, names[signal]);
        };
        c->clearChanged();
        QVERIFY(!c->changed());
        emitIt();
        QVERIFY2(c->changed(), names[signal]);
        c->Sleep();
        emitIt();
        QVERIFY2(!c->changed(), names[signal]);
        c->Awake();
        QVERIFY(c->changed());
    }
}

void tst_CoworkingControls::showSideBar(State::Enum state)
{
    if (rootUI()->project() != m_project.project())
        rootUI()->setProject(m_project.project(), kLocation);
    coworkingBar()->setState(state);
    QTRY_VERIFY(!m_sideBar->property("animating").toBool() && m_sideBar->isVisible());
    QTRY_VERIFY(BelvoShellTest::laidOut(m_sideBar.get()));
}

// A tap on a resource without calendar data opens nothing; on a valid one it opens the resource's
// booking bar.
void tst_CoworkingControls::tapOpensTheBookingBarWhenValid()
{
    for (int dev : kResources) {
        resource(dev)->fillData(false, {}, {}, {});
        control(dev)->OnClick('S');
        QVERIFY(!LightTestSupport::child(mainWindow()->contentItem(), "bookingBar"));
        resource(dev)->fillData(true, {}, {}, {});
        control(dev)->OnClick('S');
        QPointer<QQuickItem> bar = LightTestSupport::child(mainWindow()->contentItem(), "bookingBar");
        QVERIFY2(bar, qPrintable(rootUI()->creationError()));
        QCOMPARE(bar->property("object").value<QObject*>(), static_cast<QObject*>(resource(dev)));
        QTRY_VERIFY(bar->isVisible());
        QMetaObject::invokeMethod(bar, "close");
        QTRY_VERIFY(!bar);
    }
}

// Expanded 3c + 2i wide, full page 4c + 3i; the icon 2c + i at the left edge in the coworking
// colour.
void tst_CoworkingControls::sideBarSizes()
{
    QObject* ui = host()->rootContext()->contextProperty("ui").value<QObject*>();
    const double c = ui->property("c").toDouble();
    const double i = ui->property("i").toDouble();
    showSideBar(State::EXPANDED);
    QTRY_COMPARE(m_sideBar->width(), 3 * c + 2 * i);
    showSideBar(State::MONOPOLY);
    QTRY_COMPARE(m_sideBar->width(), 4 * c + 3 * i);
    QQuickItem* icon = LightTestSupport::child(m_sideBar.get(), "icon");
    QVERIFY(icon);
    QCOMPARE(icon->width(), 2 * c + i);
    const QString source = icon->property("source").toString();
    QVERIFY2(source.startsWith(QStringLiteral("image://orvel/Classic/Images/Duvovodaz/Coworking/coworking.svg?")), qPrintable(source));
    QVERIFY2(source.endsWith(E::skinSettings()->coworking().main.name(QColor::HexArgb))
                 || source.endsWith(E::skinSettings()->coworking().main.name()),
             qPrintable(source));
}

// A click on the icon opens the coworking table. (The shell keeps a side bar's content disabled
// without the Editor right.)
void tst_CoworkingControls::sideBarIconOpensTheTable()
{
    host()->setContextProperty(QStringLiteral("currentProject"), QVariant::fromValue<QObject*>(m_project.project()));
    showSideBar(State::MONOPOLY);
    QQuickItem* area = LightTestSupport::child(m_sideBar.get(), "iconArea");
    QVERIFY(area);
    QCOMPARE(m_sideBar->property("ac").toInt(), int(Vesk::Orvel::Auth::AccessRights::Editor));
    QVERIFY(area->isEnabled());
    QVERIFY(!LightTestSupport::child(mainWindow()->contentItem(), "coworkingTable"));
    const QPointF centre = area->mapToScene(QPointF(area->width() / 2, area->height() / 2));
    QTest::mouseClick(mainWindow(), Qt::LeftButton, {}, centre.toPoint());
    QPointer<QQuickItem> table;
    QTRY_VERIFY((table = LightTestSupport::child(mainWindow()->contentItem(), "coworkingTable")));
    QTRY_VERIFY(table->isVisible());
    QCOMPARE(table->property("cwObject").value<QObject*>(), static_cast<QObject*>(coworking()));
    QMetaObject::invokeMethod(table, "close");
    QTRY_VERIFY(!table);
}

QQuickItem* tst_CoworkingControls::openTable(QObject* project)
{
    if (m_table)
        QMetaObject::invokeMethod(m_table, "close");
    if (!QTest::qWaitFor([&] { return !m_table; }, 5000))
        return nullptr;
    host()->setContextProperty(QStringLiteral("currentProject"), QVariant::fromValue(project));
    m_table = rootUI()->createBar(QStringLiteral("Classic/Duvovodaz/Coworking/CoworkingsTable/Bar"), {});
    if (!m_table)
        qWarning().noquote() << rootUI()->creationError();
    return m_table;
}

void tst_CoworkingControls::setClock(const QDateTime& t)
{
    if (!m_clock) {
        QQmlComponent component(host());
        component.setData("import QtQml 2.15\n"
                          "import \"qrc:/Classic/Duvovodaz/Coworking/cwUtils.js\" as CwUtils\n"
                          "QtObject { function set(ms) { CwUtils.setClock(ms < 0 ? null : function() { return new Date(ms) }) } }\n",
                          QUrl(QStringLiteral("qrc:/coworkingtest/Clock.qml")));
        m_clock.reset(component.create());
        QVERIFY2(m_clock, qPrintable(component.errorString()));
    }
    QMetaObject::invokeMethod(m_clock.get(), "set", Q_ARG(QVariant, t.isValid() ? double(t.toMSecsSinceEpoch()) : -1.0));
}

QString tst_CoworkingControls::cellText(QQuickItem* table, int row, const char* cell) const
{
    const QList<QQuickItem*> rows = rowsOf(table);
    if (row >= rows.size())
        return QStringLiteral("<no row %1>").arg(row);
    QQuickItem* item = LightTestSupport::child(rows.at(row), cell);
    return item ? item->property("text").toString() : QStringLiteral("<no cell>");
}

// One row per meeting room of the first coworking subsystem, workplaces left out; the times
// wait for the first tick, which runs only with rows.
void tst_CoworkingControls::tableRows()
{
    QQuickItem* table = openTable(m_project.project());
    QVERIFY(table);
    QCOMPARE(table->property("cwObject").value<QObject*>(), static_cast<QObject*>(coworking()));
    QCOMPARE(rowsOf(table).size(), 1);
    QCOMPARE(cellText(table, 0, "nameCell"), resource(kRoom)->name());
    QCOMPARE(cellText(table, 0, "statusCell"), QString());
    QCOMPARE(cellText(table, 0, "timeCell"), QString());
    QObject* ticker = table->property("ticker").value<QObject*>();
    QVERIFY(ticker);
    QVERIFY(ticker->property("running").toBool());
    QCOMPARE(ticker->property("interval").toInt(), 1000);
    QCOMPARE(table->property("caption").value<QObject*>()->property("text").toString(), QStringLiteral("Coworking table"));
}

// At 14:00:00: a running booking counts down to its end, a coming one to its start, none leaves
// the cell empty; hours go past a day.
void tst_CoworkingControls::tableTimes_data()
{
    QTest::addColumn<int>("fromMin");  // the booking's bounds in minutes after 14:00; none when equal
    QTest::addColumn<int>("toMin");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QString>("time");
    QTest::newRow("busy to 14:30") << -30 << 30 << true << "00:30:00";
    QTest::newRow("free before 14:30") << 30 << 60 << false << "00:30:00";
    QTest::newRow("starting now") << 0 << 60 << true << "01:00:00";
    QTest::newRow("free, nothing next") << 0 << 0 << false << "";
    QTest::newRow("free, last ended") << -60 << -30 << false << "";
    QTest::newRow("busy for 25 hours") << -1 << 25 * 60 << true << "25:00:00";
}

void tst_CoworkingControls::tableTimes()
{
    QFETCH(int, fromMin);
    QFETCH(int, toMin);
    QFETCH(bool, busy);
    QFETCH(QString, time);
    const QDateTime now(QDate(2026, 5, 4), QTime(14, 0));
    setClock(now);
    QJsonArray items;
    if (fromMin != toMin)
        items.append(meeting("t", now.addSecs(fromMin * 60), now.addSecs(toMin * 60)));
    resource(kRoom)->fillData(true, {}, answer(items), {});
    QQuickItem* table = openTable(m_project.project());
    QVERIFY(table);
    QObject* ticker = table->property("ticker").value<QObject*>();
    QMetaObject::invokeMethod(ticker, "triggered");
    QCOMPARE(cellText(table, 0, "statusCell"), langpack(busy ? "barCWTableRoomBusy" : "barCWTableRoomFree"));
    QCOMPARE(cellText(table, 0, "timeCell"), time);
    setClock({});
}

// A project without a coworking subsystem, or none at all: an empty table whose clock stands.
void tst_CoworkingControls::tableWithoutCoworking()
{
    QQuickItem* table = openTable(nullptr);
    QVERIFY(table);
    QCOMPARE(table->property("cwObject").value<QObject*>(), nullptr);
    QCOMPARE(rowsOf(table).size(), 0);
    QVERIFY(!table->property("ticker").value<QObject*>()->property("running").toBool());
    QMetaObject::invokeMethod(table, "close");
}

// One mark per set flag, in the table's order whatever the flags' values; a flag without a mark
// shows nothing, and neither does a channel without valid data.
void tst_CoworkingControls::tableEquipment_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("marks");
    const int valid = int(Vesk::Orvel::StoreType::IsValid);
    QTest::newRow("smart light") << 512 << valid << QStringList{"SmartLight.svg"};
    QTest::newRow("256 has no mark") << 256 << valid << QStringList{};
    QTest::newRow("TV and audio") << (1 | 64) << valid << QStringList{"Audio.svg", "TV.svg"};
    QTest::newRow("all") << (1 | 2 | 4 | 8 | 16 | 32 | 64 | 128 | 256 | 512) << valid
                         << QStringList{"Audio.svg", "InteractivDisplay.svg", "MarkerDesk.svg", "ProjectorDesk.svg",
                                        "Projector.svg", "Screen.svg", "SmartLight.svg", "TV.svg", "WebCam.svg"};
    QTest::newRow("no data") << 512 << valid + 1 << QStringList{};
}

void tst_CoworkingControls::tableEquipment()
{
    QFETCH(int, flags);
    QFETCH(int, state);
    QFETCH(QStringList, marks);
    QQuickItem* table = openTable(m_project.project());
    QVERIFY(table);
    const QVariantMap room{{"equipment", QVariantMap{{"state", state}, {"value", flags}}}};
    QVariant out;
    QVERIFY(QMetaObject::invokeMethod(table, "marksOf", Q_RETURN_ARG(QVariant, out), Q_ARG(QVariant, room)));
    QCOMPARE(out.toStringList(), marks);
}

// Navigate opens the room's booking bar.
void tst_CoworkingControls::tableNavigates()
{
    QQuickItem* table = openTable(m_project.project());
    QVERIFY(table);
    QMetaObject::invokeMethod(table, "open");
    const QList<QQuickItem*> rows = rowsOf(table);
    QCOMPARE(rows.size(), 1);
    QQuickItem* button = LightTestSupport::child(rows.first(), "navigateButton");
    QVERIFY(button);
    QTRY_VERIFY(table->isVisible() && BelvoShellTest::laidOut(table));
    click(button);
    QTRY_VERIFY((m_bar = LightTestSupport::child(mainWindow()->contentItem(), "bookingBar")));
    QCOMPARE(m_bar->property("object").value<QObject*>(), static_cast<QObject*>(resource(kRoom)));
    QMetaObject::invokeMethod(table, "close");
}

void tst_CoworkingControls::click(QQuickItem* item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, centre.toPoint());
}

void tst_CoworkingControls::closeBars()
{
    for (const char* name : {"bookingBar", "showInfoBar", "addInfoBar", "confirmFreeBar"})
        for (E::ModalBar* bar : LightTestSupport::barsNamed(mainWindow()->contentItem(), QString::fromLatin1(name)))
            QMetaObject::invokeMethod(bar, "close");
    QTRY_VERIFY(!m_bar);
    for (const char* name : {"showInfoBar", "addInfoBar", "confirmFreeBar"})
        QTRY_VERIFY2(!LightTestSupport::child(mainWindow()->contentItem(), name), name);
}

QQuickItem* tst_CoworkingControls::openBookingBar(const QJsonArray& items, Entities::CoworkingResObject* on)
{
    closeBars();
    // This host keeps the side bar above the bars, where its full page would cover the cells.
    if (coworkingBar()->state() != State::COLLAPSED)
        showSideBar(State::COLLAPSED);
    if (!on)
        on = resource(kRoom);
    on->fillData(true, {}, answer(items), {});
    m_bar = rootUI()->createBar(QStringLiteral("Classic/Duvovodaz/Coworking/CoworkingResModalBar"),
                                {{"object", QVariant::fromValue<QObject*>(on)}});
    if (!m_bar) {
        qWarning().noquote() << rootUI()->creationError();
        return nullptr;
    }
    QMetaObject::invokeMethod(m_bar, "open");
    if (!QTest::qWaitFor([&] { return m_bar && m_bar->isVisible() && BelvoShellTest::laidOut(m_bar); }, 10000))
        return nullptr;
    return m_bar;
}

// The caption is the resource's display name; the hours of the face run from the one after the
// dial's date, the current hour half seen; the dial's date follows the resource's fills only.
void tst_CoworkingControls::barFace()
{
    QVERIFY(openBookingBar({}));
    QCOMPARE(m_bar->property("caption").value<QObject*>()->property("text").toString(), resource(kRoom)->displayName());
    QCOMPARE(m_bar->property("timeZoneInfo").toString(), QString::fromLatin1(resource(kRoom)->timeZoneWindowsId()));
    QObject* view = dial();
    view->setProperty("currentDate", QDateTime(QDate(2026, 5, 4), QTime(22, 40)));
    const QList<QQuickItem*> hours = LightTestSupport::itemsNamed(m_bar, QStringLiteral("hourText"));
    QCOMPARE(hours.size(), 12);
    QStringList texts;
    for (QQuickItem* item : hours)
        texts << item->property("text").toString();
    QCOMPARE(texts, (QStringList{"23", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    QCOMPARE(hours.last()->parentItem()->opacity(), 0.5);
    QCOMPARE(hours.first()->parentItem()->opacity(), 1.0);
    // 23 lies at 11 o'clock: up and to the left of the centre.
    QQuickItem* face = bookingBarPart("face");
    const QPointF at = hours.first()->parentItem()->position() - QPointF(face->width() / 2, face->height() / 2);
    QVERIFY2(at.x() < 0 && at.y() < 0 && qAbs(at.y()) > qAbs(at.x()), qPrintable(QStringLiteral("%1 %2").arg(at.x()).arg(at.y())));
    const QDateTime before = resource(kRoom)->currentLocalDateTime();
    Q_EMIT resource(kRoom)->tickChanged();
    QVERIFY(view->property("currentDate").toDateTime() >= before.addSecs(-1));
}

// Without an object: no caption, the zone "Undefined", no bookings, and nothing to close on.
void tst_CoworkingControls::barWithoutObject()
{
    closeBars();
    m_bar = rootUI()->createBar(QStringLiteral("Classic/Duvovodaz/Coworking/CoworkingResModalBar"), {});
    QVERIFY2(m_bar, qPrintable(rootUI()->creationError()));
    QMetaObject::invokeMethod(m_bar, "open");
    QTRY_VERIFY(m_bar->isVisible());
    QCOMPARE(m_bar->property("caption").value<QObject*>()->property("text").toString(), QString());
    QCOMPARE(m_bar->property("timeZoneInfo").toString(), QStringLiteral("Undefined"));
    QCOMPARE(bookingBarPart("timeZone")->property("text").toString(), QStringLiteral("Undefined"));
    QCOMPARE(LightTestSupport::child(m_bar.data(), "sectors")->property("count").toInt(), 0);
    QTest::qWait(50);
    QVERIFY(m_bar && m_bar->isVisible());
}

// A band per booking of the coming twelve hours, cut to them, coloured by its status, outlined
// white when selected; a cancelled one is not drawn; the disk and the status word follow the
// selected booking's status code on the 500 ms tick.
void tst_CoworkingControls::dialSectors_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("code");
    QTest::addColumn<ColourOf>("fill");
    QTest::addColumn<QString>("word");
    using Cw = L::CoworkingDuvovodazColors;
    QTest::newRow("Free") << "Free" << 0 << &Cw::barStatusFree << "free";
    QTest::newRow("Tentative") << "Tentative" << 1 << &Cw::barStatusTentative << "tentative";
    QTest::newRow("Busy") << "Busy" << 2 << &Cw::barStatusBusy << "busy";
    QTest::newRow("OOF") << "OOF" << 3 << &Cw::barStatusBusy << "busy";
    QTest::newRow("WorkingElsewhere") << "WorkingElsewhere" << 4 << &Cw::barStatusBusy << "busy";
    QTest::newRow("NoData") << "NoData" << 5 << &Cw::barStatusNoData << "no data";
    QTest::newRow("Unknown") << "Unknown" << 2147483647 << &Cw::barStatusUnknown << "unknown";
}

void tst_CoworkingControls::dialSectors()
{
    QFETCH(QString, status);
    QFETCH(int, code);
    QFETCH(ColourOf, fill);
    QFETCH(QString, word);
    const QDateTime now(QDate(2026, 5, 4), QTime(10, 0), Qt::UTC);
    setClock(now);
    QVERIFY(openBookingBar({meeting("a", now.addSecs(-1800), now.addSecs(1800), {{"LegacyFreeBusyStatus", status}}),
                            meeting("c", now.addSecs(3600), now.addSecs(7200), {{"IsCancelled", true}})}));
    QObject* view = dial();
    QQuickItem* sectors = bookingBarPart("sectors");
    QCOMPARE(sectors->property("count").toInt(), 2);
    QQuickItem* band = nullptr;
    QQuickItem* cancelled = nullptr;
    QMetaObject::invokeMethod(sectors, "itemAt", Q_RETURN_ARG(QQuickItem*, band), Q_ARG(int, 0));
    QMetaObject::invokeMethod(sectors, "itemAt", Q_RETURN_ARG(QQuickItem*, cancelled), Q_ARG(int, 1));
    QVERIFY(band->isVisible());
    QVERIFY(!cancelled->isVisible());
    const QColor expected = E::skinSettings()->coworking().*fill;
    QCOMPARE(band->property("fillColor").value<QColor>(), expected);
    QCOMPARE(band->property("strokeColor").value<QColor>(), QColor("#202020"));
    // Cut at now: from 10:00 (the hand, -90 + 300 mod 360 = 210 local... the angle of local 10:00)
    const QVariantList angles = band->property("angles").toList();
    QCOMPARE(angles.size(), 2);
    QCOMPARE(angles.at(1).toDouble(), 15.0);
    // Nothing selected: free, whatever runs now.
    QMetaObject::invokeMethod(view->property("busyTimer").value<QObject*>(), "triggered");
    QCOMPARE(view->property("busyStatus").toInt(), -1);
    QCOMPARE(view->property("currentColor").value<QColor>(), E::skinSettings()->coworking().barStatusFree);
    view->setProperty("selectedUID", "a");
    QCOMPARE(band->property("strokeColor").value<QColor>(), QColor("#FFFFFF"));
    QVERIFY(band->z() > cancelled->z());
    QMetaObject::invokeMethod(view->property("busyTimer").value<QObject*>(), "triggered");
    QCOMPARE(view->property("busyStatus").toInt(), code);
    const QColor disk = code == 0 ? E::skinSettings()->coworking().barStatusFree : expected;
    QCOMPARE(view->property("currentColor").value<QColor>(), disk);
    QCOMPARE(bookingBarPart("statusWord")->property("text").toString(), word);
    // Free and Change stand where Occupy stood once the status is above free.
    QCOMPARE(bookingBarPart("occupyButton")->isVisible(), code <= 0);
    QCOMPARE(bookingBarPart("actions")->isVisible(), code > 0);
}

// A refresh handing over as many bookings, other ones, keeps the dial's bands, each showing its
// new booking: here a cancelled one first, then a confirmed one.
void tst_CoworkingControls::dialRefreshKeepsItsBands()
{
    const QDateTime now(QDate(2026, 5, 4), QTime(10, 0), Qt::UTC);
    setClock(now);
    QVERIFY(openBookingBar({meeting("a", now.addSecs(-1800), now.addSecs(1800)),
                            meeting("c", now.addSecs(3600), now.addSecs(7200), {{"IsCancelled", true}})}));
    QQuickItem* sectors = bookingBarPart("sectors");
    QPointer<QQuickItem> first;
    QPointer<QQuickItem> second;
    const auto bands = [&] {
        QQuickItem* a = nullptr;
        QQuickItem* b = nullptr;
        QMetaObject::invokeMethod(sectors, "itemAt", Q_RETURN_ARG(QQuickItem*, a), Q_ARG(int, 0));
        QMetaObject::invokeMethod(sectors, "itemAt", Q_RETURN_ARG(QQuickItem*, b), Q_ARG(int, 1));
        first = a;
        second = b;
    };
    bands();
    QVERIFY(first && second);
    QVERIFY(first->isVisible() && !second->isVisible());
    QCOMPARE(first->property("angles").toList().value(1).toDouble(), 15.0);
    const QPointer<QQuickItem> keptFirst = first;
    const QPointer<QQuickItem> keptSecond = second;
    resource(kRoom)->fillData(true, {}, answer({meeting("b", now.addSecs(600), now.addSecs(4200), {{"IsCancelled", true}}),
                                                meeting("d", now.addSecs(3600), now.addSecs(7200))}), {});
    // Bands made again would have gone by now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(keptFirst && keptSecond);
    bands();
    QCOMPARE(first.data(), keptFirst.data());
    QCOMPARE(second.data(), keptSecond.data());
    QVERIFY(!first->isVisible() && second->isVisible());
    QCOMPARE(second->property("angles").toList().value(1).toDouble(), 30.0);
    QCOMPARE(first->property("angles").toList().value(1).toDouble(), 30.0);
    // One booking fewer: the bands are made again, one of them.
    resource(kRoom)->fillData(true, {}, answer({meeting("c", now.addSecs(3600), now.addSecs(7200))}), {});
    QCOMPARE(sectors->property("count").toInt(), 1);
}

// With nothing selected the centre shows the first minute no booking holds: a booking's end is
// free, back-to-back bookings are passed over, a cancelled one blocks nothing.
void tst_CoworkingControls::firstFreeMinute_data()
{
    QTest::addColumn<QJsonArray>("items");
    QTest::addColumn<QDateTime>("free");
    const QDateTime now(QDate(2026, 5, 4), QTime(10, 0, 30), Qt::UTC);
    const QDateTime ten(QDate(2026, 5, 4), QTime(10, 0), Qt::UTC);
    QTest::newRow("nothing") << QJsonArray{} << ten;
    QTest::newRow("to 11:00") << QJsonArray{meeting("a", ten.addSecs(-3600), ten.addSecs(3600))} << ten.addSecs(3600);
    QTest::newRow("back to back")
        << QJsonArray{meeting("a", ten.addSecs(-600), ten.addSecs(3600)), meeting("b", ten.addSecs(3600), ten.addSecs(7200))}
        << ten.addSecs(7200);
    QTest::newRow("cancelled") << QJsonArray{meeting("a", ten.addSecs(-600), ten.addSecs(3600), {{"IsCancelled", true}})}
                               << ten;
    Q_UNUSED(now)
}

void tst_CoworkingControls::firstFreeMinute()
{
    QFETCH(QJsonArray, items);
    QFETCH(QDateTime, free);
    setClock(QDateTime(QDate(2026, 5, 4), QTime(10, 0, 30), Qt::UTC));
    QVERIFY(openBookingBar(items));
    QCOMPARE(bookingBarPart("centreTime")->property("text").toString(),
             langpack("engineryCoworkingResFreeFrom").arg(free.toLocalTime().toString(QStringLiteral("hh:mm"))));
    QCOMPARE(bookingBarPart("centreTime")->property("textFormat").toInt(), int(Qt::RichText));
    // With a selection: the dial's date, as plain text.
    if (!items.isEmpty() && !items.at(0).toObject().value("IsCancelled").toBool()) {
        dial()->setProperty("selectedUID", "a");
        QCOMPARE(bookingBarPart("centreTime")->property("text").toString(),
                 dial()->property("currentDate").toDateTime().toLocalTime().toString(QStringLiteral("hh:mm")));
        QCOMPARE(bookingBarPart("centreTime")->property("textFormat").toInt(), int(Qt::PlainText));
    }
}

// A click on the ring selects the booking at that time or clears the selection; a click on a
// booking's cell selects it, a click on the selected one's cell opens its details; the selection
// goes with its booking's uid.
void tst_CoworkingControls::selectionByRingAndCells()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QVERIFY(openBookingBar({meeting("a", now.addSecs(1800), now.addSecs(5400))}));
    QObject* view = dial();
    auto* viewItem = qobject_cast<QQuickItem*>(view);
    const double r = view->property("arcRadius").toDouble();
    // One hour on: 30 degrees further clockwise than the hand.
    const QDateTime inside = now.addSecs(3600).toLocalTime();
    const double angle = ((inside.time().hour() % 12) * 60 + inside.time().minute()) / 2.0 - 90;
    const QPointF centre(viewItem->width() / 2, viewItem->height() / 2);
    const QPointF onRing = centre + QPointF(r * qCos(qDegreesToRadians(angle)), r * qSin(qDegreesToRadians(angle)));
    QTest::mouseClick(mainWindow(), Qt::LeftButton, {}, viewItem->mapToScene(onRing).toPoint());
    QCOMPARE(view->property("selectedUID").toString(), QStringLiteral("a"));
    // Inside the disk: no change.
    QTest::mouseClick(mainWindow(), Qt::LeftButton, {}, viewItem->mapToScene(centre + QPointF(5, 5)).toPoint());
    QCOMPARE(view->property("selectedUID").toString(), QStringLiteral("a"));
    // On the ring where nothing is booked: cleared.
    const QPointF opposite = centre - (onRing - centre);
    QTest::mouseClick(mainWindow(), Qt::LeftButton, {}, viewItem->mapToScene(opposite).toPoint());
    QCOMPARE(view->property("selectedUID").toString(), QString());
    QQuickItem* cell = bookingBarPart("infoCell");
    QVERIFY(cell);
    QCOMPARE(LightTestSupport::child(cell, "subject")->property("text").toString(), QStringLiteral("Subject a"));
    click(cell);
    QCOMPARE(view->property("selectedUID").toString(), QStringLiteral("a"));
    QCOMPARE(cell->property("selected").toBool(), true);
    click(cell);
    QPointer<QQuickItem> info;
    QTRY_VERIFY((info = LightTestSupport::child(mainWindow()->contentItem(), "showInfoBar")));
    QMetaObject::invokeMethod(info, "close");
    QTRY_VERIFY(!info);
    // A refresh keeping the uid keeps the selection; one without it clears it.
    resource(kRoom)->fillData(true, {}, answer({meeting("a", now.addSecs(1800), now.addSecs(7200))}), {});
    QCOMPARE(view->property("selectedUID").toString(), QStringLiteral("a"));
    resource(kRoom)->fillData(true, {}, answer({meeting("b", now.addSecs(1800), now.addSecs(7200))}), {});
    QCOMPARE(view->property("selectedUID").toString(), QString());
}

// Occupy proposes the next five-minute step and five minutes; the end handle stops twelve hours
// on, less a step, and never reaches back over the start.
void tst_CoworkingControls::occupyProposes_data()
{
    QTest::addColumn<QTime>("now");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("limit");
    QTest::addColumn<QTime>("beyond");  // a drag point past the limit within the dial's window
    QTest::newRow("10:02:30") << QTime(10, 2, 30) << QTime(10, 5) << QTime(21, 55) << QTime(22, 1);
    QTest::newRow("10:05:00.000") << QTime(10, 5) << QTime(10, 5) << QTime(22, 0) << QTime(22, 2);
    QTest::newRow("10:05:00.001") << QTime(10, 5, 0, 1) << QTime(10, 10) << QTime(22, 0) << QTime(22, 5);
}

void tst_CoworkingControls::occupyProposes()
{
    QFETCH(QTime, now);
    QFETCH(QTime, start);
    QFETCH(QTime, limit);
    QFETCH(QTime, beyond);
    const QDate day(2026, 5, 4);
    setClock(QDateTime(day, now));
    QVERIFY(openBookingBar({}));
    click(bookingBarPart("occupyButton"));
    QObject* editor = segmentEditor();
    QVERIFY(editor->property("active").toBool());
    QCOMPARE(editor->property("start").toDateTime(), QDateTime(day, start));
    QCOMPARE(editor->property("end").toDateTime(), QDateTime(day, start).addSecs(300));
    QCOMPARE(editor->property("uid").toString(), QString());
    QVERIFY(!bookingBarPart("centre")->isVisible());
    QVERIFY(!bookingBarPart("occupyButton")->isVisible());
    QCOMPARE(dial()->property("currentColor").value<QColor>(), E::skinSettings()->coworking().barStatusNoData);
    QVERIFY(bookingBarPart("editSector")->isVisible());
    QVariant out;
    QMetaObject::invokeMethod(editor, "endLimit", Q_RETURN_ARG(QVariant, out));
    QCOMPARE(out.toDateTime(), QDateTime(day, limit));
    // A drag past the limit stops at it; a start dragged past the end is refused.
    auto* view = qobject_cast<QQuickItem*>(dial());
    auto* editorItem = qobject_cast<QQuickItem*>(editor);
    const auto pointAt = [&](QTime t) {
        const double a = qDegreesToRadians(((t.hour() % 12) * 60 + t.minute()) / 2.0 - 90);
        const double r = view->property("arcRadius").toDouble();
        const QPointF p(view->width() / 2 + r * qCos(a), view->height() / 2 + r * qSin(a));
        return QVariant::fromValue(view->mapToItem(editorItem, p));
    };
    QMetaObject::invokeMethod(editor, "dragEnd", Q_ARG(QVariant, pointAt(beyond)));
    QCOMPARE(editor->property("end").toDateTime(), QDateTime(day, limit));
    QMetaObject::invokeMethod(editor, "dragEnd", Q_ARG(QVariant, pointAt(QTime(11, 30))));
    QCOMPARE(editor->property("end").toDateTime(), QDateTime(day, QTime(11, 30)));
    QMetaObject::invokeMethod(editor, "dragStart", Q_ARG(QVariant, pointAt(QTime(11, 45))));
    QCOMPARE(editor->property("start").toDateTime(), QDateTime(day, start));
    QMetaObject::invokeMethod(editor, "dragStart", Q_ARG(QVariant, pointAt(QTime(11, 0))));
    QCOMPARE(editor->property("start").toDateTime(), QDateTime(day, QTime(11, 0)));
    click(LightTestSupport::child(editorItem, "cancelButton"));
    QVERIFY(!editor->property("active").toBool());
}

// Apply checks the bookings that are not cancelled: a minute's overlap disables it, touching
// does not; a change whose bounds were not moved is disabled too.
void tst_CoworkingControls::applyRules_data()
{
    QTest::addColumn<QJsonArray>("items");
    QTest::addColumn<int>("endMin");  // the new segment 10:05 to 10:05 + endMin minutes
    QTest::addColumn<bool>("enabled");
    const QDateTime at(QDate(2026, 5, 4), QTime(10, 0));
    QTest::newRow("free") << QJsonArray{} << 5 << true;
    QTest::newRow("touching the next") << QJsonArray{meeting("n", at.addSecs(600), at.addSecs(1200))} << 5 << true;
    QTest::newRow("a minute over") << QJsonArray{meeting("n", at.addSecs(540), at.addSecs(1200))} << 5 << false;
    QTest::newRow("over a cancelled one")
        << QJsonArray{meeting("n", at.addSecs(300), at.addSecs(1200), {{"IsCancelled", true}})} << 5 << true;
    QTest::newRow("around one") << QJsonArray{meeting("n", at.addSecs(600), at.addSecs(900))} << 30 << false;
}

void tst_CoworkingControls::applyRules()
{
    QFETCH(QJsonArray, items);
    QFETCH(int, endMin);
    QFETCH(bool, enabled);
    const QDateTime at(QDate(2026, 5, 4), QTime(10, 2, 30));
    setClock(at);
    QVariantList local;
    for (const QJsonValue v : items)
        local << v;
    QVERIFY(openBookingBar(items));
    click(bookingBarPart("occupyButton"));
    QObject* editor = segmentEditor();
    editor->setProperty("end", QDateTime(QDate(2026, 5, 4), QTime(10, 5)).addSecs(endMin * 60));
    QCOMPARE(editor->property("canApply").toBool(), enabled);
    // A mouse area's own enabled, which decides whether it takes clicks.
    QCOMPARE(LightTestSupport::child(qobject_cast<QQuickItem*>(editor), "applyButton")->property("enabled").toBool(), enabled);
}

// A change keeps the uid and the impersonation flag: unmoved it cannot be applied; moving only
// the end sends an invalid start and the new end, and closes the editor. The booking being changed
// leaves the dial while the editor is on.
void tst_CoworkingControls::changeMovesOnlyTheEnd()
{
    const QDateTime at(QDate(2026, 5, 4), QTime(10, 0));
    setClock(at.addSecs(-3600));
    QVERIFY(openBookingBar({meeting("a", at, at.addSecs(1800))}));
    QObject* view = dial();
    view->setProperty("selectedUID", "a");
    QMetaObject::invokeMethod(view->property("busyTimer").value<QObject*>(), "triggered");
    QTRY_VERIFY(bookingBarPart("changeButton")->isVisible());
    click(bookingBarPart("changeButton"));
    QObject* editor = segmentEditor();
    QVERIFY(editor->property("active").toBool());
    QCOMPARE(editor->property("uid").toString(), QStringLiteral("a"));
    QCOMPARE(editor->property("start").toDateTime(), at);
    QCOMPARE(editor->property("end").toDateTime(), at.addSecs(1800));
    QVERIFY(editor->property("startShown").toBool());
    QVERIFY(editor->property("endShown").toBool());
    QVERIFY(!editor->property("canApply").toBool());
    QQuickItem* band = nullptr;
    QMetaObject::invokeMethod(bookingBarPart("sectors"), "itemAt", Q_RETURN_ARG(QQuickItem*, band), Q_ARG(int, 0));
    QVERIFY(!band->isVisible());
    editor->setProperty("end", at.addSecs(2700));
    QVERIFY(editor->property("canApply").toBool());
    QSignalSpy changes(resource(kRoom), &Entities::CoworkingResObject::changeMeeting);
    click(LightTestSupport::child(qobject_cast<QQuickItem*>(editor), "applyButton"));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.at(0).at(0).toString(), QStringLiteral("a"));
    QVERIFY(!changes.at(0).at(1).toDateTime().isValid());
    QCOMPARE(changes.at(0).at(2).toDateTime(), at.addSecs(2700));
    QCOMPARE(changes.at(0).at(3).toBool(), false);
    QVERIFY(!editor->property("active").toBool());
    QVERIFY(band->isVisible());
    // A booking that runs already moves only its end; selecting another booking ends an edit.
    setClock(at.addSecs(600));
    QMetaObject::invokeMethod(editor, "prolong", Q_ARG(QVariant, QVariant::fromValue<QObject*>(resource(kRoom)->events().first())));
    QVERIFY(!editor->property("startShown").toBool());
    QVERIFY(editor->property("endShown").toBool());
    view->setProperty("selectedUID", "");
    QVERIFY(!editor->property("active").toBool());
}

// A new segment's apply asks for the subject and attendees in a bar with the booking bar's
// caption; its done books through addMeeting with its six values and closes the editor; the
// attendee bar goes with the booking bar.
void tst_CoworkingControls::newBookingAsksForAttendees()
{
    const QDate day(2026, 5, 4);
    setClock(QDateTime(day, QTime(10, 2, 30)));
    QVERIFY(openBookingBar({}));
    click(bookingBarPart("occupyButton"));
    QObject* editor = segmentEditor();
    editor->setProperty("end", QDateTime(day, QTime(11, 50)));
    click(LightTestSupport::child(qobject_cast<QQuickItem*>(editor), "applyButton"));
    QPointer<QQuickItem> attendees;
    QTRY_VERIFY((attendees = LightTestSupport::child(mainWindow()->contentItem(), "addInfoBar")));
    QTRY_VERIFY(attendees->isVisible());
    QCOMPARE(attendees->property("caption").value<QObject*>()->property("text").toString(), resource(kRoom)->displayName());
    QCOMPARE(LightTestSupport::child(attendees.data(), "duration")->property("text").toString(), QStringLiteral("(01h45min)"));
    QCOMPARE(LightTestSupport::child(attendees.data(), "times")->property("text").toString(),
             QStringLiteral("10:05 - 11:50"));
    QQuickItem* ok = LightTestSupport::child(attendees.data(), "okButton");
    QVERIFY(!ok->property("enabled").toBool());
    QQuickItem* subject = LightTestSupport::child(attendees.data(), "subjectField");
    QTRY_VERIFY(subject->hasActiveFocus());
    for (const char key : QByteArrayLiteral("Review"))
        QTest::keyClick(mainWindow(), key);
    QVERIFY(ok->property("enabled").toBool());
    // One address once per list, once in each.
    const QVariantMap ann{{"name", "Ann"}, {"email", "ann@corp.example"}, {"image", ""}, {"imageType", ""}};
    const QVariantMap bob{{"name", "Bob"}, {"email", "bob@corp.example"}, {"image", ""}, {"imageType", ""}};
    QVariant added;
    for (const auto& [list, member, want] : {std::tuple{"requiredMembers", ann, true}, {"requiredMembers", ann, false},
                                             {"optionalMembers", ann, true}, {"requiredMembers", bob, true}}) {
        QMetaObject::invokeMethod(attendees, "addMember", Q_RETURN_ARG(QVariant, added), Q_ARG(QVariant, list),
                                  Q_ARG(QVariant, member));
        QCOMPARE(added.toBool(), want);
    }
    // Removing the selected row clears the selection; selecting in one list clears the other's.
    QMetaObject::invokeMethod(attendees, "select", Q_ARG(QVariant, "optionalMembers"), Q_ARG(QVariant, 0));
    QMetaObject::invokeMethod(attendees, "select", Q_ARG(QVariant, "requiredMembers"), Q_ARG(QVariant, 1));
    QCOMPARE(attendees->property("selectedList").toString(), QStringLiteral("requiredMembers"));
    QMetaObject::invokeMethod(attendees, "removeSelected", Q_ARG(QVariant, "requiredMembers"));
    QCOMPARE(attendees->property("selectedRow").toInt(), -1);
    QCOMPARE(attendees->property("requiredMembers").toList().size(), 1);
    QSignalSpy adds(resource(kRoom), &Entities::CoworkingResObject::addMeeting);
    click(ok);
    QCOMPARE(adds.size(), 1);
    const QList<QVariant> args = adds.takeFirst();
    QCOMPARE(args.at(0).toString(), QStringLiteral("Review"));
    QCOMPARE(args.at(1).toDateTime(), QDateTime(day, QTime(10, 5)));
    QCOMPARE(args.at(2).toDateTime(), QDateTime(day, QTime(11, 50)));
    QCOMPARE(args.at(3).toBool(), true);
    QCOMPARE(args.at(4).toStringList(), QStringList{"ann@corp.example"});
    QCOMPARE(args.at(5).toStringList(), QStringList{"ann@corp.example"});
    QVERIFY(!editor->property("active").toBool());
    QTRY_VERIFY(!attendees);
    // Opened again and left with the booking bar.
    click(bookingBarPart("occupyButton"));
    click(LightTestSupport::child(qobject_cast<QQuickItem*>(segmentEditor()), "applyButton"));
    QTRY_VERIFY((attendees = LightTestSupport::child(mainWindow()->contentItem(), "addInfoBar")));
    QMetaObject::invokeMethod(m_bar, "close");
    QTRY_VERIFY(!attendees);
}

// Free and Change are offered for a selected booking above free, enabled for its editor only.
void tst_CoworkingControls::freeAndChangeNeedEditor_data()
{
    QTest::addColumn<QString>("response");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("organizer: Editor") << "Organizer" << true;
    QTest::newRow("attendee: Reviewer") << "Accept" << false;
}

void tst_CoworkingControls::freeAndChangeNeedEditor()
{
    QFETCH(QString, response);
    QFETCH(bool, enabled);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QVERIFY(openBookingBar({meeting("a", now.addSecs(-600), now.addSecs(600), {{"MyResponseType", response}})}));
    dial()->setProperty("selectedUID", "a");
    QMetaObject::invokeMethod(dial()->property("busyTimer").value<QObject*>(), "triggered");
    QVERIFY(bookingBarPart("actions")->isVisible());
    QCOMPARE(m_bar->property("canEdit").toBool(), enabled);
    const QColor text = enabled ? E::skinSettings()->settingsMain() : E::skinSettings()->divider();
    for (const char* name : {"freeButton", "changeButton"})
        QCOMPARE(bookingBarPart(name)->property("color").value<QColor>(), text);
    click(bookingBarPart("changeButton"));
    QCOMPARE(segmentEditor()->property("active").toBool(), enabled);
    QMetaObject::invokeMethod(segmentEditor(), "close");
    click(bookingBarPart("freeButton"));
    QCOMPARE(LightTestSupport::child(mainWindow()->contentItem(), "confirmFreeBar") != nullptr, enabled);
}

// Free asks first; its OK releases the selected booking once, with its impersonation flag;
// leaving the question otherwise releases nothing.
void tst_CoworkingControls::freeConfirmedReleases()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QVERIFY(openBookingBar({meeting("a", now.addSecs(-600), now.addSecs(600))}));
    dial()->setProperty("selectedUID", "a");
    QMetaObject::invokeMethod(dial()->property("busyTimer").value<QObject*>(), "triggered");
    QSignalSpy releases(resource(kRoom), &Entities::CoworkingResObject::releaseMeeting);
    click(bookingBarPart("freeButton"));
    QPointer<QQuickItem> confirm;
    QTRY_VERIFY((confirm = LightTestSupport::child(mainWindow()->contentItem(), "confirmFreeBar")));
    QCOMPARE(LightTestSupport::child(confirm.data(), "message")->property("text").toString(),
             langpack("engineryCoworkingConfirmFreeMeeting"));
    QMetaObject::invokeMethod(confirm, "close");
    QTRY_VERIFY(!confirm);
    QCOMPARE(releases.size(), 0);
    click(bookingBarPart("freeButton"));
    QTRY_VERIFY((confirm = LightTestSupport::child(mainWindow()->contentItem(), "confirmFreeBar")));
    QTRY_VERIFY(confirm->isVisible() && BelvoShellTest::laidOut(confirm));
    QQuickItem* ok = LightTestSupport::child(confirm.data(), "okButton");
    click(ok);
    QCOMPARE(releases.size(), 1);
    QCOMPARE(releases.at(0).at(0).toString(), QStringLiteral("a"));
    QCOMPARE(releases.at(0).at(1).toBool(), false);
    QTRY_VERIFY(!confirm);
}

// Every 30 s the editor's start follows the rounded clock up; once that reaches the end the
// editor closes. Without the start handle the timer stands.
void tst_CoworkingControls::roundingTimer()
{
    const QDate day(2026, 5, 4);
    setClock(QDateTime(day, QTime(10, 2, 30)));
    QVERIFY(openBookingBar({}));
    click(bookingBarPart("occupyButton"));
    QObject* editor = segmentEditor();
    editor->setProperty("end", QDateTime(day, QTime(10, 20)));
    QObject* timer = editor->property("roundTimer").value<QObject*>();
    QVERIFY(timer->property("running").toBool());
    QCOMPARE(timer->property("interval").toInt(), 30000);
    setClock(QDateTime(day, QTime(10, 7)));
    QMetaObject::invokeMethod(timer, "triggered");
    QCOMPARE(editor->property("start").toDateTime(), QDateTime(day, QTime(10, 10)));
    setClock(QDateTime(day, QTime(10, 6)));
    QMetaObject::invokeMethod(timer, "triggered");
    QCOMPARE(editor->property("start").toDateTime(), QDateTime(day, QTime(10, 10)));
    setClock(QDateTime(day, QTime(10, 16)));
    QMetaObject::invokeMethod(timer, "triggered");
    QVERIFY(!editor->property("active").toBool());
    QVERIFY(!timer->property("running").toBool());
}

// While the resource asks its server the cover takes every click: Occupy does nothing.
void tst_CoworkingControls::busyCoverTakesInput()
{
    QVERIFY(openBookingBar({}));
    resource(kRoom)->setBusy(true);
    QTRY_VERIFY(bookingBarPart("busyOverlay")->isVisible());
    click(bookingBarPart("occupyButton"));
    QVERIFY(!segmentEditor()->property("active").toBool());
    resource(kRoom)->setBusy(false);
    QVERIFY(!bookingBarPart("busyOverlay")->isVisible());
    click(bookingBarPart("occupyButton"));
    QVERIFY(segmentEditor()->property("active").toBool());
}

// The bar closes itself when its resource loses its calendar data, and the question it asked
// goes with it.
void tst_CoworkingControls::barClosesWhenInvalid()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QVERIFY(openBookingBar({meeting("a", now.addSecs(-600), now.addSecs(600))}));
    dial()->setProperty("selectedUID", "a");
    QMetaObject::invokeMethod(dial()->property("busyTimer").value<QObject*>(), "triggered");
    click(bookingBarPart("freeButton"));
    QPointer<QQuickItem> confirm;
    QTRY_VERIFY((confirm = LightTestSupport::child(mainWindow()->contentItem(), "confirmFreeBar")));
    resource(kRoom)->fillData(false, {}, {}, {});
    QTRY_VERIFY(!m_bar);
    QTRY_VERIFY(!confirm);
}

// A resource deleted under its open bar (a project that goes while the bar shows) takes the bar
// and the question it asked with it; nothing reads the resource or its bookings once they are gone.
void tst_CoworkingControls::barClosesWhenItsObjectGoes()
{
    auto record = std::make_unique<Zir::Enginery>();
    record->fill(QJsonObject{{"id", 90}, {"key", QUuid::createUuid().toString()}, {"name", "Passing"},
                             {"type", "MeetingRoom"}});
    auto passing = std::make_unique<Entities::CoworkingResObject>(record.get(), Entities::EngineryShell::Providers{},
                                                                  m_project.manager());
    passing->invalidateAccessRights(false);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QVERIFY(openBookingBar({meeting("a", now.addSecs(-600), now.addSecs(600)), meeting("b", now.addSecs(900), now.addSecs(1800))},
                           passing.get()));
    QCOMPARE(LightTestSupport::child(m_bar.data(), "sectors")->property("count").toInt(), 2);
    dial()->setProperty("selectedUID", "a");
    QMetaObject::invokeMethod(dial()->property("busyTimer").value<QObject*>(), "triggered");
    click(bookingBarPart("freeButton"));
    QPointer<QQuickItem> confirm;
    QTRY_VERIFY((confirm = LightTestSupport::child(mainWindow()->contentItem(), "confirmFreeBar")));
    passing.reset();
    QTRY_VERIFY(!m_bar);
    QTRY_VERIFY(!confirm);
    flushDeletions();
    // The rooms of the project still open theirs.
    QVERIFY(openBookingBar({}));
}

// The details bar asks for the attendees at opening and keeps only the uid: a refresh that
// replaces the booking shows the new one, one that drops it closes the bar, and nothing reads the
// deleted booking.
void tst_CoworkingControls::infoBarFollowsTheBooking()
{
    const QDateTime start(QDate(2026, 5, 4), QTime(10, 0), Qt::UTC);
    resource(kRoom)->fillData(true, {}, answer({meeting("a", start, start.addSecs(45 * 60))}), {});
    QSignalSpy asks(resource(kRoom), &Entities::CoworkingResObject::fillMembers);
    QPointer<QQuickItem> info = rootUI()->createBar(
        QStringLiteral("Classic/Duvovodaz/Coworking/ShowInfoModalBar"),
        {{"object", QVariant::fromValue<QObject*>(resource(kRoom))},
         {"meeting", QVariant::fromValue<QObject*>(resource(kRoom)->events().first())}});
    QVERIFY2(info, qPrintable(rootUI()->creationError()));
    QMetaObject::invokeMethod(info, "open");
    QCOMPARE(asks.size(), 1);
    QCOMPARE(asks.at(0), (QVariantList{"a", true, false}));
    QCOMPARE(LightTestSupport::child(info.data(), "duration")->property("text").toString(), QStringLiteral("(45min)"));
    QVERIFY(LightTestSupport::child(info.data(), "subject")->isVisible());
    // The same uid, moved and without a subject: both subject lines go.
    resource(kRoom)->fillData(true, {}, answer({meeting("a", start, start.addSecs(125 * 60), {{"Subject", ""}})}), {});
    QCOMPARE(LightTestSupport::child(info.data(), "duration")->property("text").toString(), QStringLiteral("(02h05min)"));
    QVERIFY(!LightTestSupport::child(info.data(), "subject")->isVisible());
    QVERIFY(!LightTestSupport::child(info.data(), "subjectCaption")->isVisible());
    resource(kRoom)->setBusy(true);
    QVERIFY(LightTestSupport::child(info.data(), "busyOverlay")->isVisible());
    resource(kRoom)->setBusy(false);
    resource(kRoom)->fillData(true, {}, answer({meeting("b", start, start.addSecs(60 * 60))}), {});
    flushDeletions();
    QTRY_VERIFY(!info);
}

QQuickItem* tst_CoworkingControls::searchPeople(QQuickItem* parent, QObject* search)
{
    QQuickItem* page = qobject_cast<QQuickItem*>(search);
    if (!page) {
        QVariant made;
        QMetaObject::invokeMethod(m_people.get(), "openSearch", Q_RETURN_ARG(QVariant, made),
                                  Q_ARG(QVariant, QVariant::fromValue<QObject*>(parent ? parent : mainWindow()->contentItem())));
        page = made.value<QQuickItem*>();
        if (!page)
            return nullptr;
    }
    QQuickItem* button = page->property("searchButton").value<QQuickItem*>();
    page->property("queryField").value<QObject*>()->setProperty("text", QStringLiteral("Ann"));
    if (!QTest::qWaitFor([&] { return button->property("enabled").toBool() && BelvoShellTest::laidOut(page); }, 10000))
        return nullptr;
    m_ews->clear();
    click(button);
    return page;
}

QQuickItem* tst_CoworkingControls::resultRow(QQuickItem* search, int row) const
{
    QQuickItem* list = LightTestSupport::child(search, "results");
    QQuickItem* item = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, row));
    return item;
}

void tst_CoworkingControls::clickOutside(QQuickItem* search)
{
    QQuickItem* page = LightTestSupport::child(search, "page");
    const QPointF below = page->mapToScene(QPointF(page->width() / 2, page->height() + 20));
    QVERIFY(search->contains(search->mapFromScene(below)));
    QTest::mouseClick(mainWindow(), Qt::LeftButton, {}, below.toPoint());
}

// The directory search asks the mail server once and lists its people alone: the room and the
// list it also found are let go at once. A chosen row becomes a member, its photo read from the
// server and shown on the row; Add needs one and hands it over; Add, Close and a click beside
// the page take the page away, and every persona with it.
void tst_CoworkingControls::peopleSearch_data()
{
    QTest::addColumn<int>("row");  // -1: none chosen
    QTest::addColumn<QString>("leave");  // "add", "close" or "outside"
    QTest::addColumn<QString>("email");  // the member handed over, none when empty
    QTest::addColumn<QByteArray>("photo");
    QTest::newRow("Add with a photo") << 0 << "add" << kAnn << annPhoto();
    QTest::newRow("Add without a photo") << 1 << "add" << kAnna << QByteArray();
    QTest::newRow("Close after a choice") << 0 << "close" << QString() << annPhoto();
    QTest::newRow("outside after a choice") << 1 << "outside" << QString() << QByteArray();
    QTest::newRow("outside without a choice") << -1 << "outside" << QString() << QByteArray();
}

void tst_CoworkingControls::peopleSearch()
{
    QFETCH(int, row);
    QFETCH(QString, leave);
    QFETCH(QString, email);
    QFETCH(QByteArray, photo);
    QPointer<QQuickItem> search = searchPeople(nullptr);
    QVERIFY(search);
    QSignalSpy done(search.data(), SIGNAL(done(QVariant)));
    QCOMPARE(m_ews->operations(), QStringList{"FindPeople"});
    QList<QPointer<QObject>> found;
    for (const QVariant& persona : m_people->property("found").toList())
        found << persona.value<QObject*>();
    QCOMPARE(found.size(), 4);
    QList<QPointer<QObject>> kept;
    for (const QVariant& persona : search->property("personas").toList())
        kept << persona.value<QObject*>();
    QCOMPARE(kept.size(), 2);
    QCOMPARE(kept.at(0)->property("name").toString(), QStringLiteral("Ann Lind"));
    QCOMPARE(kept.at(1)->property("name").toString(), QStringLiteral("Anna Berg"));
    for (const QPointer<QObject>& persona : kept)
        QCOMPARE(persona->property("type").toString(), QStringLiteral("Person"));
    QCOMPARE(LightTestSupport::child(search.data(), "results")->property("count").toInt(), 2);
    // The room and the list are let go without waiting for the collector.
    flushDeletions();
    QVERIFY(!found.at(0) && !found.at(3));
    QVERIFY(kept.at(0) && kept.at(1));
    QQuickItem* add = search->property("addButton").value<QQuickItem*>();
    QVERIFY(!add->property("enabled").toBool());

    if (row >= 0) {
        QQuickItem* item = nullptr;
        QTRY_VERIFY((item = resultRow(search, row)));
        m_ews->clear();
        click(item);
        QCOMPARE(search->property("currentRow").toInt(), row);
        QCOMPARE(m_ews->operations(), QStringList{"GetUserPhoto"});
        const QVariant member = search->property("member");
        QVERIFY(member.isValid() && !member.isNull());
        QCOMPARE(kept.at(row)->property("image").toString(), QString::fromLatin1(photo.toBase64()));
        QCOMPARE(kept.at(row)->property("imageType").toString(), photo.isEmpty() ? QString() : QStringLiteral("image/png"));
        QVERIFY(add->property("enabled").toBool());
    } else {
        // Add without a member hands nothing over and leaves the page open.
        click(add);
        QCOMPARE(done.size(), 0);
        QVERIFY(search && search->isVisible());
    }

    if (leave == QLatin1String("add"))
        click(add);
    else if (leave == QLatin1String("close"))
        click(search->property("closeButton").value<QQuickItem*>());
    else
        clickOutside(search);
    QTRY_VERIFY(!search);
    flushDeletions();
    QCOMPARE(done.size(), email.isEmpty() ? 0 : 1);
    if (!email.isEmpty()) {
        const QVariant member = done.first().first();
        QCOMPARE(member.value<Entities::CoworkingMember>().email(), email);
        QCOMPARE(member.value<Entities::CoworkingMember>().image(), QString::fromLatin1(photo.toBase64()));
    }
    for (const QPointer<QObject>& persona : found)
        QVERIFY(!persona);
}

// The attendees bar opens the search over its own resource for the list it was asked from; the
// person added lands in that list with the photo the server gave, and the search goes; a search
// left without a member adds nothing.
void tst_CoworkingControls::attendeeFromTheSearch_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("add");
    QTest::newRow("required, added") << "requiredMembers" << true;
    QTest::newRow("optional, added") << "optionalMembers" << true;
    QTest::newRow("required, closed") << "requiredMembers" << false;
}

void tst_CoworkingControls::attendeeFromTheSearch()
{
    QFETCH(QString, list);
    QFETCH(bool, add);
    const QDateTime start = QDateTime::currentDateTime().addSecs(3600);
    QPointer<QQuickItem> attendees = rootUI()->createBar(
        QStringLiteral("Classic/Duvovodaz/Coworking/AddInfoModalBar"),
        {{"cwObject", QVariant::fromValue<QObject*>(m_mailRoom->room.get())},
         {"startDate", start},
         {"endDate", start.addSecs(1800)}});
    QVERIFY2(attendees, qPrintable(rootUI()->creationError()));
    const auto closeAttendees = qScopeGuard([&] { if (attendees) QMetaObject::invokeMethod(attendees, "close"); });
    QMetaObject::invokeMethod(attendees, "open");
    QTRY_VERIFY(attendees->isVisible() && BelvoShellTest::laidOut(attendees));
    QQuickItem* box = LightTestSupport::child(attendees.data(), list + QStringLiteral("Box"));
    QVERIFY(box);
    click(LightTestSupport::child(box, "addButton"));
    QPointer<QQuickItem> search;
    QTRY_VERIFY((search = LightTestSupport::child(attendees.data(), "findPeople")));
    QCOMPARE(search->parentItem(), attendees.data());
    QCOMPARE(search->property("cwObject").value<QObject*>(), static_cast<QObject*>(m_mailRoom->room.get()));
    QVERIFY(searchPeople(attendees, search));
    QCOMPARE(m_ews->operations(), QStringList{"FindPeople"});
    QCOMPARE(search->property("personas").toList().size(), 2);
    QQuickItem* row = nullptr;
    QTRY_VERIFY((row = resultRow(search, 0)));
    click(row);
    if (add)
        click(search->property("addButton").value<QQuickItem*>());
    else
        click(search->property("closeButton").value<QQuickItem*>());
    QTRY_VERIFY(!search);
    flushDeletions();
    const QVariantList members = attendees->property(list.toLatin1().constData()).toList();
    QCOMPARE(members.size(), add ? 1 : 0);
    if (add) {
        const QVariantMap member = members.first().toMap();
        QCOMPARE(member.value("name").toString(), QStringLiteral("Ann Lind"));
        QCOMPARE(member.value("email").toString(), kAnn);
        QCOMPARE(member.value("image").toString(), QString::fromLatin1(annPhoto().toBase64()));
        QCOMPARE(member.value("imageType").toString(), QStringLiteral("image/png"));
    }
    const QString other = list == QLatin1String("requiredMembers") ? QStringLiteral("optionalMembers") : QStringLiteral("requiredMembers");
    QCOMPARE(attendees->property(other.toLatin1().constData()).toList().size(), 0);
}

// What is typed into the attendees bar's subject and the people search's query stands out from
// the field under it: on the shot of the window, the text's own box holds a fair share of pixels
// far from the colour that fills most of it.
void tst_CoworkingControls::typedTextShows_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("attendees' subject") << "subject";
    QTest::newRow("search's query") << "query";
}

void tst_CoworkingControls::typedTextShows()
{
    QFETCH(QString, field);
    QPointer<QQuickItem> opened;
    QQuickItem* input = nullptr;
    if (field == QLatin1String("subject")) {
        const QDateTime start = QDateTime::currentDateTime().addSecs(3600);
        opened = rootUI()->createBar(QStringLiteral("Classic/Duvovodaz/Coworking/AddInfoModalBar"),
                                     {{"cwObject", QVariant::fromValue<QObject*>(m_mailRoom->room.get())},
                                      {"startDate", start},
                                      {"endDate", start.addSecs(1800)}});
        QVERIFY2(opened, qPrintable(rootUI()->creationError()));
        QMetaObject::invokeMethod(opened, "open");
        input = opened->property("subjectField").value<QQuickItem*>();
    } else {
        QVariant made;
        QMetaObject::invokeMethod(m_people.get(), "openSearch", Q_RETURN_ARG(QVariant, made),
                                  Q_ARG(QVariant, QVariant::fromValue<QObject*>(mainWindow()->contentItem())));
        opened = made.value<QQuickItem*>();
        QVERIFY(opened);
        input = opened->property("queryField").value<QQuickItem*>();
    }
    const auto leave = qScopeGuard([&] {
        if (opened)
            QMetaObject::invokeMethod(opened, field == QLatin1String("subject") ? "close" : "leave");
    });
    QVERIFY(input);
    QTRY_VERIFY(opened->isVisible() && BelvoShellTest::laidOut(opened));
    input->setProperty("text", QStringLiteral("WMWM"));
    // The text's box, short of its end where the cursor stands.
    const auto box = [&] {
        const QPointF from(input->property("leftPadding").toReal(), input->property("topPadding").toReal());
        const QSizeF size(input->property("contentWidth").toReal() - 4, input->property("contentHeight").toReal());
        return input->mapRectToScene(QRectF(from, size)).toAlignedRect();
    };
    QImage shot;
    const auto inkShare = [&] {
        shot = mainWindow()->grabWindow();
        const QRect r = box();
        if (shot.isNull() || r.isEmpty())
            return -1.0;
        const qreal dpr = shot.devicePixelRatio();
        const QRect px(QPoint(qRound(r.left() * dpr), qRound(r.top() * dpr)), QSize(qRound(r.width() * dpr), qRound(r.height() * dpr)));
        QHash<QRgb, int> counts;
        for (int y = px.top(); y <= px.bottom(); ++y)
            for (int x = px.left(); x <= px.right(); ++x)
                ++counts[shot.pixel(x, y) | 0xff000000u];
        QRgb under = 0;
        int most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > most) {
                most = it.value();
                under = it.key();
            }
        int ink = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            const QRgb c = it.key();
            if (qAbs(qRed(c) - qRed(under)) + qAbs(qGreen(c) - qGreen(under)) + qAbs(qBlue(c) - qBlue(under)) > 150)
                ink += it.value();
        }
        return double(ink) / double(px.width() * px.height());
    };
    double share = 0;
    QTRY_VERIFY2((share = inkShare()) > 0.05, qPrintable(QString::number(share)));
    BelvoTest::saveShot(shot, QStringLiteral("coworking_%1_field.png").arg(field));
}

// The scene's label of a bookable resource: a small dial of its bookings, never selected, so its
// disk stays free; hidden with its content; its date follows the resource's fills.
void tst_CoworkingControls::sceneLabelDial()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    resource(kRoom)->fillData(true, {}, answer({meeting("a", now.addSecs(-600), now.addSecs(600))}), {});
    // The scene's labels area starts the factory with the labels filter; this scene shows none.
    if (!E::factory.hasComponent(E::LabelType::TextLabel))
        E::factory.init();
    QVERIFY(E::factory.hasComponent(E::LabelType::CoworkingResLabel));
    QPointer<E::DadodLabel> label = E::factory.createLabel(E::LabelType::CoworkingResLabel);
    QVERIFY(label);
    label->setParentItem(mainWindow()->contentItem());
    label->setProperty("cwObject", QVariant::fromValue<QObject*>(resource(kRoom)));
    QQuickItem* view = label->property("view").value<QQuickItem*>();
    QVERIFY(view);
    QObject* ui = host()->rootContext()->contextProperty("ui").value<QObject*>();
    const double c = ui->property("c").toDouble();
    const double i = ui->property("i").toDouble();
    QCOMPARE(label->contentItem()->width(), c + i);
    QCOMPARE(view->property("arcRadius").toDouble(), c / 2);
    QCOMPARE(view->property("arcThickness").toDouble(), i / 2);
    QCOMPARE(view->property("arcStroke").toDouble(), 1.0);
    QCOMPARE(view->property("diskRadius").toDouble(), c / 2 - i);
    QCOMPARE(LightTestSupport::child(view, "sectors")->property("count").toInt(), 1);
    QMetaObject::invokeMethod(view->property("busyTimer").value<QObject*>(), "triggered");
    QCOMPARE(view->property("currentColor").value<QColor>(), E::skinSettings()->coworking().barStatusFree);
    QVERIFY(view->isVisible());
    label->setProperty("contentVisible", false);
    QVERIFY(!view->isVisible());
    label->setProperty("currentDate", QDateTime(QDate(2026, 5, 4), QTime(1, 0)));
    QCOMPARE(view->property("currentDate").toDateTime(), QDateTime(QDate(2026, 5, 4), QTime(1, 0)));
    Q_EMIT resource(kRoom)->tickChanged();
    QVERIFY(view->property("currentDate").toDateTime() > QDateTime(QDate(2026, 5, 4), QTime(1, 0)));
    E::factory.releaseLabel(E::LabelType::CoworkingResLabel, label);
    QVERIFY(!label);
}

// The meeting room's scene label, full page only: it hands the room to its day view while the
// room is valid and hides the view while it is not; a workplace has no label.
void tst_CoworkingControls::sceneLabelFollowsValidity()
{
    std::unique_ptr<E::DadodLabelsArea> area(BelvoSceneTest::declareLabelsArea(m_scene.get()));
    QVERIFY(area);
    // The scene's models came before this area: it takes them as it takes a change of them.
    QVERIFY(QMetaObject::invokeMethod(area.get(), "modelsChanged"));
    BelvoSceneTest::presentAll(*m_scene);
    auto* made = qobject_cast<E::CoworkingLabelControl*>(BelvoSceneTest::labelControlOf(*area, kRoom));
    QVERIFY(made);
    QVERIFY(!BelvoSceneTest::labelControlOf(*area, kDesk));
    QCOMPARE(made->cwObject(), resource(kRoom));
    coworkingBar()->setState(State::EXPANDED);
    QVERIFY(!made->label());
    coworkingBar()->setState(State::MONOPOLY);
    QTRY_VERIFY(made->label());
    const auto handed = [&] { return made->label()->property("cwObject").value<QObject*>(); };
    const auto viewShown = [&] { return made->label()->property("contentVisible").toBool(); };
    QVERIFY(viewShown());
    QCOMPARE(handed(), static_cast<QObject*>(resource(kRoom)));
    resource(kRoom)->fillData(false, {}, {}, {});
    QVERIFY(!viewShown());
    QCOMPARE(handed(), static_cast<QObject*>(nullptr));
    resource(kRoom)->fillData(true, {}, {}, {});
    QVERIFY(viewShown());
    QCOMPARE(handed(), static_cast<QObject*>(resource(kRoom)));
    coworkingBar()->setState(State::COLLAPSED);
    QTRY_VERIFY(!made->label());
    area.reset();
    BelvoSceneTest::flushDeletions();
}

// The ring fades out over the two hours behind the hand: gone at the hand, about a quarter left
// 30 degrees back, whole from 60 degrees back and everywhere ahead of it.
void tst_CoworkingControls::fadeBehindTheHand()
{
    QVERIFY(openBookingBar({}));
    QTRY_COMPARE(bookingBarPart("content")->opacity(), 1.0);
    auto* view = qobject_cast<QQuickItem*>(dial());
    // 15:00: the hand points right, along the screen's x axis.
    view->setProperty("currentDate", QDateTime(QDate(2026, 5, 4), QTime(15, 0)));
    const double r = view->property("arcRadius").toDouble();
    const QPointF centre = view->mapToScene(QPointF(view->width() / 2, view->height() / 2));
    QTRY_VERIFY(!mainWindow()->grabWindow().isNull());
    const QImage shot = mainWindow()->grabWindow();
    const auto at = [&](double degrees, double radius) {
        const double a = qDegreesToRadians(degrees);
        return QColor(shot.pixel((centre + QPointF(radius * qCos(a), radius * qSin(a))).toPoint()));
    };
    // What lies under the ring: the gap between the ring and the disk, beside it.
    const double gap = (r - view->property("arcThickness").toDouble() / 2 + view->property("diskRadius").toDouble()) / 2;
    const QColor ring = E::skinSettings()->coworking().barStatusFree;
    const auto share = [&](double degrees) {
        const QColor seen = at(degrees, r);
        const QColor under = at(degrees, gap);
        const double span = ring.greenF() - under.greenF();
        return qAbs(span) < 0.05 ? -1.0 : (seen.greenF() - under.greenF()) / span;
    };
    BelvoTest::saveShot(shot, QStringLiteral("coworking_fade.png"));
    QVERIFY2(share(0) < 0.15, qPrintable(QString::number(share(0))));
    QVERIFY2(qAbs(share(-30) - 0.268) < 0.15, qPrintable(QString::number(share(-30))));
    QVERIFY2(share(-60) > 0.85, qPrintable(QString::number(share(-60))));
    QVERIFY2(share(-90) > 0.85, qPrintable(QString::number(share(-90))));
    QVERIFY2(share(30) > 0.85, qPrintable(QString::number(share(30))));
}

// ---- the 1D booking bar, room search and door screen ----

QQuickItem* tst_CoworkingControls::open1D(const QString& path, const QVariantMap& properties)
{
    return BelvoShellTest::makeOwnedBy(host()->rootContext(), QUrl(path), mainWindow()->contentItem(), properties);
}

namespace {

QVariant objectValue(QObject* object)
{
    return QVariant::fromValue<QObject*>(object);
}

QStringList entryTexts(QObject* combo)
{
    QStringList out;
    for (const QVariant& entry : combo->property("model").toList())
        out << entry.toMap().value(QStringLiteral("text")).toString()
                   + (entry.toMap().value(QStringLiteral("enabled")).toBool() ? "" : "!");
    return out;
}

const QString kNewMeeting = QStringLiteral("qrc:/Classic/Common/Interface1D/Duvovodaz/Coworking/NewMeeting/Bar.qml");
const QString kSearch = QStringLiteral("qrc:/Classic/Common/Interface1D/Duvovodaz/Coworking/SearchingRooms/Bar.qml");

} // namespace

// A new booking from now: the bar's fields, its start and duration lists, and a booking of the
// chosen length from the chosen start, sent once the interval is free; "4 hours" is 240 minutes.
void tst_CoworkingControls::bar1DNewBooking_data()
{
    QTest::addColumn<QJsonArray>("items");
    QTest::addColumn<int>("duration");  // index into the list
    QTest::addColumn<int>("minutes");   // booked, 0 for nothing
    QTest::newRow("15 minutes") << QJsonArray{} << 0 << 15;
    QTest::newRow("4 hours") << QJsonArray{} << 14 << 240;
    QTest::newRow("a booking ahead blocks 30") << QJsonArray{meeting("a", on(10, 20), on(11))} << 1 << 0;
}

void tst_CoworkingControls::bar1DNewBooking()
{
    QFETCH(QJsonArray, items);
    QFETCH(int, duration);
    QFETCH(int, minutes);
    setClock(on(10, 7, 30));
    resource(kRoom)->fillData(true, {}, answer(items), {});
    QPointer<QQuickItem> bar = open1D(kNewMeeting, {{"meetingRoom", objectValue(resource(kRoom))}});
    QVERIFY(bar);
    const auto closeBar = qScopeGuard([&] { if (bar) QMetaObject::invokeMethod(bar, "close"); });
    QCOMPARE(LightTestSupport::child(bar.data(), "barCaption")->property("text").toString(), langpack("subjCoworkingNewBooking"));
    QCOMPARE(LightTestSupport::child(bar.data(), "roomField")->property("text").toString(), resource(kRoom)->displayName());
    QCOMPARE(LightTestSupport::child(bar.data(), "roomField")->property("textFormat").toInt(), int(Qt::PlainText));
    QVERIFY(!LightTestSupport::child(bar.data(), "organizerField")->isVisible());
    QCOMPARE(bar->property("topic").toString(), langpack("subjCoworkingTopicSubject"));
    QVERIFY(!LightTestSupport::child(bar.data(), "topicField")->property("readOnly").toBool());
    QCOMPARE(LightTestSupport::child(bar.data(), "dateField")->property("text").toString(), QStringLiteral("04.05.2026"));
    QQuickItem* starts = LightTestSupport::child(bar.data(), "startCombo");
    const QStringList startTexts = entryTexts(starts);
    QCOMPARE(startTexts.first(), langpack("subjCoworkingCurrentTime"));
    QCOMPARE(startTexts.at(1), QStringLiteral("10:15"));
    QCOMPARE(starts->property("current").toInt(), 0);
    QQuickItem* durations = LightTestSupport::child(bar.data(), "durationCombo");
    QCOMPARE(durations->property("model").toList().size(), 15);
    QCOMPARE(entryTexts(durations).last().remove(QLatin1Char('!')), langpack("subjCoworking4Hours"));
    durations->setProperty("current", duration);
    QCOMPARE(bar->property("canCreate").toBool(), minutes > 0);
    QCOMPARE(LightTestSupport::child(bar.data(), "createButton")->property("enabled").toBool(), minutes > 0);
    if (QTest::currentDataTag() == QLatin1String("15 minutes"))
        QVERIFY(BelvoTest::saveShot(mainWindow()->grabWindow(), QStringLiteral("coworking1d_newbooking.png")));
    QSignalSpy adds(resource(kRoom), &Entities::CoworkingResObject::addMeeting);
    QMetaObject::invokeMethod(bar, "create");
    QCOMPARE(adds.size(), minutes > 0 ? 1 : 0);
    if (minutes == 0) {
        QVERIFY(bar);
        return;
    }
    const QList<QVariant> args = adds.takeFirst();
    QCOMPARE(args.at(0).toString(), langpack("subjCoworkingTopicSubject"));
    QCOMPARE(args.at(1).toDateTime(), on(10, 7));
    QCOMPARE(args.at(2).toDateTime(), on(10, 7).addSecs(minutes * 60));
    QCOMPARE(args.at(3).toBool(), false);
    QCOMPARE(args.at(4).toStringList(), QStringList{});
    QCOMPARE(args.at(5).toStringList(), QStringList{});
    QTRY_VERIFY(!bar);
}

// A changed calendar keeps the chosen start while it is still possible, else takes the first
// possible one; a start from the time line leads the list in place of now.
void tst_CoworkingControls::bar1DStartChoiceKept()
{
    setClock(on(10, 7));
    QPointer<QQuickItem> bar = open1D(kNewMeeting, {{"meetingRoom", objectValue(resource(kRoom))}});
    QVERIFY(bar);
    auto closeBar = qScopeGuard([&] { if (bar) QMetaObject::invokeMethod(bar, "close"); });
    QQuickItem* starts = LightTestSupport::child(bar.data(), "startCombo");
    starts->setProperty("current", 2);
    QCOMPARE(starts->property("currentVal").toDouble(), double(on(10, 30).toMSecsSinceEpoch()));
    resource(kRoom)->fillData(true, {}, answer({meeting("a", on(10), on(10, 20))}), {});
    QCOMPARE(entryTexts(starts).mid(0, 3), (QStringList{langpack("subjCoworkingCurrentTime") + "!", "10:15!", "10:30"}));
    QCOMPARE(starts->property("current").toInt(), 2);
    resource(kRoom)->fillData(true, {}, answer({meeting("b", on(10, 25), on(10, 45))}), {});
    QCOMPARE(starts->property("current").toInt(), 0);
    QMetaObject::invokeMethod(bar, "close");
    QTRY_VERIFY(!bar);

    resource(kRoom)->fillData(true, {}, {}, {});
    bar = open1D(kNewMeeting, {{"meetingRoom", objectValue(resource(kRoom))}, {"startDate", on(14, 37)}});
    QVERIFY(bar);
    starts = LightTestSupport::child(bar.data(), "startCombo");
    const QStringList texts = entryTexts(starts);
    QCOMPARE(texts.mid(0, 3), (QStringList{"14:37", "14:45", "15:00"}));
    QCOMPARE(texts.last(), QStringLiteral("02:30"));
    QCOMPARE(texts.size(), 49);
}

// Opened with a booking: read-only fields from it, the members asked for, its one start and
// length; prolong and delete for its editor only (the room checks again), a new booking from it.
void tst_CoworkingControls::bar1DWithBooking_data()
{
    QTest::addColumn<QString>("response");
    QTest::addColumn<bool>("editor");
    QTest::addColumn<QDateTime>("next");        // the start of the booking after it
    QTest::addColumn<QStringList>("fits");      // +15 … +60
    QTest::newRow("organizer: Editor") << "Organizer" << true << on(11, 10) << QStringList{"1", "0", "0", "0"};
    QTest::newRow("organizer, the next right behind") << "Organizer" << true << on(10, 50) << QStringList{"0", "0", "0", "0"};
    QTest::newRow("attendee: Reviewer") << "Accept" << false << on(11, 10) << QStringList{"0", "0", "0", "0"};
}

void tst_CoworkingControls::bar1DWithBooking()
{
    QFETCH(QString, response);
    QFETCH(bool, editor);
    QFETCH(QDateTime, next);
    QFETCH(QStringList, fits);
    const bool prolongs = fits.contains(QStringLiteral("1"));
    setClock(on(10, 10));
    resource(kRoom)->fillData(true, {}, answer({meeting("a", on(10), on(10, 45), {{"MyResponseType", response}, {"Subject", "<b>Plan</b>"}}),
                                                meeting("b", next, on(12))}), {});
    Entities::CoworkingEvent* booking = resource(kRoom)->events().first();
    QCOMPARE(booking->uid(), QStringLiteral("a"));
    QSignalSpy asks(resource(kRoom), &Entities::CoworkingResObject::fillMembers);
    QPointer<QQuickItem> bar = open1D(kNewMeeting, {{"meetingRoom", objectValue(resource(kRoom))}, {"meeting", objectValue(booking)}});
    QVERIFY(bar);
    const auto closeBar = qScopeGuard([&] { if (bar) QMetaObject::invokeMethod(bar, "close"); });
    QCOMPARE(asks.size(), 1);
    QCOMPARE(asks.at(0), (QVariantList{"a", true, false}));
    QCOMPARE(LightTestSupport::child(bar.data(), "barCaption")->property("text").toString(), langpack("subjCoworkingBooking"));
    QQuickItem* organizer = LightTestSupport::child(bar.data(), "organizerField");
    QVERIFY(organizer->isVisible());
    QCOMPARE(organizer->property("text").toString(), booking->organizer()->name());
    QCOMPARE(organizer->property("textFormat").toInt(), int(Qt::PlainText));
    QCOMPARE(bar->property("topic").toString(), QStringLiteral("<b>Plan</b>"));
    QVERIFY(LightTestSupport::child(bar.data(), "topicField")->property("readOnly").toBool());
    QCOMPARE(entryTexts(LightTestSupport::child(bar.data(), "startCombo")), QStringList{"10:00"});
    QCOMPARE(entryTexts(LightTestSupport::child(bar.data(), "durationCombo")),
             QStringList{"45" + langpack("subjCoworkingminutes")});
    QVERIFY(!LightTestSupport::child(bar.data(), "startCombo")->property("enabled").toBool());
    QCOMPARE(LightTestSupport::child(bar.data(), "deleteButton")->property("enabled").toBool(), editor);
    QCOMPARE(LightTestSupport::child(bar.data(), "prolongButton")->property("enabled").toBool(), prolongs);

    QSignalSpy releases(resource(kRoom), &Entities::CoworkingResObject::releaseMeeting);
    QSignalSpy changes(resource(kRoom), &Entities::CoworkingResObject::changeMeeting);
    // Each extension is offered while it overlaps no other booking, to the editor alone.
    QMetaObject::invokeMethod(bar, "openProlong");
    QList<QQuickItem*> entries = LightTestSupport::itemsNamed(bar.data(), QStringLiteral("prolongEntry"));
    QCOMPARE(entries.size(), 4);
    QStringList enabled;
    for (QQuickItem* entry : entries)
        enabled << QString::number(entry->property("enabled").toBool());
    QCOMPARE(enabled, fits);
    bar->property("prolongPopup").value<QQuickItem*>()->setVisible(false);
    if (prolongs) {
        QMetaObject::invokeMethod(bar, "openProlong");
        QVERIFY(bar->property("prolongPopup").value<QQuickItem*>()->isVisible());
        QMetaObject::invokeMethod(bar, "prolong", Q_ARG(QVariant, double(on(11).toMSecsSinceEpoch())));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(0).toString(), QStringLiteral("a"));
        QVERIFY(!changes.at(0).at(1).toDateTime().isValid());
        QCOMPARE(changes.at(0).at(2).toDateTime(), on(11));
        QCOMPARE(changes.at(0).at(3).toBool(), booking->enableImpersonatingEdit());
        QTRY_VERIFY(!bar);
        return;
    }
    QMetaObject::invokeMethod(bar, "release");
    QCOMPARE(releases.size(), editor ? 1 : 0);
    if (editor) {
        QCOMPARE(releases.at(0), (QVariantList{"a", booking->enableImpersonatingEdit()}));
        QTRY_VERIFY(!bar);
        return;
    }
    QVERIFY(bar);
    // Create turns the bar into a new booking from now.
    QMetaObject::invokeMethod(bar, "turnNew");
    QVERIFY(bar->property("isNew").toBool());
    QCOMPARE(LightTestSupport::child(bar.data(), "barCaption")->property("text").toString(), langpack("subjCoworkingNewBooking"));
    QCOMPARE(bar->property("topic").toString(), langpack("subjCoworkingTopicSubject"));
    // Now lies inside booking "a": the first possible start is its end's quarter hour.
    QQuickItem* starts = LightTestSupport::child(bar.data(), "startCombo");
    QCOMPARE(entryTexts(starts).first(), langpack("subjCoworkingCurrentTime") + "!");
    QCOMPARE(starts->property("currentVal").toDouble(), double(on(10, 45).toMSecsSinceEpoch()));
}

// The booking's required, then optional members, each with its photo or the member mark, named
// as plain text; they come in after the bar asked for them.
void tst_CoworkingControls::bar1DMembers()
{
    resource(kRoom)->fillData(true, {}, answer({meeting("a", on(10), on(11))}), {});
    Entities::CoworkingEvent* booking = resource(kRoom)->events().first();
    QPointer<QQuickItem> bar = open1D(kNewMeeting, {{"meetingRoom", objectValue(resource(kRoom))}, {"meeting", objectValue(booking)}});
    QVERIFY(bar);
    const auto closeBar = qScopeGuard([&] { if (bar) QMetaObject::invokeMethod(bar, "close"); });
    QVERIFY(LightTestSupport::itemsNamed(bar.data(), QStringLiteral("member")).isEmpty());
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");
    Entities::CoworkingEventMembers members;
    members.required = {{QStringLiteral("Ann"), QStringLiteral("ann@corp.example"), QString::fromLatin1(png.toBase64()),
                         QStringLiteral("image/png")},
                        {QStringLiteral("Bob"), QStringLiteral("bob@corp.example"), {}, {}}};
    members.optional = {{QStringLiteral("<i>Cy</i>"), QStringLiteral("cy@corp.example"), {}, {}}};
    // As the room hands a members answer to its booking.
    booking->setMembers(members);
    booking->emitMembersChanged();
    QStringList names;
    QStringList photos;
    for (QQuickItem* row : LightTestSupport::itemsNamed(bar.data(), QStringLiteral("member"))) {
        QQuickItem* name = LightTestSupport::child(row, "memberName");
        QCOMPARE(name->property("textFormat").toInt(), int(Qt::PlainText));
        names << name->property("text").toString();
        QQuickItem* image = LightTestSupport::child(row, "memberPhoto");
        QTRY_COMPARE(image->property("status").toInt(), 1);   // Image.Ready
        photos << image->property("source").toUrl().toString().left(22);
    }
    QCOMPARE(names, (QStringList{"Ann", "Bob", "<i>Cy</i>"}));
    const QString mark = QStringLiteral("qrc:/Classic/Common/Interface1D/Duvovodaz/Coworking/Images/MeetingMember.svg").left(22);
    QCOMPARE(photos, (QStringList{"data:image/png;base64,", mark, mark}));
}

// The bar refuses to open over a room without calendar data, and closes when its room loses it;
// opened with a booking, it goes when a refresh drops that booking.
void tst_CoworkingControls::bar1DClosesWhileInvalid()
{
    resource(kRoom)->fillData(false, {}, {}, {});
    QPointer<QQuickItem> bar = open1D(kNewMeeting, {{"meetingRoom", objectValue(resource(kRoom))}});
    QTRY_VERIFY(!bar);
    resource(kRoom)->fillData(true, {}, {}, {});
    bar = open1D(kNewMeeting, {{"meetingRoom", objectValue(resource(kRoom))}});
    QVERIFY(bar);
    QTest::qWait(50);
    QVERIFY(bar);
    resource(kRoom)->fillData(false, {}, {}, {});
    QTRY_VERIFY(!bar);

    resource(kRoom)->fillData(true, {}, answer({meeting("a", on(10), on(11)), meeting("b", on(12), on(13))}), {});
    bar = open1D(kNewMeeting, {{"meetingRoom", objectValue(resource(kRoom))},
                               {"meeting", objectValue(resource(kRoom)->events().first())}});
    QVERIFY(bar);
    QCOMPARE(bar->property("uid").toString(), QStringLiteral("a"));
    resource(kRoom)->fillData(true, {}, answer({meeting("b", on(12), on(13))}), {});
    QTRY_VERIFY(!bar);
}

void tst_CoworkingControls::bar1DBusyCover()
{
    QPointer<QQuickItem> bar = open1D(kNewMeeting, {{"meetingRoom", objectValue(resource(kRoom))}});
    QVERIFY(bar);
    const auto closeBar = qScopeGuard([&] { if (bar) QMetaObject::invokeMethod(bar, "close"); });
    QQuickItem* cover = LightTestSupport::child(bar.data(), "busyCover");
    QVERIFY(!cover->isVisible());
    resource(kRoom)->setBusy(true);
    QVERIFY(cover->isVisible());
    // Over the whole bar, the card included.
    QCOMPARE(cover->parentItem(), bar.data());
    QCOMPARE(cover->size(), bar->size());
    QVERIFY(BelvoTest::saveShot(mainWindow()->grabWindow(), QStringLiteral("coworking1d_busy.png")));
    resource(kRoom)->setBusy(false);
    QVERIFY(!cover->isVisible());
}

// The project's meeting rooms (the desk is none), the size filter and each room's state line,
// renewed by the search's own second timer, which goes with it.
void tst_CoworkingControls::search1DRows_data()
{
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QJsonArray>("items");
    QTest::addColumn<QString>("state");   // %1 free in, %2 free for, %3 free until, %4 minutes
    QTest::newRow("under way") << true << QJsonArray{meeting("a", on(9, 30), on(10, 45))} << "%145%4 (в 10:45)";
    QTest::newRow("under way over an hour") << true << QJsonArray{meeting("a", on(9, 30), on(11, 5))} << "%101:05 (в 11:05)";
    QTest::newRow("next") << true << QJsonArray{meeting("a", on(10, 5), on(11))} << "%205%4(%3 10:05)";
    QTest::newRow("cancelled under way")
        << true << QJsonArray{meeting("a", on(9, 30), on(10, 45), {{"IsCancelled", true}})} << "%2";
    QTest::newRow("invalid") << false << QJsonArray{} << "invalid";
}

void tst_CoworkingControls::search1DRows()
{
    host()->setContextProperty(QStringLiteral("currentProject"), objectValue(m_project.project()));
    QFETCH(bool, valid);
    QFETCH(QJsonArray, items);
    QFETCH(QString, state);
    setClock(on(9));
    resource(kRoom)->fillData(valid, {}, answer(items), {});
    QPointer<QQuickItem> bar = open1D(kSearch, {});
    QVERIFY(bar);
    const auto closeBar = qScopeGuard([&] { if (bar) QMetaObject::invokeMethod(bar, "close"); });
    const QList<QQuickItem*> rows = LightTestSupport::itemsNamed(bar.data(), QStringLiteral("roomRow"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first()->property("room").value<QObject*>(), static_cast<QObject*>(resource(kRoom)));
    QCOMPARE(LightTestSupport::child(rows.first(), "roomName")->property("text").toString(), resource(kRoom)->displayName());
    QCOMPARE(LightTestSupport::child(rows.first(), "roomName")->property("textFormat").toInt(), int(Qt::PlainText));
    // The rooms report no size: the filter offers any size alone.
    QCOMPARE(entryTexts(LightTestSupport::child(bar.data(), "capacityCombo")), QStringList{langpack("engineryCoworkingCapacityAll")});
    QPointer<QObject> ticker = bar->property("ticker").value<QObject*>();
    QCOMPARE(ticker->property("interval").toInt(), 1000);
    QVERIFY(ticker->property("running").toBool());
    setClock(on(10));
    QMetaObject::invokeMethod(ticker, "triggered");
    const QString want = state == QLatin1String("invalid")
                             ? langpack("subjCoworkingInvalid")
                             : QString(state).replace("%1", langpack("subjCoworkingFreeIn"))
                                   .replace("%2", langpack("subjCoworkingFreeFor"))
                                   .replace("%3", langpack("subjCoworkingFreeUntil"))
                                   .replace("%4", langpack("subjCoworkingminutes"));
    QCOMPARE(LightTestSupport::child(rows.first(), "roomState")->property("text").toString(), want);
    if (QTest::currentDataTag() == QLatin1String("under way"))
        QVERIFY(BelvoTest::saveShot(mainWindow()->grabWindow(), QStringLiteral("coworking1d_search.png")));
    QMetaObject::invokeMethod(bar, "close");
    QTRY_VERIFY(!ticker);
}

// A tap on a room opens its booking bar with the booking under way, over the search.
void tst_CoworkingControls::search1DOpensTheBooking()
{
    host()->setContextProperty(QStringLiteral("currentProject"), objectValue(m_project.project()));
    setClock(on(10));
    resource(kRoom)->fillData(true, {}, answer({meeting("a", on(9, 30), on(10, 45))}), {});
    QPointer<QQuickItem> bar = open1D(kSearch, {});
    QVERIFY(bar);
    const auto closeBar = qScopeGuard([&] { if (bar) QMetaObject::invokeMethod(bar, "close"); });
    QQuickItem* row = LightTestSupport::child(bar.data(), "roomRow");
    QTRY_VERIFY(BelvoShellTest::laidOut(bar));
    click(row);
    QPointer<QQuickItem> booking;
    QTRY_VERIFY((booking = LightTestSupport::child(mainWindow()->contentItem(), "newMeetingBar1D")));
    const auto closeBooking = qScopeGuard([&] { if (booking) QMetaObject::invokeMethod(booking, "close"); });
    QCOMPARE(booking->parentItem(), bar->parentItem());
    QCOMPARE(booking->property("meetingRoom").value<QObject*>(), static_cast<QObject*>(resource(kRoom)));
    QCOMPARE(booking->property("uid").toString(), QStringLiteral("a"));
    QVERIFY(BelvoTest::saveShot(mainWindow()->grabWindow(), QStringLiteral("coworking1d_search_booking.png")));
}

// The door screen over the real room, its finder by the screen's default address: the room's
// state and meeting panel, the time line without the cancelled booking, grey while invalid.
void tst_CoworkingControls::doorScreenOverTheRoom_data()
{
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QJsonArray>("items");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("span");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("under way") << true << QJsonArray{meeting("a", on(9, 30), on(10, 45), {{"Subject", "<b>x</b>"}})}
                               << QStringLiteral("Встреча идет") << "#DA4844" << "09:30 - 10:45"
                               << QStringList{"10:00-10:45+", "10:45-19:00"};
    QTest::newRow("cancelled skipped")
        << true << QJsonArray{meeting("a", on(9, 30), on(10, 45), {{"IsCancelled", true}}), meeting("b", on(11), on(12))}
        << QStringLiteral("Свободно") << "#5FC5AB" << "11:00 - 12:00"
        << QStringList{"10:00-11:00", "11:00-12:00+", "12:00-19:00"};
    QTest::newRow("soon") << true << QJsonArray{meeting("a", on(10, 5), on(10, 30))} << QStringLiteral("Осталось 5 минут")
                          << "#FBA733" << "10:05 - 10:30" << QStringList{"10:00-10:05", "10:05-10:30+", "10:30-19:00"};
    // Grey, the line disabled over the rest of the day.
    QTest::newRow("invalid") << false << QJsonArray{meeting("a", on(9, 30), on(10, 45))} << "" << "#808080" << ""
                             << QStringList{"10:00-19:00"};
}

void tst_CoworkingControls::doorScreenOverTheRoom()
{
    QFETCH(bool, valid);
    QFETCH(QJsonArray, items);
    QFETCH(QString, state);
    QFETCH(QString, colour);
    QFETCH(QString, span);
    QFETCH(QStringList, entries);
    resource(kRoom)->fillData(true, {}, answer(items), {});
    QPointer<QQuickItem> korv;
    const auto closeKorv = qScopeGuard([&] { delete korv; });
    {
        BelvoTest::MessageCapture capture;
        korv = (open1D(QStringLiteral("qrc:/Classic/Common/KorvCity/main.qml"),
                          {{"width", mainWindow()->width()}, {"height", mainWindow()->height()}}));
        QVERIFY(korv);
        QCOMPARE(capture.texts(QtWarningMsg), QStringList{});
    }
    QObject* finder = korv->property("utils").value<QObject*>();
    QVERIFY(finder);
    QCOMPARE(finder->objectName(), QStringLiteral("meetingFinder"));
    korv->findChild<QObject*>(QStringLiteral("korvClock"))->setProperty("running", false);
    korv->setProperty("meetingRoom", objectValue(resource(kRoom)));
    korv->setProperty("now", on(10));
    if (!valid)
        resource(kRoom)->fillData(false, {}, {}, {});
    QCOMPARE(LightTestSupport::child(korv.data(), "stateText")->property("text").toString(), state);
    QCOMPARE(LightTestSupport::child(korv.data(), "StatusPanel")->property("color").value<QColor>(), QColor(colour));
    QCOMPARE(LightTestSupport::child(korv.data(), "roomName")->property("text").toString(), resource(kRoom)->displayName());
    QQuickItem* panel = LightTestSupport::child(korv.data(), "MeetingPanel");
    QCOMPARE(LightTestSupport::child(panel, "meetingSpan")->property("text").toString(), span);
    if (!span.isEmpty()) {
        Entities::CoworkingEvent* shown = nullptr;
        for (Entities::CoworkingEvent* event : resource(kRoom)->events())
            shown = event->start().toString(QStringLiteral("hh:mm")) == span.left(5) ? event : shown;
        QVERIFY(shown);
        QCOMPARE(LightTestSupport::child(panel, "meetingSubject")->property("text").toString(), shown->subject());
        QCOMPARE(LightTestSupport::child(panel, "meetingOrganizer")->property("text").toString(), shown->organizer()->name());
    }
    QQuickItem* line = LightTestSupport::child(korv.data(), "TimeLine");
    QCOMPARE(line->isEnabled(), valid);
    QList<QQuickItem*> shownEntries = LightTestSupport::itemsNamed(line, QStringLiteral("timeEntry"));
    std::sort(shownEntries.begin(), shownEntries.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
    QStringList seen;
    for (QQuickItem* entry : shownEntries)
        seen << LightTestSupport::child(entry, "timeLabel")->property("text").toString()
                    + (entry->property("busy").toBool() ? "+" : "");
    QCOMPARE(seen, entries);
    if (QTest::currentDataTag() == QLatin1String("under way"))
        QVERIFY(BelvoTest::saveShot(mainWindow()->grabWindow(), QStringLiteral("coworking1d_korvcity.png")));
}

int main(int argc, char** argv)
{
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_CoworkingControls>(); });
}

#include "tst_coworkingcontrols.moc"
