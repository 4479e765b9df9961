// The first demo project's hardware tiers end to end: its Sopra server and DALI line through the
// UI session and the in-process gateway, the server answered by its real twin. The server's
// mediator asks for the properties once at environment set-up, while nobody holds the server: the
// answer waits in the session for the properties reader, and reaches it within one delivery pass
// of the first reference.
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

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
#include "entities/lighting/live/LightingAreaObject.h"
#include "entities/hardware/live/SopraObject.h"
#include "entities/registration/EntityRegistration.h"
#include "entities/hardware/HardwareLayouts.h"
#include "packets/interfaces/live/lighting/JIOVLDaliEL.h"
#include "packets/interfaces/live/lighting/JIOVLDaliTW.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliDevice.h"
#include "packets/items/Address.h"
#include "packets/items/ItemBuilders.h"
#include "packets/items/SynItem.h"
#include "support/LoadLag.h"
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

} // namespace

class TestUiSessionHardware : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;

    // The gateway's twins; null while no demo project runs.
    E::LbkEntities* twins()
    {
        auto* client = qobject_cast<Synchronizer::PnxClient*>(session().session().client());
        return client ? dynamic_cast<E::LbkEntities*>(client->service()->registry()) : nullptr;
    }

    // The short addresses a scan of the line must announce, from its twins: the control gear,
    // then the DALI-2 sensor devices (push buttons are never scanned), each in ascending order.
    QList<int> scannable()
    {
        QSet<int> gear;
        QSet<int> inputs;
        for (const auto& twin : twins()->providers()) {
            if (twin->managerId() != kDaliLine)
                continue;
            const int type = twin->record()->get_type();
            if (E::HardwareLayout::daliGear(type))
                gear.insert(dynamic_cast<Rozodu::JILbkDaliDevice*>(twin.data())->binder().address());
            else if (auto* input = qobject_cast<E::Dali2PvdCouple*>(twin.data());
                     input && type != Zir::ProviderType::DaliPushButton)
                inputs.insert(input->binder().address());
        }
        QList<int> first = gear.values();
        QList<int> second = inputs.values();
        std::sort(first.begin(), first.end());
        std::sort(second.begin(), second.end());
        return first + second;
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
        // The twin was never set: its text is empty.
        QCOMPARE(server->properties()->stored().value(), QString());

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
    // address and the session's scan store, which the configurator reads; then the project is
    // unloaded, the registry with its mediator before the store.
    void scanThenUnload()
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
        reset();
        QVERIFY(!session().entities());
    }

    // A scan of the DALI line runs on its twins: the line's control gear, one device per short
    // address in ascending order, a found event and a progress value every 200 ms, then 100;
    // a get of the run's index answers the kept result with the same devices.
    void demoBusScan()
    {
        if (!session().entities() || session().project().isNull() || session().project()->id() != 1001) {
            startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
            QVERIFY(waitForProject(1001));
        }
        const E::OVLEntities& live = *session().entities();
        auto* line = qobject_cast<E::DaliObject*>(live.getManager(kDaliLine).data());
        QVERIFY(line);
        // What the scan must find, from the twins: the line's control gear, then its DALI-2
        // sensor devices, each by bound address.
        QVERIFY(twins());
        const QList<int> expected = scannable();
        QVERIFY(!expected.isEmpty());
        QCOMPARE(inputsOf({}), QStringList{});

        Rozodu::OVLBusFUnit* bus = line->bus();
        QList<int> found;
        QList<int> totals;
        const auto connection = QObject::connect(&bus->found(), &QMutable::changed, [&] {
            const Rozodu::BusFoundEvent& event = bus->found().value().value();
            found << event.value.value("address").toInt();
            totals << event.total;
        });
        {
            QMutexLocker lock(&line->navoManager()->variableManager().mutex());
            line->addRef();
        }
        askBus(line, Rozodu::Action::run);
        const int rhythm = 300 + 200 * int(expected.size());
        QTRY_VERIFY_WITH_TIMEOUT(bus->progress().value().value() == 100.0 && found.size() == expected.size(),
                                 int(rhythm + kConveyorMs + kPassMs + slackMs()) * 4);
        QCOMPARE(found, expected);
        QList<int> ordinals;
        for (int i = 1; i <= expected.size(); ++i)
            ordinals << i;
        QCOMPARE(totals, ordinals);

        askBus(line, Rozodu::Action::get);
        QTRY_VERIFY_WITH_TIMEOUT(!bus->response().value().value().object.isEmpty(),
                                 int(600 + kConveyorMs + kPassMs + slackMs()) * 4);
        const QJsonArray devices =
            bus->response().value().value().object.value("scanData").toObject().value("devices").toArray();
        QList<int> kept;
        for (const auto& device : devices)
            kept << device.toObject().value("address").toInt();
        for (const auto& device :
             bus->response().value().value().object.value("scanData").toObject().value("devices2").toArray())
            kept << device.toObject().value("address").toInt();
        QCOMPARE(kept, expected);
        QObject::disconnect(connection);

        // The mediator puts the scanned sensors' header and instance into the live instances
        // bound there; push buttons are never scanned and keep what they had.
        QCOMPARE(inputsOf(bus->response().value().value().object),
                 (QStringList{"5:0/4", "6:0/3", "13:0/4", "14:0/3"}));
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
        {
            QMutexLocker lock(&line->navoManager()->variableManager().mutex());
            line->release();
        }
    }

    // The gear's own parts answer through the line as the inspector asks them: the tunable
    // white's temperature, the emergency gear's failure flags (a fresh one reports its circuit
    // failed) and a dimmer's fresh minimum.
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
        white->getBundle(&temperature, 1);
        emergency->getBundle(&failure, 1);
        dimmer->getBundle(&minimum, 1);
        const int due = int(kStateMs + kConveyorMs + kPassMs + slackMs());
        QTRY_VERIFY_WITH_TIMEOUT(white->twInterface()->temperature()->stored().isValid(), due * 4);
        QCOMPARE(int(white->twInterface()->temperature()->stored().value()), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(emergency->elInterface()->failureStatus()->stored().isValid(), due * 4);
        QCOMPARE(int(emergency->elInterface()->failureStatus()->stored().value()), 1);
        QTRY_VERIFY_WITH_TIMEOUT(dimmer->minLevelRaw()->stored().isValid(), due * 4);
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
        dimmer->sendBundle({Rozodu::prepareAtom<unsigned char>(
            100, dimmer->makeAddress(Rozodu::ClassId::DaliDimmer_MinLevelRaw, true))});
        const int due = int(kStateMs + kConveyorMs + kPassMs + slackMs());
        QTRY_COMPARE_WITH_TIMEOUT(int(dimmer->minLevelRaw()->stored().value()), 100, due * 4);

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
    // still wait on the gateway's conveyor ends cleanly.
    void unloadDuringScan()
    {
        const E::OVLEntities& live = *session().entities();
        auto* line = qobject_cast<E::DaliObject*>(live.getManager(kDaliLine).data());
        QVERIFY(line);
        askBus(line, Rozodu::Action::run);
        // Past the acknowledgement, before the last found event.
        QTest::qWait(int(300 + kConveyorMs));
        reset();
        // What the conveyor still held would be due now; nothing is left to receive it.
        QTest::qWait(int(200 * 12 + kConveyorMs));
    }
};

BELVO_TEST_MAIN(TestUiSessionHardware)
#include "tst_uisessionhardware.moc"
