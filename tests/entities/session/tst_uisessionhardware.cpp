// The first demo project's hardware tiers end to end: its Sopra server and DALI line through the
// UI session and the in-process gateway, answered by their real twins, in one session. The
// server's mediator asks for the properties and the line's mediator for the bus state once at
// environment set-up, while nobody holds either: each answer waits in the session for its reader,
// and reaches it within one delivery pass of the first reference.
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
#include "packets/items/Address.h"
#include "packets/items/ItemBuilders.h"
#include "packets/items/SynItem.h"
#include "support/LoadLag.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "sync/gateway/PnxClient.h"
#include "sync/gateway/QPnxService.h"
#include "sync/session/INavoManager.h"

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
void askBus(E::DaliObject* line, Rozodu::Action::Enum action)
{
    const QUuid key = QUuid::createUuid();
    QVector<Rozodu::SynItem*> items;
    Rozodu::Address* address = line->makeAddress(Rozodu::ClassId::Dali_Bus, true);
    if (action == Rozodu::Action::run)
        Logic::_prepareBusSave(items, address, key, Rozodu::BusCommand::scan, nullptr);
    else
        Logic::_prepareBusGet(items, address, key);
    line->bus()->pendingActions().insert(key, action);
    line->sendBundle(items);
}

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

    E::LbkEntities* twins()
    {
        auto* client = qobject_cast<Synchronizer::PnxClient*>(session().session().client());
        return client ? dynamic_cast<E::LbkEntities*>(client->service()->registry()) : nullptr;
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
};

BELVO_TEST_MAIN(TestUiSessionHardware)
#include "tst_uisessionhardware.moc"
