// The first demo project's hardware tiers end to end: its Sopra server and DALI line through the
// UI session and the in-process gateway, answered by their real twins, in one session. The
// server's mediator asks for the properties and the line's mediator for the bus state once at
// environment set-up, while nobody holds either: each answer waits in the session for its reader,
// and reaches it within one delivery pass of the first reference.
// Then, on a project of its own through the file source, the combined sensors of both DALI
// families and the street-light dimmer, answered by their twins.
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <set>

#include "DemoClasses.h"
#include "SessionDoubles.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/base/CommandBuilders.h"
#include "entities/core/dali/Dali2PvdCouple.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/dali/DaliMediator.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/hardware/live/DaliObject.h"
#include "entities/hardware/live/JointDali2BtnObject.h"
#include "entities/hardware/live/JointDali2LSObject.h"
#include "entities/hardware/live/JointDali2PSObject.h"
#include "entities/hardware/live/JointDaliDmRlObject.h"
#include "entities/hardware/live/KestraDaliCLObject.h"
#include "entities/hardware/live/KestraDaliCPObject.h"
#include "entities/hardware/live/KestraDaliObject.h"
#include "entities/hardware/live/UbroDmObject.h"
#include "entities/hardware/live/VintraCLObject.h"
#include "entities/hardware/live/VintraCPObject.h"
#include "entities/hardware/live/VintraObject.h"
#include "entities/hardware/simulated/UbroDmCouple.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "entities/hardware/live/SopraObject.h"
#include "entities/registration/EntityRegistration.h"
#include "entities/hardware/HardwareLayouts.h"
#include "entities/hardware/simulated/JointDaliDmRlCouple.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2LightSensor.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2PresenceSensor.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliCombiSens.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliDevice.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliLighting.h"
#include "packets/interfaces/live/lighting/JIOVLDaliEL.h"
#include "packets/interfaces/live/lighting/JIOVLDaliTW.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliDevice.h"
#include "packets/items/Address.h"
#include "packets/items/ItemBuilders.h"
#include "packets/items/SynItem.h"
#include "support/LoadLag.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "sync/gateway/PnxClient.h"
#include "sync/gateway/QPnxService.h"
#include "sync/session/INavoManager.h"
#include "sync/variables/VariableManager.h"

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;

namespace {

constexpr int kServer = 1;
constexpr int kDaliLine = 1;
// The twin stamps its answer 1200 ms ahead; the gateway sends what is due every 100 ms; the
// session hands held items over in a pass every 500 ms.
constexpr qint64 kStateMs = 1200;
constexpr qint64 kConveyorMs = 100;
constexpr qint64 kPassMs = 500;
constexpr qint64 kSlackBaseMs = 400;

qint64 slackMs()
{
    return BelvoTest::LoadLag::slackMs(kSlackBaseMs);
}

// A run (a full scan under index 0) or a get of index 0 to the line's bus, recorded as the
// configurator records its requests.
template<class Line>
void askBus(Line* line, Rozodu::Action::Enum action, Rozodu::ClassId::Enum bus = Rozodu::ClassId::Dali_Bus)
{
    const QUuid key = QUuid::createUuid();
    QVector<Rozodu::SynItem*> items;
    Rozodu::Address* address = line->makeAddress(bus, true);
    if (action == Rozodu::Action::run)
        Logic::_prepareBusSave(items, address, key, Rozodu::BusCommand::scan, nullptr);
    else
        Logic::_prepareBusGet(items, address, key);
    line->bus()->pendingActions().insert(key, action);
    line->sendBundle(items);
}

// The sensors' project of UiSessionTest::sensorArchive(), by its ids.
constexpr int kSensorProject = 1106;
constexpr int kGatewayLine = 2;
constexpr int kControllerLine = 3;
constexpr int kGatewayLight = 23;
constexpr int kGatewayPresence = 24;
constexpr int kControllerLight = 32;
constexpr int kControllerPresence = 33;
constexpr int kStreetLight = 41;

// The inspector's test command of a presence sensor: a run without data on its test target.
Rozodu::SynItem* testRun(E::IEntity* sensor)
{
    const QUuid key = QUuid::createUuid();
    auto* item = new Rozodu::SynItem(&key, QDateTime::currentDateTimeUtc());
    item->setAction(Rozodu::Action::run);
    item->set_address(sensor->makeAddress(Rozodu::ClassId::KestraDaliCombiPresence_TestTarget, true));
    return item;
}

// Stands in the live session for the reader at its key and counts what reaches it, handing it
// on to the reader it replaced, if any, which it gives back when it goes.
class CountingReader : public Rozodu::JIItemReader
{
public:
    CountingReader(Synchronizer::VariableManager& manager, int id, int cls)
        : m_manager(manager)
        , m_key(id, cls)
    {
        QMutexLocker lock(&m_manager.mutex());
        m_inner = m_manager.classIdReader(m_key);
        if (m_inner)
            m_manager.unregisterClassId(m_key);
        m_manager.registerClassId(m_key, this);
    }
    ~CountingReader() override
    {
        QMutexLocker lock(&m_manager.mutex());
        m_manager.unregisterClassId(m_key);
        if (m_inner)
            m_manager.registerClassId(m_key, m_inner);
    }

    void ProcessSynItem(const Rozodu::SynItem* item) override
    {
        ++states;
        if (m_inner)
            m_inner->ProcessSynItem(item);
    }
    void ProcessAckItem(const Rozodu::AckItem* item) override
    {
        ++acks;
        if (m_inner)
            m_inner->ProcessAckItem(item);
    }

    int acks = 0;
    int states = 0;

private:
    Synchronizer::VariableManager& m_manager;
    QPair<int, int> m_key;
    Rozodu::JIItemReader* m_inner = nullptr;
};
// A reference taken as the inspector takes it: under the session's variable lock.
int underLock(E::IEntity* entity, int (E::IEntity::*step)())
{
    QMutexLocker lock(&entity->navoManager()->variableManager().mutex());
    return (entity->*step)();
}

// The short addresses of a scan's devices: the control gear, then the DALI-2 input devices.
QList<int> addressesOf(const QJsonObject& scanData)
{
    QList<int> addresses;
    for (const char* kind : {"devices", "devices2"})
        for (const auto& device : scanData.value(kind).toArray())
            addresses << device.toObject().value("address").toInt();
    return addresses;
}

void window(const char* what, qint64 ms)
{
    qInfo("window: %s %lld ms", what, static_cast<long long>(ms));
}

} // namespace

