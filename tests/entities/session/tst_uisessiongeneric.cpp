// The first demo project's generic devices end to end in both protocols of demo mode (generic
// devices speak items in either): the button, dashboard, portal, editor, indicator, regulator and
// selector of room 101 and their generics subsystem through the UI session and the in-process
// gateway with its conveyors, answered by the real generic twins; their project values across a
// pause of the session; the heating subsystem of room 102, which has no twin.
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QSettings>
#include <QtTest>

#include <functional>
#include <memory>

#include "DemoClasses.h"
#include "SessionDoubles.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/generic/GenericFixture.h"
#include "entities/generic/live/ButtonObject.h"
#include "entities/generic/live/DashboardObject.h"
#include "entities/generic/live/EditorObject.h"
#include "entities/generic/live/GenericsObject.h"
#include "entities/generic/live/HeatingObject.h"
#include "entities/generic/live/IndicatorObject.h"
#include "entities/generic/live/PortalObject.h"
#include "entities/generic/live/RegulatorObject.h"
#include "entities/generic/live/SelectorObject.h"
#include "entities/generic/simulated/ButtonCouple.h"
#include "history/chart/ChartAssistant.h"
#include "model/chart/ChartRequest.h"
#include "entities/registration/EntityRegistration.h"
#include "support/LoadLag.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "sync/gateway/PnxClient.h"
#include "sync/gateway/QPnxService.h"

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;
namespace S = Vesk::Orvel::Synchronizer;

namespace {

// Room 101 at location 3: the button, the dashboard, the portal, the editor, the indicator, the
// regulator, the selector and their subsystem; room 102 at location 4 with its heating subsystem.
constexpr int kButton = 91;
constexpr int kDashboard = 92;
constexpr int kPortal = 93;
constexpr int kEditor = 94;
constexpr int kIndicator = 95;
constexpr int kRegulator = 96;
constexpr int kSelector = 97;
constexpr int kGenerics = 110;
constexpr int kHeating = 111;
constexpr int kLocation = 3;
constexpr int kHeatingLocation = 4;
// The settings file's demo cloud code, which the portal's twin puts in its link.
const char kCloudCode[] = "123456789012";
// A twin stamps its acknowledgement 300 ms and its answer 1200 ms ahead; the gateway sends what
// is due every 100 ms; a loaded machine under the sanitizers adds the rest, once for every window.
constexpr qint64 kAckMs = 300;
constexpr qint64 kStateMs = 1200;
constexpr qint64 kConveyorMs = 100;
constexpr qint64 kSlackBaseMs = 400;
// The slack past a due time and the conveyor: the fixed allowance for the work between, stretched
// as far as a loaded machine stretches work.
qint64 slackMs()
{
    return BelvoTest::LoadLag::slackMs(kSlackBaseMs);
}

// One request and the channel that shows its answer: its first pending mark and the final value
// that makes done() hold, each counted from when the requests left.
struct Watch
{
    QString name;
    IStoredChannel* channel;
    std::function<bool()> done;
    qint64 pendingAfterMs = -1;
    qint64 finalAfterMs = -1;
};

QString stateName(const IStoredChannel* channel)
{
    return channel->storedValue()->isEmpty() ? QStringLiteral("empty")
        : channel->storedValue()->isValid()  ? QStringLiteral("valid")
                                             : QStringLiteral("invalid");
}

// The value the indicator shows under a metric's name; undefined while it shows none.
QJsonValue metric(E::IndicatorObject* indicator, const QString& name)
{
    for (const R::NamedValue& record : indicator->metrics()->stored().value())
        if (record.name() == name)
            return record.value();
    return QJsonValue(QJsonValue::Undefined);
}

} // namespace

