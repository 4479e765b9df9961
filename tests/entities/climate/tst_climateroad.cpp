// The climate subsystem in a real broker session: the protocol session through the gateway
// bridge to mosquitto, in the Ferro dialect. A setting written from the client is published as
// one set message for the subsystem; its location's states, with whether the members disagree,
// reach it only while it is attached.
#include "ClimateFixture.h"

#include "sync/session/LNavoSession.h"
#include "sync/topics/MQTTManagerObject.h"

#include "sync/bridge/BridgeFixture.h"
#include "support/Broker.h"
#include "support/TestMain.h"

#include "app/settings/CoreEnums.h"
#include "app/settings/CoreOptions.h"
#include "entities/climate/live/ClimateObject.h"

#include <QJsonDocument>
#include <QtTest>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;

class TestClimateRoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void settingsAndStatesWhileAttached()
    {
        System::CoreOptions options;
        options.setDisableDeviceControl(false);
        options.setProjectSrc(ProjectSrc::MQTT);
        options.setUseFerroProto(true);

        BelvoTest::Broker broker;
        Synchronizer::LNavoSession session;
        QVERIFY(BelvoTest::startBridgeSession(broker, session));

        const QJsonObject desc = ClimateTest::thermoDesc(289.15, 303.15, 0.5, {"Auto", "Comfort", "Standby"},
                                                         {"Auto", "Heating", "Cooling"}, {"Auto", "Low"}, {"Auto"});
        auto climate = ClimateTest::subsystem(103, ClimateTest::climateAttributes(desc), {}, &session);
        E::ClimateObject& c = *climate->object;
        QCOMPARE(c.buildTopics(5, {}), QStringList{"Ferro/State/5/Location/3/Climate/#"});

        c.attach();
        QVERIFY(broker.waitForLog(QStringLiteral("\tFerro/State/5/Location/3/Climate/# (QoS")));

        // One set message for the subsystem, carrying the enumerator's name.
        {
            BelvoTest::BrokerWatch watch(broker, {"Ferro/Set/#"});
            QVERIFY(watch.isSubscribed());
            c.preset()->setValue(int(Zir::Preset::Comfort));
            const QByteArray published = watch.drain(300);
            const QByteArray topic("Ferro/Set/5/Location/3/Climate/Preset ");
            QVERIFY2(published.startsWith(topic), published.constData());
            const QByteArray body = published.mid(topic.size()).trimmed();
            QCOMPARE(QJsonDocument::fromJson(body).object().value("value"), QJsonValue("Comfort"));
            QCOMPARE(published.count("Ferro/Set/"), 1);
        }

        // States of the location: a preset, then the fans with the members disagreeing.
        QVERIFY(broker.publish({"-t", "Ferro/State/5/Location/3/Climate/Preset", "-m", R"({"value":"Standby"})"}));
        QTRY_COMPARE(c.preset()->stored().value(), Zir::Preset::Standby);
        QVERIFY(broker.publish(
            {"-t", "Ferro/State/5/Location/3/Climate/FansOn", "-m", R"({"value":true,"inconsistent":true})"}));
        QTRY_VERIFY(c.fansOn()->stored().isValid());
        QVERIFY(c.fansOn()->stored().value());
        QVERIFY(c.fansOn()->isInconsistent());

        c.detach();
        // The topic's second line in the broker's log is its unsubscription.
        QVERIFY(broker.waitForLog(QStringLiteral("\tFerro/State/5/Location/3/Climate/#"), 2));
        QVERIFY(broker.publish({"-t", "Ferro/State/5/Location/3/Climate/FansOn", "-m", R"({"value":false})"}));
        // The broker now forwards nothing of the location; give a stray delivery its time.
        QTest::qWait(300);
        QVERIFY(c.fansOn()->stored().value());
        QVERIFY(c.fansOn()->isInconsistent());
        session.stopCvpSession();
    }
};

BELVO_TEST_MAIN(TestClimateRoad)
#include "tst_climateroad.moc"