class TestUiSessionHardware : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;

    bool sensorsLoaded()
    {
        return session().entities() && !session().project().isNull() && session().project()->id() == kSensorProject;
    }

    template<class T>
    T* live(int id)
    {
        return qobject_cast<T*>(session().entities()->getProvider(id).data());
    }

    // Every entity taken as its users take it, under the session's lock.
    static void reference(std::initializer_list<E::IEntity*> entities, bool on)
    {
        for (E::IEntity* entity : entities) {
            QMutexLocker lock(&entity->navoManager()->variableManager().mutex());
            on ? entity->addRef() : entity->release();
        }
    }

    // The gateway's twins; null while no demo project runs.
    E::LbkEntities* twins()
    {
        auto* client = qobject_cast<Synchronizer::PnxClient*>(session().session().client());
        return client ? dynamic_cast<E::LbkEntities*>(client->service()->registry()) : nullptr;
    }

    // The addresses of a kept scan's DALI-2 devices, each "<address>:<instance types>".
    static QStringList inputsOf(const QJsonObject& response)
    {
        QStringList out;
        for (const auto& d : response.value("scanData").toObject().value("devices2").toArray()) {
            QStringList types;
            for (const auto& i : d.toObject().value("instances").toArray())
                types << QString::number(i.toObject().value("index").toInt()) + "/"
                             + QString::number(i.toObject().value("type").toInt());
            out << QStringLiteral("%1:%2").arg(d.toObject().value("address").toInt()).arg(types.join(','));
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        BelvoTest::LoadLag::start();
        m_options = UiSessionTest::registerDemoClasses();
    }

    void cleanupTestCase()
    {
        reset();
        E::clearSimulatedRegistry();
    }

    void road()
    {
        startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
        // The mediator's get leaves at the environment set-up, before the project is shown.
        QElapsedTimer sinceGet;
        sinceGet.start();
        QVERIFY(waitForProject(1001));
        const E::OVLEntities& live = *session().entities();
        auto* server = qobject_cast<E::SopraObject*>(live.getServer(kServer).data());
        QVERIFY(server);
        QCOMPARE(live.sopraMediators().size(), 1);
        QVERIFY(qobject_cast<E::DaliObject*>(live.getManager(kDaliLine).data()));
        QCOMPARE(live.getManager(kDaliLine)->zirParent(), live.getServer(kServer).staticCast<E::IEntity>());
        QCOMPARE(server->refCount(), 0);
        QVERIFY(!server->properties()->stored().isValid());
        auto* line = qobject_cast<E::DaliObject*>(live.getManager(kDaliLine).data());
        QCOMPARE(line->refCount(), 0);
        QVERIFY(!line->bus()->response().value().isValid());

        // Once the answer is due, the first reference, taken as its users take it.
        const qint64 due = kStateMs + kConveyorMs + slackMs();
        if (sinceGet.elapsed() < due)
            QTest::qWait(int(due - sinceGet.elapsed()));
        QSignalSpy settled(server->properties(), &QMutable::changed);
        QElapsedTimer sinceReference;
        {
            QMutexLocker lock(&server->navoManager()->variableManager().mutex());
            QCOMPARE(server->addRef(), 1);
            sinceReference.start();
        }
        QTRY_VERIFY_WITH_TIMEOUT(server->properties()->stored().isValid(), int(kPassMs + slackMs()));
        QVERIFY2(sinceReference.elapsed() <= kPassMs + slackMs(), qPrintable(QString::number(sinceReference.elapsed())));
        window("server properties after the first reference", sinceReference.elapsed());
        // The twin was never set: its text is empty.
        QCOMPARE(server->properties()->stored().value(), QString());

        // The line's bus state: no scan has run under index 0, so the answer is the empty state,
        // which the mediator only reports.
        {
            BelvoTest::MessageCapture capture;
            QElapsedTimer sinceLineReference;
            QCOMPARE(underLock(line, &E::IEntity::addRef), 1);
            sinceLineReference.start();
            QTRY_VERIFY_WITH_TIMEOUT(line->bus()->response().value().isValid(), int(kPassMs + slackMs()));
            QVERIFY2(sinceLineReference.elapsed() <= kPassMs + slackMs(),
                     qPrintable(QString::number(sinceLineReference.elapsed())));
            window("line's bus state after the first reference", sinceLineReference.elapsed());
            QVERIFY(line->bus()->response().value().value().object.isEmpty());
            QVERIFY(line->bus()->pendingActions().isEmpty());
            QCOMPARE(capture.count(QtWarningMsg, QStringLiteral("Bus state data is empty")), 1);
            QCOMPARE(underLock(line, &E::IEntity::release), 0);
        }

        // No second get: the twin answers every get, and no further answer arrives.
        const int answers = settled.count();
        QTest::qWait(int(kStateMs + kConveyorMs + kPassMs + slackMs()));
        QCOMPARE(settled.count(), answers);
        {
            QMutexLocker lock(&server->navoManager()->variableManager().mutex());
            QCOMPARE(server->release(), 0);
        }
    }

    // The demo's control gear is the real class under the DALI line, with the part its type
    // has; the lighting areas find their lights through it, and the configurator reads a light's
    // binding from it.
    void demoGear()
    {
        if (!session().entities() || session().project().isNull() || session().project()->id() != 1001) {
            startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
            QVERIFY(waitForProject(1001));
        }
        const E::OVLEntities& live = *session().entities();
        // provider id, device class id, extension: "tw", "rgbwaf", "el" or none.
        const QVector<std::tuple<int, Rozodu::ClassId::Enum, QString>> gear{
            {1, Rozodu::ClassId::DaliRelay, {}}, {2, Rozodu::ClassId::DaliDimmer, {}},
            {3, Rozodu::ClassId::DaliTunableWhite, "tw"}, {4, Rozodu::ClassId::DaliRgbwaf, "rgbwaf"},
            {5, Rozodu::ClassId::DaliRgbwaf, "rgbwaf"}, {9, Rozodu::ClassId::DaliRgbwaf, "rgbwaf"},
            {10, Rozodu::ClassId::DaliEmergency, "el"}, {11, Rozodu::ClassId::DaliRelay, {}},
            {12, Rozodu::ClassId::DaliDimmer, {}}, {13, Rozodu::ClassId::DaliTunableWhite, "tw"},
            {14, Rozodu::ClassId::DaliRgbwaf, "rgbwaf"}, {15, Rozodu::ClassId::DaliRgbwaf, "rgbwaf"}};
        for (const auto& [id, device, extension] : gear) {
            auto* provider = qobject_cast<E::JointDaliDmRlObject*>(live.getProvider(id).data());
            QVERIFY2(provider, qPrintable(QString::number(id)));
            QCOMPARE(provider->zirParent(), live.getManager(kDaliLine).staticCast<E::IEntity>());
            QCOMPARE(provider->self(), device);
            QCOMPARE(provider->twInterface() != nullptr, extension == "tw");
            QCOMPARE(provider->rgbwafInterface() != nullptr, extension == "rgbwaf");
            QCOMPARE(provider->elInterface() != nullptr, extension == "el");
        }

        const auto lightsOf = [&](int area) {
            auto* object = qobject_cast<E::LightingAreaObject*>(live.getEnginery(area).data());
            return object ? object->lightIds() : QSet<int>{-1};
        };
        QCOMPARE(lightsOf(8), (QSet<int>{1, 2, 3, 4, 5}));
        QCOMPARE(lightsOf(18), (QSet<int>{11, 12, 13, 14, 15}));

        Logic::ZirConfigurator* configurator = session().zirCfg();
        QVERIFY(configurator);
        int line = -1;
        for (int i = 0; i < int(live.managers().size()); ++i)
            if (configurator->managerId(i) == kDaliLine)
                line = i;
        QVERIFY(line >= 0);
        configurator->setManagerIdx(line);
        configurator->setConfigType(Logic::ZirConfigurator::CHANNEL);
        configurator->setDaliAddress(1);
        const E::EngineryShell* light = live.getEnginery(2).data();
        QVERIFY(light);
        QVERIFY(configurator->needDaliLightBound(0, light));
        configurator->setDaliAddress(2);
        QVERIFY(!configurator->needDaliLightBound(0, light));
    }

    // The demo's DALI-2 sensors and buttons are the real classes under the DALI line, each of
    // its family, and the lighting areas find their sensor members through them.
    void demoDali2Instances()
    {
        if (!session().entities() || session().project().isNull() || session().project()->id() != 1001) {
            startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
            QVERIFY(waitForProject(1001));
        }
        const E::OVLEntities& live = *session().entities();
        for (int id : {6, 16}) {
            auto* sensor = qobject_cast<E::JointDali2LSObject*>(live.getProvider(id).data());
            QVERIFY2(sensor, qPrintable(QString::number(id)));
            QCOMPARE(sensor->self(), Rozodu::ClassId::DaliLightSensor);
            QCOMPARE(sensor->zirParent(), live.getManager(kDaliLine).staticCast<E::IEntity>());
            QCOMPARE(sensor->deadTime()->thread(), QThread::currentThread());
        }
        for (int id : {7, 17}) {
            auto* sensor = qobject_cast<E::JointDali2PSObject*>(live.getProvider(id).data());
            QVERIFY2(sensor, qPrintable(QString::number(id)));
            QCOMPARE(sensor->self(), Rozodu::ClassId::DaliPresenceSensor);
            QCOMPARE(sensor->zirParent(), live.getManager(kDaliLine).staticCast<E::IEntity>());
        }
        for (int id : {8, 18}) {
            auto* button = qobject_cast<E::JointDali2BtnObject*>(live.getProvider(id).data());
            QVERIFY2(button, qPrintable(QString::number(id)));
            QCOMPARE(button->self(), Rozodu::ClassId::DaliPushButton);
            QCOMPARE(button->zirParent(), live.getManager(kDaliLine).staticCast<E::IEntity>());
        }
        const auto area = [&](int id) { return qobject_cast<E::LightingAreaObject*>(live.getEnginery(id).data()); };
        QVERIFY(area(8) && area(18));
        QCOMPARE(area(8)->lightSensorIds(), QSet<int>{6});
        QCOMPARE(area(8)->presenceSensorIds(), QSet<int>{7});
        QCOMPARE(area(18)->lightSensorIds(), QSet<int>{16});
        QCOMPARE(area(18)->presenceSensorIds(), QSet<int>{17});
        QCOMPARE(live.daliMediators().size(), 1);
        QCOMPARE(live.daliMediators().first()->thread(), QThread::currentThread());
    }

    // A bus state on the line, as the inspector's scan leaves it, reaches the sensor at its
    // address and the session's scan store, which the configurator reads.
    void scanStateReachesSensor()
    {
        if (!session().entities() || session().project().isNull() || session().project()->id() != 1001) {
            startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
            QVERIFY(waitForProject(1001));
        }
        const E::OVLEntities& live = *session().entities();
        auto* line = qobject_cast<E::DaliObject*>(live.getManager(kDaliLine).data());
        auto* sensor = qobject_cast<E::JointDali2LSObject*>(live.getProvider(6).data());
        QVERIFY(line && sensor);
        const QJsonObject scanData = QJsonDocument::fromJson(
            R"({"devices2":[{"address":5,"gtin":"S-5","instancesNumber":1,"instances":[{"type":4,"deadTime":6}]}]})")
                                         .object();
        line->bus()->response().value().setValue(
            Rozodu::BusGetResponce{QJsonObject{{"managerID", kDaliLine}, {"managerType", "Dali"}, {"scanIndex", 2},
                                               {"scanTime", "2026-01-02T03:04:05Z"}, {"scanData", scanData}}});
        emit line->bus()->response().changed(true);
        QCOMPARE(sensor->gtin()->stored().value(), QStringLiteral("S-5"));
        QCOMPARE(int(sensor->deadTime()->stored().value()), 6);
        QVERIFY(session().zirCfg());
        QCOMPARE(session().zirCfg()->managerScanById(kDaliLine), scanData);
    }

    // A scan of the DALI line runs on its twins: the control gear, then the DALI-2 light and
    // presence sensors, each kind by short address in ascending order, a found event and a
    // progress value every 200 ms, then 100; a get of the run's index answers the kept result,
    // which the mediator keeps in the session's scan store and copies into the live gear.
    void demoBusScan()
    {
        if (!session().entities() || session().project().isNull() || session().project()->id() != 1001) {
            startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
            QVERIFY(waitForProject(1001));
        }
        const E::OVLEntities& live = *session().entities();
        auto* line = qobject_cast<E::DaliObject*>(live.getManager(kDaliLine).data());
        E::LbkEntities* registry = twins();
        QVERIFY(line && registry);
        // What the scan must find, from the line's twins: the devices each kind of scan record is
        // read from, one per address within its kind.
        std::set<int> gearAddresses;
        std::set<int> inputAddresses;
        int scanned = 0;
        for (const auto& twin : registry->providers()) {
            if (!twin || twin->managerId() != kDaliLine)
                continue;
            ++scanned;
            const auto* device = dynamic_cast<const Rozodu::JILbkDaliDevice*>(twin.data());
            if (!device)
                continue;
            if (dynamic_cast<const Rozodu::JILbkDaliLighting*>(twin.data())
                || dynamic_cast<const Rozodu::JILbkDaliCombiSens*>(twin.data()))
                gearAddresses.insert(device->binder().address());
            else if (dynamic_cast<const Rozodu::JILbkDali2LightSensor*>(twin.data())
                     || dynamic_cast<const Rozodu::JILbkDali2PresenceSensor*>(twin.data()))
                inputAddresses.insert(device->binder().address());
        }
        QList<int> expected(gearAddresses.begin(), gearAddresses.end());
        expected += QList<int>(inputAddresses.begin(), inputAddresses.end());
        QVERIFY(!gearAddresses.empty());

        Rozodu::OVLBusFUnit* bus = line->bus();
        QList<int> found;
        QList<int> totals;
        const auto connection = QObject::connect(&bus->found(), &QMutable::changed, [&] {
            const Rozodu::BusFoundEvent& event = bus->found().value().value();
            found << event.value.value("address").toInt();
            totals << event.total;
        });
        underLock(line, &E::IEntity::addRef);
        QElapsedTimer sinceRun;
        sinceRun.start();
        askBus(line, Rozodu::Action::run);
        // The last found event at 300 + 200 (n - 1) ms, the final 100 at 300 + 200 P ms, P the
        // line's twins; each delivered within a conveyor step and a pass.
        const int rhythm = 300 + 200 * scanned;
        QTRY_VERIFY_WITH_TIMEOUT(bus->progress().value().value() == 100.0 && found.size() == expected.size(),
                                 int(rhythm + kConveyorMs + kPassMs + slackMs()) * 4);
        window("run to the final progress", sinceRun.elapsed());
        QVERIFY2(sinceRun.elapsed() >= rhythm - kConveyorMs, qPrintable(QString::number(sinceRun.elapsed())));
        QCOMPARE(found, expected);
        QList<int> ordinals;
        for (int i = 1; i <= expected.size(); ++i)
            ordinals << i;
        QCOMPARE(totals, ordinals);

        // The earlier state, set by hand or by an earlier scan, shows until the answer arrives.
        const QJsonObject before = bus->response().value().value().object;
        QElapsedTimer sinceGet;
        sinceGet.start();
        askBus(line, Rozodu::Action::get);
        QTRY_VERIFY_WITH_TIMEOUT(bus->response().value().value().object != before,
                                 int(600 + kConveyorMs + kPassMs + slackMs()) * 4);
        window("get to its answer", sinceGet.elapsed());
        const QJsonObject state = bus->response().value().value().object;
        QCOMPARE(state.value("managerID").toInt(), kDaliLine);
        QCOMPARE(addressesOf(state.value("scanData").toObject()), expected);
        QCOMPARE(addressesOf(session().zirCfg()->managerScanById(kDaliLine)), expected);
        QObject::disconnect(connection);

        // The mediator puts the scanned sensors' header and instance into the live instances
        // bound there; push buttons are never scanned and keep what they had.
        QCOMPARE(inputsOf(state), (QStringList{"5:0/4", "6:0/3", "13:0/4", "14:0/3"}));
        auto* light = qobject_cast<E::JointDali2LSObject*>(live.getProvider(6).data());
        auto* presence = qobject_cast<E::JointDali2PSObject*>(live.getProvider(7).data());
        QVERIFY(light && presence);
        QTRY_COMPARE_WITH_TIMEOUT(light->gtin()->stored().value(), QStringLiteral("0123456789ab"),
                                  int(kConveyorMs + kPassMs + slackMs()) * 4);
        QCOMPARE(light->serial()->stored().value(), QStringLiteral("0123456789abcdef"));
        QCOMPARE(int(light->instancesNumber()->stored().value()), 1);
        QCOMPARE(int(light->deadTime()->stored().value()), 30);
        QCOMPARE(int(light->hysteresisMin()->stored().value()), 10);
        QCOMPARE(int(light->instanceType()->stored().value()), 4);
        QCOMPARE(int(presence->holdTime()->stored().value()), 90);
        for (int id : {8, 18}) {
            auto* button = qobject_cast<E::JointDali2BtnObject*>(live.getProvider(id).data());
            QVERIFY(button);
            QVERIFY2(!button->gtin()->stored().isValid(), qPrintable(QString::number(id)));
        }

        // The dimmer shows its twin's identity and fresh values; its current level is no part of
        // a scan and stays empty.
        auto* dimmer = qobject_cast<E::JointDaliDmRlObject*>(live.getProvider(2).data());
        auto* twin = qobject_cast<E::JointDaliDmRlCouple*>(registry->getProvider(2).data());
        QVERIFY(dimmer && twin);
        const QVector<QPair<Rozodu::OVLFUnit<QString, 0>*, QString>> texts{
            {dimmer->gtin(), twin->gtin()},
            {dimmer->gtinOem(), twin->gtinOem()},
            {dimmer->serial(), twin->serial()},
            {dimmer->serialOem(), twin->serialOem()},
            {dimmer->firmwareVersion(), twin->firmwareVersion()},
            {dimmer->hardwareVersion(), twin->hardwareVersion()}};
        for (const auto& [unit, text] : texts) {
            QVERIFY(unit->stored().isValid());
            QCOMPARE(unit->stored().value(), text);
        }
        QCOMPARE(dimmer->types()->stored().value(), twin->types());
        QCOMPARE(dimmer->phMinLevelRaw()->stored().value(), twin->phMinLevelRaw());
        QCOMPARE(dimmer->minLevelRaw()->stored().value(), twin->minLevelRaw());
        QCOMPARE(dimmer->maxLevelRaw()->stored().value(), twin->maxLevelRaw());
        QCOMPARE(dimmer->powerOnLevelRaw()->stored().value(), twin->powerOnLevelRaw());
        QCOMPARE(dimmer->sysFailLevelRaw()->stored().value(), twin->sysFailLevelRaw());
        QCOMPARE(dimmer->sceneLevelsRaw()->stored().value(), twin->sceneLevelsRaw());
        QCOMPARE(dimmer->groups()->stored().value(), twin->groups());
        QCOMPARE(dimmer->fadeTime()->stored().value(), twin->fadeTime());
        QCOMPARE(dimmer->fadeRate()->stored().value(), twin->fadeRate());
        QCOMPARE(dimmer->dimmingCurve()->stored().value(), twin->dimmingCurve());
        QVERIFY(!dimmer->curLevelRaw()->stored().isValid());
        underLock(line, &E::IEntity::release);
    }

    // The gear's own parts answer through the line as the inspector asks them: the tunable
    // white's temperature, the emergency gear's failure flags (a fresh one reports its circuit
    // failed) and a dimmer's fresh minimum, which the scan has shown already.
    void demoGearAnswers()
    {
        const E::OVLEntities& live = *session().entities();
        auto* white = qobject_cast<E::JointDaliDmRlObject*>(live.getProvider(3).data());
        auto* emergency = qobject_cast<E::JointDaliDmRlObject*>(live.getProvider(10).data());
        auto* dimmer = qobject_cast<E::JointDaliDmRlObject*>(live.getProvider(2).data());
        QVERIFY(white && emergency && dimmer && white->twInterface() && emergency->elInterface());
        for (E::JointDaliDmRlObject* gear : {white, emergency, dimmer}) {
            QMutexLocker lock(&gear->navoManager()->variableManager().mutex());
            gear->addRef();
        }
        // The dimmer's binding came with the gateway's initial burst and waited for its reader.
        QTRY_VERIFY_WITH_TIMEOUT(dimmer->binding()->stored().isValid(), int(kPassMs + slackMs()) * 4);
        QCOMPARE(dimmer->binding()->stored().value(), dimmer->binder().binding());
        const Rozodu::ClassId::Enum temperature = Rozodu::ClassId::DaliTunableWhite_Temperature;
        const Rozodu::ClassId::Enum failure = Rozodu::ClassId::DaliEmergency_FailureStatus;
        const Rozodu::ClassId::Enum minimum = Rozodu::ClassId::DaliDimmer_MinLevelRaw;
        QSignalSpy minimumAnswered(dimmer->minLevelRaw(), &QMutable::changed);
        white->getBundle(&temperature, 1);
        emergency->getBundle(&failure, 1);
        dimmer->getBundle(&minimum, 1);
        const int due = int(kStateMs + kConveyorMs + kPassMs + slackMs());
        QTRY_VERIFY_WITH_TIMEOUT(white->twInterface()->temperature()->stored().isValid(), due * 4);
        QCOMPARE(int(white->twInterface()->temperature()->stored().value()), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(emergency->elInterface()->failureStatus()->stored().isValid(), due * 4);
        QCOMPARE(int(emergency->elInterface()->failureStatus()->stored().value()), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!minimumAnswered.isEmpty() && minimumAnswered.last().value(0).toBool(), due * 4);
        QCOMPARE(int(dimmer->minLevelRaw()->stored().value()), 85);
        for (E::JointDaliDmRlObject* gear : {white, emergency, dimmer}) {
            QMutexLocker lock(&gear->navoManager()->variableManager().mutex());
            gear->release();
        }
    }

    // The DALI-2 twins: each live instance learns its binding from the initial burst; a set of
    // the light sensor's bound device moves it onto the presence sensor's header, and the live
    // binder follows; a header function set at one reaches both, each under its own class id.
    // The next scan (demoSetThenScan) shows them as one device.
    void demoDali2Rebinding()
    {
        const E::OVLEntities& live = *session().entities();
        auto* light = qobject_cast<E::JointDali2LSObject*>(live.getProvider(6).data());
        auto* presence = qobject_cast<E::JointDali2PSObject*>(live.getProvider(7).data());
        auto* button = qobject_cast<E::JointDali2BtnObject*>(live.getProvider(8).data());
        QVERIFY(light && presence && button && twins());
        const QVector<E::Dali2PvdObject*> instances{light, presence, button};
        for (E::Dali2PvdObject* instance : instances) {
            QMutexLocker lock(&instance->navoManager()->variableManager().mutex());
            instance->addRef();
        }
        const int due = int(kStateMs + kConveyorMs + kPassMs + slackMs());
        for (E::Dali2PvdObject* instance : instances) {
            QTRY_VERIFY_WITH_TIMEOUT(instance->bindingDevice()->stored().isValid(), int(kPassMs + slackMs()) * 4);
            QCOMPARE(instance->binding()->stored().value(), Zir::BusBinding::Device);
            QCOMPARE(int(instance->bindingDevice()->stored().value()), int(instance->binder().address()));
        }
        const int target = presence->binder().address();
        QVERIFY(light->binder().address() != target);

        light->sendBundle({Rozodu::prepareAtom<unsigned char>(
            static_cast<unsigned char>(target), light->makeAddress(Rozodu::ClassId::DaliLightSensor_BindingDevice, true))});
        QTRY_COMPARE_WITH_TIMEOUT(int(light->binder().address()), target, due * 4);
        auto* lightTwin = qobject_cast<E::Dali2PvdCouple*>(twins()->getProvider(6).data());
        auto* presenceTwin = qobject_cast<E::Dali2PvdCouple*>(twins()->getProvider(7).data());
        QVERIFY(lightTwin && presenceTwin);
        QCOMPARE(lightTwin->header(), presenceTwin->header());
        QCOMPARE(int(presenceTwin->instancesNumber()), 2);

        presence->sendBundle({Rozodu::prepareAtom<unsigned char>(
            3, presence->makeAddress(Rozodu::ClassId::DaliPresenceSensor_OperationMode, true))});
        QTRY_COMPARE_WITH_TIMEOUT(int(presence->operationMode()->stored().value()), 3, due * 4);
        QTRY_COMPARE_WITH_TIMEOUT(int(light->operationMode()->stored().value()), 3, int(kConveyorMs + kPassMs + slackMs()) * 4);
        QVERIFY(!button->operationMode()->stored().isValid());
        for (E::Dali2PvdObject* instance : instances) {
            QMutexLocker lock(&instance->navoManager()->variableManager().mutex());
            instance->release();
        }
    }

    // A minimum set on the dimmer shows on its live channel once the twin answers, and the next
    // scan of the line reports it.
    void demoSetThenScan()
    {
        const E::OVLEntities& live = *session().entities();
        auto* dimmer = qobject_cast<E::JointDaliDmRlObject*>(live.getProvider(2).data());
        auto* line = qobject_cast<E::DaliObject*>(live.getManager(kDaliLine).data());
        QVERIFY(dimmer && line);
        for (E::IEntity* entity : std::initializer_list<E::IEntity*>{dimmer, line}) {
            QMutexLocker lock(&entity->navoManager()->variableManager().mutex());
            entity->addRef();
        }
        QElapsedTimer sinceSet;
        sinceSet.start();
        dimmer->sendBundle({Rozodu::prepareAtom<unsigned char>(
            100, dimmer->makeAddress(Rozodu::ClassId::DaliDimmer_MinLevelRaw, true))});
        const int due = int(kStateMs + kConveyorMs + kPassMs + slackMs());
        QTRY_COMPARE_WITH_TIMEOUT(int(dimmer->minLevelRaw()->stored().value()), 100, due * 4);
        window("set to the live channel", sinceSet.elapsed());

        Rozodu::OVLBusFUnit* bus = line->bus();
        // The earlier scan's answer is still shown until the new one arrives.
        const QJsonObject before = bus->response().value().value().object;
        askBus(line, Rozodu::Action::run);
        askBus(line, Rozodu::Action::get);
        QTRY_VERIFY_WITH_TIMEOUT(bus->response().value().value().object != before, due * 4);
        int minimum = -1;
        for (const auto& device :
             bus->response().value().value().object.value("scanData").toObject().value("devices").toArray())
            if (device.toObject().value("address").toInt() == dimmer->binder().address())
                minimum = device.toObject().value("minLevelRaw").toInt();
        QCOMPARE(minimum, 100);
        // The light sensor moved onto the presence sensor's address: one device there with both
        // instances, numbered in provider order, and none left where it was.
        QCOMPARE(inputsOf(bus->response().value().value().object), (QStringList{"6:0/4,1/3", "13:0/4", "14:0/3"}));
        auto* light = qobject_cast<E::JointDali2LSObject*>(live.getProvider(6).data());
        auto* presence = qobject_cast<E::JointDali2PSObject*>(live.getProvider(7).data());
        QVERIFY(light && presence);
        QTRY_COMPARE_WITH_TIMEOUT(int(light->instancesNumber()->stored().value()), 2, due * 4);
        QCOMPARE(int(presence->instancesNumber()->stored().value()), 2);
        QCOMPARE(int(light->instanceIndex()->stored().value()), 1);
        QCOMPARE(int(presence->instanceIndex()->stored().value()), 0);
        QCOMPARE(int(light->deadTime()->stored().value()), 30);
        QCOMPARE(int(presence->deadTime()->stored().value()), 2);
        QCOMPARE(int(light->operationMode()->stored().value()), 3);
        for (E::IEntity* entity : std::initializer_list<E::IEntity*>{dimmer, line}) {
            QMutexLocker lock(&entity->navoManager()->variableManager().mutex());
            entity->release();
        }
    }

    // The twins and their manager's bus unit hold one another; unloading while a scan's answers
    // still wait on the gateway's conveyor ends cleanly, the registry with its mediator going
    // before the session's scan store.
    void unloadDuringScan()
    {
        const E::OVLEntities& live = *session().entities();
        auto* line = qobject_cast<E::DaliObject*>(live.getManager(kDaliLine).data());
        QVERIFY(line);
        askBus(line, Rozodu::Action::run);
        // Past the acknowledgement, before the last found event.
        QTest::qWait(int(300 + kConveyorMs));
        reset();
        QVERIFY(!session().entities());
        // What the conveyor still held would be due now; nothing is left to receive it.
        QTest::qWait(int(200 * 12 + kConveyorMs));
    }

    // ---- The combined sensors and the street-light dimmer, on a project of their own ----

    // The initial burst names the controller family's bindings, waiting for their readers;
    // the gateway's sensors and the street light announce nothing.
    void sensorsLoad()
    {
        startOn(fileSource(UiSessionTest::sensorArchive()));
        QVERIFY(waitForProject(kSensorProject, 30000));
        auto* light = live<E::KestraDaliCLObject>(kControllerLight);
        auto* presence = live<E::KestraDaliCPObject>(kControllerPresence);
        auto* gatewayLight = live<E::VintraCLObject>(kGatewayLight);
        auto* street = live<E::UbroDmObject>(kStreetLight);
        QVERIFY(light && presence && gatewayLight && street && live<E::VintraCPObject>(kGatewayPresence));
        QVERIFY(qobject_cast<E::VintraObject*>(session().entities()->getManager(kGatewayLine).data()));
        QVERIFY(qobject_cast<E::KestraDaliObject*>(session().entities()->getManager(kControllerLine).data()));
        reference({light, presence, gatewayLight, street}, true);
        const int due = int(kConveyorMs + kPassMs + slackMs()) * 4;
        QTRY_VERIFY_WITH_TIMEOUT(light->bindingDevice()->stored().isValid() && presence->bindingGroup()->stored().isValid(),
                                 due);
        QCOMPARE(light->binding()->stored().value(), Zir::BusBinding::Device);
        QCOMPARE(int(light->bindingDevice()->stored().value()), 2);
        QCOMPARE(presence->binding()->stored().value(), Zir::BusBinding::Group);
        QCOMPARE(int(presence->bindingGroup()->stored().value()), 3);
        QVERIFY(!light->bindingGroup()->stored().isValid());
        QVERIFY(!presence->bindingDevice()->stored().isValid());
        // The rest of the burst came in the same pass.
        QTest::qWait(int(kPassMs));
        QVERIFY(!gatewayLight->version()->stored().isValid());
        QVERIFY(!gatewayLight->types()->stored().isValid());
        QVERIFY(!street->time()->stored().isValid());
        reference({gatewayLight, street}, false);
    }

    // A scan of the gateway line announces its four devices by channel, the last progress
    // 300 + 200 x 4 ms after the run; the get writes the sensors' values into the live ones.
    void sensorsGatewayScan()
    {
        QVERIFY(sensorsLoaded());
        auto* line = qobject_cast<E::VintraObject*>(session().entities()->getManager(kGatewayLine).data());
        auto* light = live<E::VintraCLObject>(kGatewayLight);
        auto* presence = live<E::VintraCPObject>(kGatewayPresence);
        QVERIFY(line && light && presence);
        reference({line}, true);
        Rozodu::OVLBusFUnit* bus = line->bus();
        QList<int> found;
        const auto connection = QObject::connect(&bus->found(), &QMutable::changed, [&] {
            found << bus->found().value().value().value.value("address").toInt();
        });
        QElapsedTimer sinceRun;
        sinceRun.start();
        askBus(line, Rozodu::Action::run, Rozodu::ClassId::Vintra_Bus);
        const qint64 rhythm = 300 + 200 * 4;
        QTRY_VERIFY_WITH_TIMEOUT(bus->progress().value().value() == 100.0, int(rhythm + kConveyorMs + kPassMs + slackMs()) * 4);
        QVERIFY2(sinceRun.elapsed() >= rhythm, qPrintable(QString::number(sinceRun.elapsed())));
        QCOMPARE(found, (QList<int>{1, 2, 3, 4}));
        QObject::disconnect(connection);

        askBus(line, Rozodu::Action::get, Rozodu::ClassId::Vintra_Bus);
        QTRY_VERIFY_WITH_TIMEOUT(presence->tarLevelRaw()->stored().isValid(), int(600 + kConveyorMs + kPassMs + slackMs()) * 4);
        QCOMPARE(light->version()->stored().value(), QStringLiteral("2"));
        QCOMPARE(light->types()->stored().value(), QVector<unsigned char>{127});
        QCOMPARE(light->mode()->stored().value(), Rozodu::CLMode::Threshold);
        QCOMPARE(presence->types()->stored().value(), QVector<unsigned char>{126});
        QCOMPARE(presence->delay()->stored().value(), Rozodu::CPDelay::d30s);
        QCOMPARE(int(presence->tarLevelRaw()->stored().value()), 1);
        // Neither the identification flag nor the current luminosity travels in a scan.
        QVERIFY(!light->discovery()->stored().isValid());
        QVERIFY(!light->curLuminosity()->stored().isValid());
        reference({line}, false);
    }

    // A scan of the controller line lists its devices at 1, 2 and 3; the group-bound presence
    // sensor takes nothing. A set of the light sensor's bound device moves the live binder once
    // the answer is in, and the next scan lists it, and writes it, at 9.
    void sensorsControllerScan()
    {
        QVERIFY(sensorsLoaded());
        auto* line = qobject_cast<E::KestraDaliObject*>(session().entities()->getManager(kControllerLine).data());
        auto* light = live<E::KestraDaliCLObject>(kControllerLight);
        auto* presence = live<E::KestraDaliCPObject>(kControllerPresence);
        QVERIFY(line && light && presence);
        reference({line}, true);
        Rozodu::OVLBusFUnit* bus = line->bus();
        const auto scan = [&](QList<int>& found, int devices) {
            const auto connection = QObject::connect(&bus->found(), &QMutable::changed, [&] {
                found << bus->found().value().value().value.value("address").toInt();
            });
            const QJsonObject before = bus->response().value().value().object;
            askBus(line, Rozodu::Action::run, Rozodu::ClassId::KestraDali_Bus);
            askBus(line, Rozodu::Action::get, Rozodu::ClassId::KestraDali_Bus);
            QTRY_VERIFY_WITH_TIMEOUT(bus->response().value().value().object != before && found.size() == devices,
                                     int(300 + 200 * devices + kConveyorMs + kPassMs + slackMs()) * 4);
            QObject::disconnect(connection);
        };
        QList<int> found;
        scan(found, 3);
        QCOMPARE(found, (QList<int>{1, 2, 3}));
        QCOMPARE(light->gtin()->stored().value(), QStringLiteral("0123456789ab"));
        QCOMPARE(light->types()->stored().value(), QVector<unsigned char>{127});
        QCOMPARE(light->mode()->stored().value(), Rozodu::CLMode::Threshold);
        QVERIFY(!presence->types()->stored().isValid());
        QVERIFY(!presence->gtin()->stored().isValid());

        QSignalSpy written(light->types(), &QMutable::changed);
        QElapsedTimer sinceSet;
        sinceSet.start();
        light->sendBundle({Rozodu::prepareAtom<unsigned char>(
            9, light->makeAddress(Rozodu::ClassId::KestraDaliCombiLight_BindingDevice, true))});
        QTRY_COMPARE_WITH_TIMEOUT(int(light->binder().address()), 9, int(kStateMs + kConveyorMs + kPassMs + slackMs()) * 4);
        QVERIFY2(sinceSet.elapsed() >= kStateMs, qPrintable(QString::number(sinceSet.elapsed())));
        QCOMPARE(light->binder().binding(), Zir::BusBinding::Device);
        found.clear();
        scan(found, 3);
        QCOMPARE(found, (QList<int>{1, 3, 9}));
        QVERIFY(written.count() > 0);
        QVERIFY(!presence->types()->stored().isValid());
        reference({line}, false);
    }

    // The presence sensor's test command is taken and never answered: neither an
    // acknowledgement nor a state reaches its key, while a get beside it is answered.
    void sensorsTestTarget()
    {
        QVERIFY(sensorsLoaded());
        auto* presence = live<E::KestraDaliCPObject>(kControllerPresence);
        QVERIFY(presence);
        CountingReader test(presence->navoManager()->variableManager(), kControllerPresence,
                            Rozodu::ClassId::KestraDaliCombiPresence_TestTarget);
        CountingReader delay(presence->navoManager()->variableManager(), kControllerPresence,
                             Rozodu::ClassId::KestraDaliCombiPresence_Delay);
        presence->sendBundle({testRun(presence)});
        const Rozodu::ClassId::Enum cls = Rozodu::ClassId::KestraDaliCombiPresence_Delay;
        presence->getBundle(&cls, 1);
        QTRY_COMPARE_WITH_TIMEOUT(delay.states, 1, int(kStateMs + kConveyorMs + kPassMs + slackMs()) * 4);
        QCOMPARE(delay.acks, 1);
        QCOMPARE(presence->delay()->stored().value(), Rozodu::CPDelay::d30s);
        QTest::qWait(int(kConveyorMs + kPassMs));
        QCOMPARE(test.acks, 0);
        QCOMPARE(test.states, 0);
    }

    // The street-light page's one get bundle of the ten functions: ten acknowledgements and ten
    // states, the live values the twin's start values, its clock the one it read when built.
    void streetLightBundle()
    {
        QVERIFY(sensorsLoaded());
        auto* street = live<E::UbroDmObject>(kStreetLight);
        auto* client = qobject_cast<Synchronizer::PnxClient*>(session().session().client());
        auto* twins = client ? dynamic_cast<E::LbkEntities*>(client->service()->registry()) : nullptr;
        QVERIFY(street && twins);
        auto* twin = qobject_cast<E::UbroDmCouple*>(twins->getProvider(kStreetLight).data());
        QVERIFY(twin);
        reference({street}, true);
        std::vector<std::unique_ptr<CountingReader>> counted;
        for (auto cls : E::HardwareLayout::UbroDimmer::channels)
            counted.push_back(std::make_unique<CountingReader>(street->navoManager()->variableManager(), kStreetLight, cls));
        QElapsedTimer sinceGet;
        sinceGet.start();
        street->getBundle(E::HardwareLayout::UbroDimmer::channels.data(), int(E::HardwareLayout::UbroDimmer::channels.size()));
        const auto total = [&](int CountingReader::*field) {
            int n = 0;
            for (const auto& c : counted)
                n += (*c).*field;
            return n;
        };
        QTRY_COMPARE_WITH_TIMEOUT(total(&CountingReader::states), 10, int(kStateMs + kConveyorMs + kPassMs + slackMs()) * 4);
        QVERIFY2(sinceGet.elapsed() >= kStateMs, qPrintable(QString::number(sinceGet.elapsed())));
        QCOMPARE(total(&CountingReader::acks), 10);
        for (const auto& c : counted)
            QCOMPARE(c->acks + c->states, 2);
        counted.clear();
        QCOMPARE(int(street->tilt()->stored().value()), 11);
        QCOMPARE(int(street->temp()->stored().value()), 22);
        QCOMPARE(street->time()->stored().value().toMSecsSinceEpoch(), twin->time().toMSecsSinceEpoch());
        QCOMPARE(street->latitude()->stored().value(), 57.645433);
        reference({street}, false);
    }

    // Unloading while the twins' answers still wait on the gateway's conveyor ends cleanly: the
    // twins leave their registrations to the entity base's clean-up.
    void sensorsUnloadWithAnswersQueued()
    {
        QVERIFY(sensorsLoaded());
        auto* street = live<E::UbroDmObject>(kStreetLight);
        auto* light = live<E::KestraDaliCLObject>(kControllerLight);
        auto* presence = live<E::KestraDaliCPObject>(kControllerPresence);
        QVERIFY(street && light && presence);
        reference({street}, true);
        street->getBundle(E::HardwareLayout::UbroDimmer::channels.data(), int(E::HardwareLayout::UbroDimmer::channels.size()));
        light->sendBundle({Rozodu::prepareAtom<unsigned char>(
            4, light->makeAddress(Rozodu::ClassId::KestraDaliCombiLight_BindingDevice, true))});
        presence->sendBundle({testRun(presence)});
        // Past the acknowledgements, before the states.
        QTest::qWait(int(300 + kConveyorMs));
        reset();
        QVERIFY(!session().entities());
        QTest::qWait(int(kStateMs + kConveyorMs));
    }
};

BELVO_TEST_MAIN(TestUiSessionHardware)
#include "tst_uisessionhardware.moc"
