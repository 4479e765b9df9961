// The security subsystem and its sensors on the two roads to a real peer, built by the live
// registry from the demo room's project: legacy variables on a real session to a byte-scripted
// application server (the bytes written out by hand, so that an index wrong on both the live and
// the demo side still fails here), and Ferro items in a real broker session through the gateway
// bridge to mosquitto.
#include "SecurityProject.h"

#include "app/settings/CoreEnums.h"
#include "app/settings/CoreOptions.h"
#include "entities/lighting/LightFixture.h"
#include "entities/security/live/AlarmObject.h"
#include "entities/security/live/FireSensorObject.h"
#include "entities/session/SessionDoubles.h"
#include "sync/bridge/BridgeFixture.h"
#include "sync/session/LNavoPacketType.h"
#include "sync/session/LNavoSession.h"
#include "sync/topics/MQTTManagerObject.h"

#include "support/Broker.h"
#include "support/NavoScript.h"
#include "support/NavoStandIn.h"
#include "support/TestMain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace Vesk::Orvel;
using namespace BelvoTest::NavoScript;
namespace E = Vesk::Orvel::Logic::Entities;
using Synchronizer::LNavoPacketType;

class TestSecurityRoads : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void legacyVariablesOnTheWire()
    {
        System::CoreOptions options;
        LightTest::useMode(options, LightTest::Mode::Server);

        // Handshake; the subsystem's disarm (107 * 256 + 2, valid, bool true); a state indication
        // of the armed report (+ 1) false, the disarmed report (+ 3) true and the smoke detector's
        // triggered report (71 * 256 + 0) true.
        BelvoTest::NavoStandIn server;
        server.addScript(QStringLiteral("expect %1 01000000\n"
                                        "send %2 00000000\n"
                                        "expect %3 01000000 026B0000 01 02 01\n"
                                        "send %4 03000000 016B0000 01 02 00 036B0000 01 02 01 00470000 01 02 01\n"
                                        "expect-close")
                             .arg(anySeq(LNavoPacketType::INIT_REQ), hdr(LNavoPacketType::INIT_RSP),
                                  anySeq(LNavoPacketType::COMMAND_REQ), hdr(LNavoPacketType::STATE_IND)));
        QVERIFY(server.listen());

        Synchronizer::LNavoSession session;
        QVERIFY(server.startSession(session));

        UiSessionTest::TestAlerts events;
        const auto project = SecurityTest::buildProject(SecurityTest::securityProject(), &session, &events);
        auto* alarm = qobject_cast<E::AlarmObject*>(project->getDuvovodaz(107).data());
        auto* fire = qobject_cast<E::FireSensorObject*>(project->getEnginery(71).data());
        QVERIFY(alarm && fire);
        alarm->invalidateAccessRights(false);
        fire->invalidateAccessRights(true);
        alarm->attach();
        alarm->guard()->setValue(false);

        QTRY_VERIFY2(alarm->valid(), qPrintable(server.failures().join('\n')));
        QCOMPARE(alarm->guard()->value(), QVariant(false));
        QVERIFY(!alarm->guard()->stored().isInconsistent());
        QTRY_COMPARE(events.shown.value(QStringLiteral("FireSensor_Triggered")), QStringLiteral("barEventsFireSensor"));
        session.stopCvpSession();
        QVERIFY2(server.waitFinished(1), qPrintable(server.failures().join('\n')));
        alarm->detach();
    }

    void ferroItemsOverTheBroker()
    {
        System::CoreOptions options;
        options.setDisableDeviceControl(false);
        options.setProjectSrc(ProjectSrc::MQTT);
        options.setUseFerroProto(true);

        BelvoTest::Broker broker;
        Synchronizer::LNavoSession session;
        QVERIFY(BelvoTest::startBrokerSession(broker, session));

        UiSessionTest::TestAlerts events;
        const auto project = SecurityTest::buildProject(SecurityTest::securityProject(), &session, &events);
        auto* alarm = qobject_cast<E::AlarmObject*>(project->getDuvovodaz(107).data());
        auto* fire = qobject_cast<E::FireSensorObject*>(project->getEnginery(71).data());
        QVERIFY(alarm && fire);
        alarm->invalidateAccessRights(false);
        fire->invalidateAccessRights(true);

        // One command message for the guard, at the location's address.
        {
            BelvoTest::BrokerWatch watch(broker, {"Ferro/Set/#", "Ferro/Command/#"});
            QVERIFY(watch.isSubscribed());
            alarm->guard()->setValue(true);
            const QByteArray published = watch.drain(300);
            const QByteArray topic("Ferro/Set/5/Location/3/Alarm/IntruderSensorsGuard ");
            QVERIFY2(published.startsWith(topic), published.constData());
            QCOMPARE(published.count("Ferro/"), 1);
            QCOMPARE(QJsonDocument::fromJson(published.mid(topic.size()).trimmed()).object().value("value"),
                     QJsonValue(true));
            QVERIFY(!alarm->guard()->stored().isValid());
        }

        // The guard's state reaches it only while its location attaches it.
        const QString groupTopic = QStringLiteral("Ferro/State/5/Location/3/Alarm/");
        alarm->attach();
        QVERIFY(broker.waitForLog(QStringLiteral("\t%1# (QoS").arg(groupTopic)));
        QVERIFY(broker.publish({"-t", groupTopic + "IntruderSensorsGuard", "-m", R"({"value":true})"}));
        QTRY_VERIFY(alarm->valid());
        QCOMPARE(alarm->guard()->value(), QVariant(true));
        alarm->detach();
        // The topic's second line in the broker's log is its unsubscription.
        QVERIFY(broker.waitForLog(QStringLiteral("\t%1#").arg(groupTopic), 2));

        // The smoke detector's own state raises its event.
        QVERIFY(broker.publish({"-t", "Ferro/State/5/Equipment/FireSensor/71/Triggered", "-m", R"({"value":true})"}));
        QTRY_COMPARE(events.shown.value(QStringLiteral("FireSensor_Triggered")), QStringLiteral("barEventsFireSensor"));
        session.stopCvpSession();
    }
};

BELVO_TEST_MAIN(TestSecurityRoads)
#include "tst_securityroads.moc"
