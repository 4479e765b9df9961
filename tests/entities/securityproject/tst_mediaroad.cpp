// The access, water and media devices in a real broker session: the protocol session through the
// gateway bridge to mosquitto, the project built by the live registry. The four subsystems of one
// location follow their state topics only with the item protocol, from attach to detach; a meter's
// Ferro volume reaches it; a scenario's switch is published as one command and its Ferro state
// shows it on.
#include "SecurityProject.h"

#include "sync/session/LNavoSession.h"

#include "sync/bridge/BridgeFixture.h"
#include "support/Broker.h"
#include "support/TestMain.h"

#include "app/settings/CoreEnums.h"
#include "app/settings/CoreOptions.h"
#include "entities/security/live/ScenarioObject.h"
#include "entities/security/live/WaterMeterObject.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;

namespace {

const char* const kSubsystemTails[] = {"Water", "Handling", "Access", "Multiroom"};

} // namespace

class TestMediaRoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void overTheBroker_data()
    {
        QTest::addColumn<bool>("ferro");
        QTest::newRow("Ferro") << true;
        QTest::newRow("without the item protocol") << false;
    }

    void overTheBroker()
    {
        QFETCH(bool, ferro);
        System::CoreOptions options;
        options.setDisableDeviceControl(false);
        options.setProjectSrc(ProjectSrc::MQTT);
        options.setUseFerroProto(ferro);

        BelvoTest::Broker broker;
        Synchronizer::LNavoSession session;
        QVERIFY(BelvoTest::startBrokerSession(broker, session));

        const auto project = SecurityTest::buildProject(SecurityTest::mediaProject(), &session);
        QVector<E::DuvovodazShell*> subsystems;
        for (int id : {SecurityTest::kWater, SecurityTest::kHandling, SecurityTest::kAccess, SecurityTest::kMultiroom}) {
            subsystems << project->getDuvovodaz(id).data();
            QVERIFY(subsystems.last());
        }
        const QString location = QStringLiteral("State/5/Location/%1/").arg(SecurityTest::kMediaLocation);

        broker.markLog();
        for (E::DuvovodazShell* s : subsystems)
            s->attach();
        if (ferro) {
            for (const char* tail : kSubsystemTails)
                QVERIFY2(broker.waitForLog(QStringLiteral("\tFerro/%1%2/# (QoS").arg(location, QLatin1String(tail))), tail);
        } else {
            // Give a stray subscription its time.
            QTest::qWait(300);
        }
        // One line of the broker's own per subscription, with the topic after a tab.
        const QString topicLine = QStringLiteral("\tFerro/") + location;
        QCOMPARE(broker.logCount(topicLine), ferro ? 4 : 0);
        QCOMPARE(broker.logCount(location), ferro ? 8 : 0);

        if (ferro) {
            // A meter's volume in the Ferro dialect.
            auto* meter = qobject_cast<E::WaterMeterObject*>(project->getEnginery(76).data());
            QVERIFY(meter);
            QVERIFY(broker.publish({"-t", "Ferro/State/5/Equipment/ColdWaterMeter/76/Volume", "-m", R"({"value":1234})"}));
            QTRY_VERIFY(meter->valid());
            QCOMPARE(meter->volume()->stored().value(), 1234u);

            // One command for the scenario's switch, and its state back.
            auto* scenario = qobject_cast<E::ScenarioObject*>(project->getEnginery(85).data());
            QVERIFY(scenario);
            scenario->invalidateAccessRights(false);
            {
                BelvoTest::BrokerWatch watch(broker, {"Ferro/Set/#", "Ferro/Command/#"});
                QVERIFY(watch.isSubscribed());
                scenario->switchState();
                const QByteArray published = watch.drain(300);
                const QByteArray topic("Ferro/Set/5/Equipment/Scenario/85/On ");
                QVERIFY2(published.startsWith(topic), published.constData());
                QCOMPARE(published.count("Ferro/"), 1);
                QCOMPARE(QJsonDocument::fromJson(published.mid(topic.size()).trimmed()).object().value("value"),
                         QJsonValue(true));
                QVERIFY(!scenario->on()->stored().isValid());
            }
            QVERIFY(broker.publish({"-t", "Ferro/State/5/Equipment/Scenario/85/On", "-m", R"({"value":true})"}));
            QTRY_VERIFY(scenario->valid());
            QVERIFY(scenario->getState());
        }

        for (E::DuvovodazShell* s : subsystems)
            s->detach();
        if (ferro) {
            // Each topic's second line in the broker's log is its unsubscription.
            for (const char* tail : kSubsystemTails)
                QVERIFY2(broker.waitForLog(QStringLiteral("\tFerro/%1%2/#").arg(location, QLatin1String(tail)), 2), tail);
        } else {
            QTest::qWait(300);
        }
        QCOMPARE(broker.logCount(topicLine), ferro ? 8 : 0);
        session.stopCvpSession();
    }
};

BELVO_TEST_MAIN(TestMediaRoad)
#include "tst_mediaroad.moc"