class TestUiSessionGeneric : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;

    struct Room
    {
        E::ButtonObject* button = nullptr;
        E::DashboardObject* dashboard = nullptr;
        E::PortalObject* portal = nullptr;
        E::EditorObject* editor = nullptr;
        E::IndicatorObject* indicator = nullptr;
        E::RegulatorObject* regulator = nullptr;
        E::SelectorObject* selector = nullptr;
        QSharedPointer<E::DuvovodazObject> generics;
        QSharedPointer<E::DuvovodazObject> heating;
        E::ILocation* location = nullptr;
        E::ILocation* heatingLocation = nullptr;
    };

    // ":/Project1" in the given protocol through the embedded source, locations 3 and 4 attached.
    bool loadDemo(bool items, Room& room)
    {
        m_options->setUseJSONPacketsInDemo(items);
        startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
        if (!waitForProject(1001))
            return false;
        const E::OVLEntities& live = *session().entities();
        room.button = qobject_cast<E::ButtonObject*>(live.getEnginery(kButton).data());
        room.dashboard = qobject_cast<E::DashboardObject*>(live.getEnginery(kDashboard).data());
        room.portal = qobject_cast<E::PortalObject*>(live.getEnginery(kPortal).data());
        room.editor = qobject_cast<E::EditorObject*>(live.getEnginery(kEditor).data());
        room.indicator = qobject_cast<E::IndicatorObject*>(live.getEnginery(kIndicator).data());
        room.regulator = qobject_cast<E::RegulatorObject*>(live.getEnginery(kRegulator).data());
        room.selector = qobject_cast<E::SelectorObject*>(live.getEnginery(kSelector).data());
        room.generics = live.getDuvovodaz(kGenerics);
        room.heating = live.getDuvovodaz(kHeating);
        for (E::ILocation* location : session().project()->userLocations()) {
            if (location->id() == kLocation)
                room.location = location;
            if (location->id() == kHeatingLocation)
                room.heatingLocation = location;
        }
        if (!room.location || !room.heatingLocation)
            return false;
        room.location->attach();
        room.heatingLocation->attach();
        return room.button && room.dashboard && room.portal && room.editor && room.indicator && room.regulator
            && room.selector && room.generics && room.heating;
    }

