// The lighting subsystem in a real broker session: the protocol session through the gateway
// bridge to mosquitto, in the Ferro dialect. Its location's states reach it only while it is
// attached.
#include "sync/session/LNavoSession.h"
#include "sync/topics/MQTTManagerObject.h"
#include "sync/gateway/PnxClient.h"
#include "sync/gateway/QPnxService.h"

#include "sync/bridge/BridgeFixture.h"
#include "support/Broker.h"
#include "support/TestMain.h"

#include "app/settings/CoreEnums.h"
#include "app/settings/CoreOptions.h"
#include "entities/lighting/live/LightingObject.h"

#include <QDeadlineTimer>
#include <QtTest>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;

class TestLightingRoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statesOnlyWhileAttached()
    {
        System::CoreOptions options;
        options.setDisableDeviceControl(false);
        options.setProjectSrc(ProjectSrc::MQTT);
        options.setUseFerroProto(true);

        BelvoTest::Broker broker;
        Synchronizer::LNavoSession session;
        QVERIFY(BelvoTest::startBridgeSession(broker, session));

        Zir::Duvovodaz record;
        record.fill(QJsonObject{{"id", 3}, {"type", "Lighting"}, {"locationID", 4}});
        E::DuvovodazShell::Members members;
        E::LightingObject lighting(&record, members, &session);
        const QString topic = QStringLiteral("Ferro/State/5/Location/4/Lighting/On");
        QCOMPARE(lighting.buildTopics(5, {}), QStringList{"Ferro/State/5/Location/4/Lighting/#"});

        lighting.attach();
        QVERIFY(broker.waitForLog(QStringLiteral("\tFerro/State/5/Location/4/Lighting/# (QoS")));
        QVERIFY(broker.publish({"-t", topic, "-m", R"({"value":true})"}));
        QTRY_VERIFY(lighting.on()->stored().isValid());
        QCOMPARE(lighting.on()->stored().value(), true);

        lighting.detach();
        // The topic's second line in the broker's log is its unsubscription.
        QVERIFY(broker.waitForLog(QStringLiteral("\tFerro/State/5/Location/4/Lighting/#"), 2));
        QVERIFY(broker.publish({"-t", topic, "-m", R"({"value":false})"}));
        // The broker now forwards nothing of the location; give a stray delivery its time.
        QTest::qWait(300);
        QCOMPARE(lighting.on()->stored().value(), true);
        session.stopCvpSession();
    }
};

BELVO_TEST_MAIN(TestLightingRoad)
#include "tst_lightingroad.moc"
