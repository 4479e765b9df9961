// The meeting rooms' and workplaces' scene controls. The booking in progress and the status
// colours as functions of (bookings, now); then on a real scene in the program's engine host over
// the real bookable resources of a small project on the recording session manager, their
// calendars filled through the handler interface the mail manager fills them through: the rows,
// the surface, the fading by the coworking bar's state, the looks, and what repaints them.
#include "ui/controls/lighting/support/LightItems.h"
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"

#include "entities/meeting/BookingJson.h"
#include "support/RecordingNavoManager.h"

#include "app/json/JsonEnum.h"
#include "app/values/StoreType.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/DuvovodazObject.h"
#include "entities/meeting/MeetingEntities.h"
#include "entities/meeting/booking/CoworkingEvent.h"
#include "entities/meeting/rooms/CoworkingResObject.h"
#include "ui/controls/coworking/CoworkingControls.h"
#include "ui/controls/coworking/CoworkingLooks.h"
#include "ui/controls/coworking/MeetingRoomControl.h"
#include "ui/controls/coworking/WorkplaceControl.h"
#include "ui/controls/lighting/LightLooks.h"
#include "ui/scene/Dadod.h"
#include "ui/shell/groups/EngineryGroup.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest>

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
    void tapAsksForTheBookingBarWhenValid();

    void sideBarSizes();
    void sideBarIconOpensTheTable();

    void tableRows();
    void tableTimes_data();
    void tableTimes();
    void tableWithoutCoworking();
    void tableEquipment_data();
    void tableEquipment();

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
    QString langpack(const char* key) const
    {
        return host()->rootContext()->contextProperty("Langpack").value<QObject*>()->property(key).toString();
    }

    SceneProject m_project;
    std::unique_ptr<E::Dadod> m_scene;
    std::unique_ptr<E::EngineryGroup> m_sideBar;
    std::unique_ptr<QObject> m_clock;
    QPointer<QQuickItem> m_table;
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
    QJsonArray placedDevices;
    for (int dev : kResources) {
        const float x = float(dev) * 80.0f - 120.0f;
        surfaces.append(enginerySurface(dev, 'S', {boxSubsurface({x, -20, 0}, {x + 60, 20, 2})}));
        placedDevices.append(device(dev));
    }
    m_project.model(model(10, {construction("#808080", {boxSubsurface({-300, -100, -20}, {300, 100, 0})})}, {},
                          surfaces));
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

    m_sideBar = createSideBar(Zir::DuvovodazType::Coworking);
    QVERIFY(m_sideBar);
    QCOMPARE(m_sideBar->objectName(), QStringLiteral("CoworkingSideBar"));
}

void tst_CoworkingControls::cleanupTestCase()
{
    setClock({});
    m_clock.reset();
    m_sideBar.reset();
    m_scene.reset();
    flushDeletions();
}

// Each case starts from empty, valid calendars.
void tst_CoworkingControls::init()
{
    if (!m_scene)
        return;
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

// Expanded 3c + 2i wide, full page 4c + 3i; the icon 2c + i at the left edge in the coworking
// colour.
// A tap on a resource without calendar data asks for nothing; on a valid one it asks the root UI
// for the booking bar, the next document to come, so the ask shows as the root UI's creation
// error (a successful creation clears it first).
void tst_CoworkingControls::tapAsksForTheBookingBarWhenValid()
{
    for (int dev : kResources) {
        const std::unique_ptr<QQuickItem> cell(
            rootUI()->createItem(QStringLiteral("Classic/Duvovodaz/Coworking/CoworkingsTable/TableCell")));
        QVERIFY(cell);
        QCOMPARE(rootUI()->creationError(), QString());
        resource(dev)->fillData(false, {}, {}, {});
        control(dev)->OnClick('S');
        QCOMPARE(rootUI()->creationError(), QString());
        resource(dev)->fillData(true, {}, {}, {});
        control(dev)->OnClick('S');
        QVERIFY(!rootUI()->creationError().isEmpty());
    }
}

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

int main(int argc, char** argv)
{
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_CoworkingControls>(); });
}

#include "tst_coworkingcontrols.moc"
