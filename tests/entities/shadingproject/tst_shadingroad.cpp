// Second-generation shading in a real broker session: the protocol session through the gateway
// bridge to mosquitto, in the Ferro dialect, the blind and the shading group built by the live
// registry from a project. A blind's command is published as one command message, the blind's
// state reaches it, and its location's group states reach the group only while it is attached.
#include "ShadingProject.h"

#include "sync/session/LNavoSession.h"
#include "sync/topics/MQTTManagerObject.h"

#include "sync/bridge/BridgeFixture.h"
#include "support/Broker.h"
#include "support/TestMain.h"

#include "app/settings/CoreEnums.h"
#include "app/settings/CoreOptions.h"
#include "entities/shading/live/BlindObject_.h"
#include "entities/shading/live/ShadingObject.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;

class TestShadingRoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void blindAndGroupOverTheBroker()
    {
        System::CoreOptions options;
        options.setDisableDeviceControl(false);
        options.setProjectSrc(ProjectSrc::MQTT);
        options.setUseFerroProto(true);

        BelvoTest::Broker broker;
        Synchronizer::LNavoSession session;
        QVERIFY(BelvoTest::startBridgeSession(broker, session));

        const auto project = ShadingTest::buildProject(ShadingTest::shadingProject(), &session);
        auto* blind = qobject_cast<E::BlindObject_*>(project->getEnginery(30).data());
        auto* shading = qobject_cast<E::ShadingObject*>(project->getDuvovodaz(ShadingTest::kShading).data());
        QVERIFY(blind && shading);
        blind->invalidateAccessRights(false);

        // One command message for the blind's motion, carrying the command's name.
        {
            BelvoTest::BrokerWatch watch(broker, {"Ferro/Set/#", "Ferro/Command/#"});
            QVERIFY(watch.isSubscribed());
            blind->close();
            const QByteArray published = watch.drain(300);
            const QByteArray topic("Ferro/Set/5/Equipment/Blind/30/Motion ");
            QVERIFY2(published.startsWith(topic), published.constData());
            QCOMPARE(published.count("Ferro/"), 1);
            const QByteArray body = published.mid(topic.size()).trimmed();
            QCOMPARE(QJsonDocument::fromJson(body).object().value("value"), QJsonValue("Close"));
            // A command changes no channel.
            QVERIFY(!blind->motion()->stored().isValid());
        }

        // The blind's own state.
        QVERIFY(broker.publish({"-t", "Ferro/State/5/Equipment/Blind/30/PositionLevel", "-m", R"({"value":4200})"}));
        QTRY_VERIFY(blind->positionLevel()->stored().isValid());
        QCOMPARE(blind->positionLevel()->value().toInt(), 4200);

        // The group listens to its location only while attached.
        const QString groupTopic = QStringLiteral("Ferro/State/5/Location/%1/Shading/").arg(ShadingTest::kLocation);
        shading->attach();
        QVERIFY(broker.waitForLog(QStringLiteral("\t%1# (QoS").arg(groupTopic)));
        QVERIFY(broker.publish({"-t", groupTopic + "Motion", "-m", R"({"value":"Closing"})"}));
        QTRY_VERIFY(shading->motion()->stored().isValid());
        QCOMPARE(shading->motion()->stored().value(), Rozodu::MotionShadingState::Closing);

        shading->detach();
        // The topic's second line in the broker's log is its unsubscription.
        QVERIFY(broker.waitForLog(QStringLiteral("\t%1#").arg(groupTopic), 2));
        QVERIFY(broker.publish({"-t", groupTopic + "Motion", "-m", R"({"value":"Opening"})"}));
        // The broker now forwards nothing of the location; give a stray delivery its time.
        QTest::qWait(300);
        QCOMPARE(shading->motion()->stored().value(), Rozodu::MotionShadingState::Closing);
        session.stopCvpSession();
    }
};

BELVO_TEST_MAIN(TestShadingRoad)
#include "tst_shadingroad.moc"
