// The first demo project's generic devices end to end in both protocols of demo mode (generic
// devices speak items in either): the button, dashboard and portal of room 101 and their generics
// subsystem through the UI session and the in-process gateway with its conveyors, answered by the
// real generic twins; their project values across a pause of the session.
#include <QElapsedTimer>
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
#include "entities/generic/live/ButtonObject.h"
#include "entities/generic/live/DashboardObject.h"
#include "entities/generic/live/GenericsObject.h"
#include "entities/generic/live/PortalObject.h"
#include "entities/generic/simulated/ButtonCouple.h"
#include "entities/registration/EntityRegistration.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "sync/gateway/PnxClient.h"
#include "sync/gateway/QPnxService.h"

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;
namespace S = Vesk::Orvel::Synchronizer;

namespace {

// Room 101 at location 3: the button, the dashboard, the portal and their subsystem.
constexpr int kButton = 91;
constexpr int kDashboard = 92;
constexpr int kPortal = 93;
constexpr int kGenerics = 110;
constexpr int kLocation = 3;
// The settings file's demo cloud code, which the portal's twin puts in its link.
const char kCloudCode[] = "123456789012";
// A twin stamps its acknowledgement 300 ms and its answer 1200 ms ahead; the gateway sends what
// is due every 100 ms; a loaded machine under the sanitizers adds the rest, once for every window.
constexpr qint64 kAckMs = 300;
constexpr qint64 kStateMs = 1200;
constexpr qint64 kConveyorMs = 100;
constexpr qint64 kSlackMs = 400;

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
        QSharedPointer<E::DuvovodazObject> generics;
        E::ILocation* location = nullptr;
    };

    // ":/Project1" in the given protocol through the embedded source, location 3 attached.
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
        room.generics = live.getDuvovodaz(kGenerics);
        for (E::ILocation* location : session().project()->userLocations())
            if (location->id() == kLocation)
                room.location = location;
        if (!room.location)
            return false;
        room.location->attach();
        return room.button && room.dashboard && room.portal && room.generics;
    }

private Q_SLOTS:
    void initTestCase()
    {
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

        // The subsystem subscribes nothing with the demo source: attaching the room again sends
        // no subscription request to the gateway.
        {
            BelvoTest::MessageCapture cap(false);
            room.location->detach();
            QCOMPARE(room.generics->refCount(), 0);
            room.location->attach();
            QCOMPARE(room.generics->refCount(), 1);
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

        // Three requests side by side: the button switched on, the dashboard's address and the
        // portal's link and location asked for.
        const QString link = QStringLiteral("belvo://loadproject?cloudCode=%1").arg(QLatin1String(kCloudCode));
        QVector<Watch> watches{
            {"button on", room.button->on(),
             [&] { return room.button->on()->stored().isValid() && room.button->on()->stored().value(); }},
            {"dashboard url", room.dashboard->url(),
             [&] { return room.dashboard->url()->stored().isValid(); }},
            {"portal url", room.portal->url(),
             [&] { return room.portal->url()->stored().isValid() && room.portal->url()->value().toUrl() == QUrl(link); }},
            {"portal location", room.portal->locationID(),
             [&] { return room.portal->locationID()->stored().isValid() && room.portal->locationID()->stored().value() == 4; }}};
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
        // The value does not change before the twin answers.
        QVERIFY(!room.button->on()->stored().value());
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (const Watch& watch : watches)
                    if (watch.finalAfterMs < 0 || !watch.channel->pendingKeys().isEmpty())
                        return false;
                return true;
            },
            int(kStateMs + kConveyorMs + kSlackMs + 3000)));
        for (const Watch& watch : watches) {
            qInfo("%s, %s: pending after %lld ms, final after %lld ms", items ? "items" : "legacy",
                  qPrintable(watch.name), watch.pendingAfterMs, watch.finalAfterMs);
            QVERIFY2(watch.pendingAfterMs >= kAckMs && watch.pendingAfterMs <= kAckMs + kConveyorMs + kSlackMs,
                     qPrintable(watch.name));
            QVERIFY2(watch.finalAfterMs >= kStateMs && watch.finalAfterMs <= kStateMs + kConveyorMs + kSlackMs,
                     qPrintable(watch.name));
        }
        QCOMPARE(room.dashboard->url()->value(), QVariant(QUrl("http://127.0.0.1:58080/fmtLog")));
        QCOMPARE(room.portal->url()->value().toUrl(), QUrl(link));
        auto* client = qobject_cast<S::PnxClient*>(session().session().client());
        auto* twins = client ? dynamic_cast<E::LbkEntities*>(client->service()->registry()) : nullptr;
        QVERIFY(twins);
        auto* twin = qobject_cast<E::ButtonCouple*>(twins->getEnginery(kButton).data());
        QVERIFY(twin && twin->on());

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
        session().pause(false);
        QTRY_VERIFY(session().session().isReady());
        QTRY_VERIFY(room.button->valid());
        QCOMPARE(room.button->on()->stored().value(), true);
        QCOMPARE(room.button->title()->value(), QVariant(QStringLiteral("Coffee")));
    }
};

BELVO_TEST_MAIN(TestUiSessionGeneric)
#include "tst_uisessiongeneric.moc"
