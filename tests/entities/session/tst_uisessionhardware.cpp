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
};

BELVO_TEST_MAIN(TestUiSessionHardware)
#include "tst_uisessionhardware.moc"
