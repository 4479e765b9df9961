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
#include "packets/items/Address.h"
#include "packets/items/ItemBuilders.h"
#include "packets/items/SynItem.h"
#include "support/LoadLag.h"
#include "support/TestMain.h"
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
        // What the scan must find, from the project: the line's control gear by bound address.
        QSet<int> addresses;
        for (const auto& provider : live.providers()) {
            auto* gear = qobject_cast<E::JointDaliDmRlObject*>(provider.data());
            if (gear && gear->managerId() == kDaliLine
                && E::HardwareLayout::daliGear(gear->record()->get_type()))
                addresses.insert(gear->binder().address());
        }
        QVERIFY(!addresses.isEmpty());
        QList<int> expected = addresses.values();
        std::sort(expected.begin(), expected.end());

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
        QCOMPARE(kept, expected);
        QObject::disconnect(connection);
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