private Q_SLOTS:
    void initTestCase()
    {
        BelvoTest::LoadLag::start();
        {
            QSettings file(System::CoreOptions::settingsPath(), QSettings::IniFormat);
            file.setValue(QStringLiteral("Demo/CloudCode"), QString::fromLatin1(kCloudCode));
        }
        m_options = UiSessionTest::registerDemoClasses();
    }

    void cleanupTestCase() { E::clearSimulatedRegistry(); }

    void cleanup()
    {
        reset();
        m_options->setUseJSONPacketsInDemo(true);
    }

    void road_data()
    {
        QTest::addColumn<bool>("items");
        QTest::newRow("items") << true;
        QTest::newRow("legacy variables") << false;
    }

    void road()
    {
        QFETCH(bool, items);
        Room room;
        QVERIFY(loadDemo(items, room));
        QVERIFY(typeid(*room.generics) == typeid(E::GenericsObject));
        QCOMPARE(int(room.generics->self()), 1120000);
        QCOMPARE(room.generics->refCount(), 1);

        // The heating subsystem of room 102 exists on the live side only.
        QVERIFY(typeid(*room.heating) == typeid(E::HeatingObject));
        QCOMPARE(int(room.heating->self()), 1121000);
        QCOMPARE(room.heating->refCount(), 1);
        auto* client = qobject_cast<S::PnxClient*>(session().session().client());
        auto* twins = client ? dynamic_cast<E::LbkEntities*>(client->service()->registry()) : nullptr;
        QVERIFY(twins);
        QVERIFY(twins->getDuvovodaz(kGenerics));
        QVERIFY(!twins->getDuvovodaz(kHeating));

        // The subsystems subscribe nothing with the demo source: attaching the rooms again sends
        // no subscription request to the gateway.
        {
            BelvoTest::MessageCapture cap(false);
            room.location->detach();
            room.heatingLocation->detach();
            QCOMPARE(room.generics->refCount(), 0);
            QCOMPARE(room.heating->refCount(), 0);
            room.location->attach();
            room.heatingLocation->attach();
            QCOMPARE(room.generics->refCount(), 1);
            QCOMPARE(room.heating->refCount(), 1);
            QTest::qWait(int(kConveyorMs));
            QVERIFY(!cap.contains(QStringLiteral("SUBSCRIBE_REQ")));
        }

        // The start: the button valid and off from its twin's start item, the titles the
        // descriptors' while the building sends none, the button's surface as the project draws it.
        QTRY_VERIFY(room.button->valid());
        QCOMPARE(room.button->on()->stored().value(), false);
        QCOMPARE(room.button->title()->value(), QVariant(QStringLiteral("Coffee")));
        QCOMPARE(room.dashboard->title()->value(), QVariant(QStringLiteral("Energy")));
        QCOMPARE(room.portal->title()->value(), QVariant(QStringLiteral("Office 102")));
        for (E::IGenericObject* generic :
             std::initializer_list<E::IGenericObject*>{room.button, room.dashboard, room.portal})
            QCOMPARE(stateName(generic->title()), QStringLiteral("empty"));
        const std::vector<R::GenericSurface> surfaces = room.button->zirSurfaces();
        QCOMPARE(surfaces.size(), size_t(1));
        QCOMPARE(surfaces.front().key(), 'S');
        QCOMPARE(surfaces.front().fillColor(), QColor("#9e9e9e"));
        QVERIFY(room.portal->hideLabel() && !room.button->hideLabel());
        QCOMPARE(room.dashboard->url()->value(), QVariant(QUrl("http://127.0.0.1:58080/fmtLog")));
        QCOMPARE(room.portal->locationID()->value(), QVariant(4));
        QVERIFY(room.portal->url()->value().toUrl().isEmpty());

        // The start items of the regulator, the selector and the indicator; the editor is told
        // nothing and is valid with nothing shown.
        QTRY_VERIFY(room.regulator->valid() && room.selector->valid());
        QCOMPARE(room.regulator->level()->stored().value(), 0.0);
        QCOMPARE(room.selector->mode()->stored().value(), QStringLiteral("eco"));
        QTRY_COMPARE(room.indicator->metrics()->stored().value().size(), 2);
        QVERIFY(room.indicator->valid());
        QCOMPARE(metric(room.indicator, "state"), QJsonValue("OK"));
        const QJsonValue draw = metric(room.indicator, "power");
        QVERIFY2(draw == QJsonValue(42) || draw == QJsonValue(3.14) || draw == QJsonValue("String"),
                 qPrintable(GenericTest::namedText(room.indicator->metrics()->stored().value())));
        QVERIFY(room.editor->valid());
        QCOMPARE(stateName(room.editor->forms()), QStringLiteral("empty"));

        // The power metric's chart: its request goes out and stays unanswered in demo mode.
        QCOMPARE(room.indicator->assistantMgrs().size(), size_t(1));
        QCOMPARE(room.indicator->assistantMgrs().front()->getTag(), QStringLiteral("power"));
        QObject view;
        E::ChartAssistant* chart = room.indicator->assistantMgrs().front()->assistant(&view);
        QVERIFY(chart);
        QSignalSpy chartAnswers(chart->chartDS()->jsonChartProxy(), &System::JsonChartProxy::updateHistory);
        chart->send(Zir::ChartRequest());

        // Requests side by side: the button switched on, the dashboard's address and the portal's
        // link and location asked for, a form, a level and a mode written.
        const QString link = QStringLiteral("belvo://loadproject?cloudCode=%1").arg(QLatin1String(kCloudCode));
        QVector<Watch> watches{
            {"button on", room.button->on(),
             [&] { return room.button->on()->stored().isValid() && room.button->on()->stored().value(); }},
            {"dashboard url", room.dashboard->url(),
             [&] { return room.dashboard->url()->stored().isValid(); }},
            {"portal url", room.portal->url(),
             [&] { return room.portal->url()->stored().isValid() && room.portal->url()->value().toUrl() == QUrl(link); }},
            {"portal location", room.portal->locationID(),
             [&] { return room.portal->locationID()->stored().isValid() && room.portal->locationID()->stored().value() == 4; }},
            {"editor comfort", room.editor->forms(),
             [&] { return GenericTest::namedText(room.editor->forms()->stored().value()) == QStringLiteral("comfort=21.5"); }},
            {"regulator level", room.regulator->level(),
             [&] {
                 const auto& level = room.regulator->level()->stored();
                 return level.isValid() && level.value() == 120;
             }},
            {"selector mode", room.selector->mode(),
             [&] {
                 const auto& mode = room.selector->mode()->stored();
                 return mode.isValid() && mode.value() == QStringLiteral("boost");
             }}};
        QElapsedTimer clock;
        QObject context;
        for (Watch& watch : watches) {
            Watch* w = &watch;
            connect(w->channel, &QMutable::changed, &context, [w, &clock](bool final) {
                if (!final && w->pendingAfterMs < 0)
                    w->pendingAfterMs = clock.elapsed();
            });
            connect(w->channel, &IStoredChannel::permanent, &context, [w, &clock](bool final, const QDateTime&) {
                if (final && w->finalAfterMs < 0 && w->done())
                    w->finalAfterMs = clock.elapsed();
            });
        }
        clock.start();
        room.button->on()->setValue(true);
        const R::ClassId::Enum dashboardUrl[] = {R::ClassId::Dashboard_Url};
        room.dashboard->getBundle(dashboardUrl, 1);
        const R::ClassId::Enum portalValues[] = {R::ClassId::Portal_Url, R::ClassId::Portal_LocationID};
        room.portal->getBundle(portalValues, 2);
        room.editor->write(QStringLiteral("comfort"), 21.5);
        // Above the project's maximum of 100: sent and kept as it is.
        room.regulator->level()->setValue(120);
        room.selector->mode()->setValue(QStringLiteral("boost"));
        // The values do not change before the twins answer.
        QVERIFY(!room.button->on()->stored().value());
        QVERIFY(room.editor->forms()->stored().value().isEmpty());
        QCOMPARE(room.regulator->level()->stored().value(), 0.0);
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (const Watch& watch : watches)
                    if (watch.finalAfterMs < 0 || !watch.channel->pendingKeys().isEmpty())
                        return false;
                return true;
            },
            int(kStateMs + kConveyorMs + slackMs() + 3000)));
        for (const Watch& watch : watches) {
            qInfo("%s, %s: pending after %lld ms, final after %lld ms", items ? "items" : "legacy",
                  qPrintable(watch.name), watch.pendingAfterMs, watch.finalAfterMs);
            QVERIFY2(watch.pendingAfterMs >= kAckMs && watch.pendingAfterMs <= kAckMs + kConveyorMs + slackMs(),
                     qPrintable(watch.name));
            QVERIFY2(watch.finalAfterMs >= kStateMs && watch.finalAfterMs <= kStateMs + kConveyorMs + slackMs(),
                     qPrintable(watch.name));
        }
        QCOMPARE(room.dashboard->url()->value(), QVariant(QUrl("http://127.0.0.1:58080/fmtLog")));
        QCOMPARE(room.portal->url()->value().toUrl(), QUrl(link));
        auto* twin = qobject_cast<E::ButtonCouple*>(twins->getEnginery(kButton).data());
        QVERIFY(twin && twin->on());

        // A second form: both listed, in name order; the twin's one value is the last written.
        room.editor->write(QStringLiteral("note"), QJsonObject{{"text", "hi"}});
        QTRY_COMPARE_WITH_TIMEOUT(GenericTest::namedText(room.editor->forms()->stored().value()),
                                  QStringLiteral("comfort=21.5 note={\"text\":\"hi\"}"),
                                  int(kStateMs + kConveyorMs + slackMs() + 3000));
        QVERIFY(room.editor->valid());
        QVERIFY(room.editor->forms()->pendingKeys().isEmpty());
        // The chart request had the whole time of the writes' answers.
        QCOMPARE(chartAnswers.count(), 0);

        // A pause resets every function: the project values show again, nothing valid; the resumed
        // session's start item makes the button valid again, on as its twin holds it.
        session().pause(true);
        QVERIFY(session().session().isPaused());
        QTRY_VERIFY(room.button->on()->stored().isEmpty());
        QVERIFY(!room.button->valid());
        QCOMPARE(room.button->title()->value(), QVariant(QStringLiteral("Coffee")));
        QCOMPARE(room.dashboard->url()->value(), QVariant(QUrl("http://127.0.0.1:58080/fmtLog")));
        QCOMPARE(room.portal->locationID()->value(), QVariant(4));
        QVERIFY(room.portal->url()->value().toUrl().isEmpty());
        for (IStoredChannel* channel :
             std::initializer_list<IStoredChannel*>{room.button->title(), room.dashboard->title(), room.portal->title(),
                                                    room.dashboard->url(), room.portal->url(), room.portal->locationID()})
            QCOMPARE(stateName(channel), QStringLiteral("empty"));
        QVERIFY(room.indicator->metrics()->stored().isEmpty() && !room.regulator->valid());
        session().pause(false);
        QTRY_VERIFY(session().session().isReady());
        QTRY_VERIFY(room.button->valid());
        QCOMPARE(room.button->on()->stored().value(), true);
        QCOMPARE(room.button->title()->value(), QVariant(QStringLiteral("Coffee")));
        // The resumed session's start items: the level and the mode the twins hold, a new draw
        // for the power metric, which reaches its open chart when it is a number.
        QTRY_VERIFY(room.regulator->valid() && room.selector->valid());
        QCOMPARE(room.regulator->level()->stored().value(), 120.0);
        QCOMPARE(room.selector->mode()->stored().value(), QStringLiteral("boost"));
        // A draw is a number two times in three: a few more sessions make one certain enough.
        QJsonValue redraw;
        for (int sessions = 1;; ++sessions) {
            QTRY_COMPARE(room.indicator->metrics()->stored().value().size(), 2);
            redraw = metric(room.indicator, "power");
            if (redraw.isDouble() || sessions == 12)
                break;
            QVERIFY(chart->chartDS()->currentValue().timestamp().isNull());
            session().pause(true);
            QTRY_VERIFY(room.indicator->metrics()->stored().isEmpty());
            session().pause(false);
            QTRY_VERIFY(session().session().isReady());
        }
        QVERIFY2(redraw.isDouble(), "twelve sessions without a number");
        QCOMPARE(chart->chartDS()->currentValue().value(), redraw.toDouble());
        QVERIFY(chart->chartDS()->currentValue().isValid());
    }
};

BELVO_TEST_MAIN(TestUiSessionGeneric)
#include "tst_uisessiongeneric.moc"
