// The hardware tiers in a real broker session: the protocol session through the gateway bridge to
// mosquitto, in the Ferro dialect. A DALI manager's first reference subscribes its bus topic (the
// server level left out), a bus state published there reaches the bus function, and the last
// release gives the topic up; a control gear on that line does the same with its subtree.
#include "entities/lighting/LightFixture.h"

#include "app/settings/CoreEnums.h"
#include "app/settings/CoreOptions.h"
#include "entities/hardware/live/DaliObject.h"
#include "entities/hardware/live/FerroObject.h"
#include "entities/core/dali/DaliMediator.h"
#include "entities/core/dali/ZirBinding.h"
#include "entities/hardware/live/JointDali2BtnObject.h"
#include "entities/hardware/live/JointDali2LSObject.h"
#include "entities/hardware/live/JointDaliDmRlObject.h"
#include "packets/dali/ScanResult.h"
#include "model/Manager.h"
#include "model/Provider.h"
#include "model/Server.h"
#include "support/Broker.h"
#include "support/TestMain.h"
#include "sync/bridge/BridgeFixture.h"
#include "sync/session/LNavoSession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;

class TestHardwareRoad : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<BelvoTest::Broker> m_broker;
    std::unique_ptr<Synchronizer::LNavoSession> m_session;

private Q_SLOTS:
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        m_options->setProjectSrc(ProjectSrc::MQTT);
        m_options->setUseFerroProto(true);
        m_broker = std::make_unique<BelvoTest::Broker>();
        m_session = std::make_unique<Synchronizer::LNavoSession>();
        QVERIFY(BelvoTest::startBrokerSession(*m_broker, *m_session));
    }

    void cleanupTestCase()
    {
        m_session.reset();
        m_broker.reset();
    }

    // DALI manager 1 under server 1: its bus topic while referenced, the bus state from it.
    void daliBus()
    {
        Zir::Server serverRecord;
        serverRecord.fill(QJsonObject{{"id", 1}, {"type", "Ferro"}});
        Zir::Manager managerRecord;
        managerRecord.fill(QJsonObject{{"id", 1}, {"type", "Dali"}, {"serverID", 1}});
        E::ManagerShell::Providers none;
        const auto manager = QSharedPointer<E::DaliObject>::create(&managerRecord, none, m_session.get());
        E::ServerShell::Managers managers{manager};
        const auto server = QSharedPointer<E::FerroObject>::create(&serverRecord, managers, m_session.get());
        manager->setZirParent(server);
        const QString topic = QStringLiteral("Ferro/State/5/Hardware/Dali/1/Bus");
        QCOMPARE(manager->buildTopics(5, {"Bus"}), QStringList{topic});

        QCOMPARE(manager->addRef(), 1);
        QVERIFY2(m_broker->waitForLog(QStringLiteral("\t%1 (QoS").arg(topic)), qPrintable(topic));
        const QJsonObject state{{"devices", QJsonArray{QJsonObject{{"address", 3}}}}};
        QVERIFY(m_broker->publish({"-t", topic, "-m", QString::fromUtf8(QJsonDocument(QJsonObject{{"value", state}}).toJson())}));
        R::OVLBusFUnit* bus = manager->bus();
        QTRY_VERIFY(bus->response().value().isValid());
        QCOMPARE(bus->response().value().value().object, (QJsonObject{{"value", state}}));

        QCOMPARE(manager->release(), 0);
        // A topic's second line in the broker's log is its unsubscription.
        QVERIFY2(m_broker->waitForLog(QStringLiteral("\t%1").arg(topic), 2), qPrintable(topic));
        manager->setZirParent({});
    }

    // Control gear: DALI dimmer 2 on that line subscribes its subtree while referenced; a level
    // and a device address published under it reach its channels and its binder, and nothing
    // does after the last release.
    void daliGear()
    {
        Zir::Server serverRecord;
        serverRecord.fill(QJsonObject{{"id", 1}, {"type", "Ferro"}});
        Zir::Manager managerRecord;
        managerRecord.fill(QJsonObject{{"id", 1}, {"type", "Dali"}, {"serverID", 1}});
        Zir::Provider providerRecord;
        providerRecord.fill(QJsonObject{{"id", 2}, {"type", "DaliDimmer"}, {"managerID", 1},
                                        {"attributes", QJsonObject{{"binding", "Device"}, {"device", 5}}}});
        const auto gear = QSharedPointer<E::JointDaliDmRlObject>::create(&providerRecord, m_session.get());
        E::ManagerShell::Providers providers{gear};
        const auto manager = QSharedPointer<E::DaliObject>::create(&managerRecord, providers, m_session.get());
        E::ServerShell::Managers managers{manager};
        const auto server = QSharedPointer<E::FerroObject>::create(&serverRecord, managers, m_session.get());
        manager->setZirParent(server);
        gear->setZirParent(manager);
        const QString subtree = QStringLiteral("Ferro/State/5/Hardware/Dali/1/DaliDimmer/2/");
        QCOMPARE(gear->buildTopics(5, {}), QStringList{subtree + "#"});
        const auto publish = [&](const char* tail, int value) {
            return m_broker->publish({"-t", subtree + tail, "-m",
                                      QString::fromUtf8(QJsonDocument(QJsonObject{{"value", value}}).toJson())});
        };

        QCOMPARE(gear->addRef(), 1);
        QVERIFY2(m_broker->waitForLog(QStringLiteral("\t%1# (QoS").arg(subtree)), qPrintable(subtree));
        QVERIFY(publish("MaxLevelRaw", 254));
        QTRY_VERIFY(gear->maxLevelRaw()->stored().isValid());
        QCOMPARE(int(gear->maxLevelRaw()->stored().value()), 254);
        QVERIFY(publish("BindingDevice", 9));
        QTRY_COMPARE(int(gear->binder().address()), 9);
        QCOMPARE(int(gear->binder().binding()), int(Zir::BusBinding::Device));

        QCOMPARE(gear->release(), 0);
        QVERIFY2(m_broker->waitForLog(QStringLiteral("\t%1#").arg(subtree), 2), qPrintable(subtree));
        QVERIFY(publish("MaxLevelRaw", 100));
        QVERIFY(publish("BindingDevice", 11));
        // What the broker still sends would arrive within this wait; none does.
        QTest::qWait(500);
        QCOMPARE(int(gear->maxLevelRaw()->stored().value()), 254);
        QCOMPARE(int(gear->binder().address()), 9);
        gear->setZirParent({});
        manager->setZirParent({});
    }

    // A scan through the broker: the mediator over line 1, its bus topic subscribed while the
    // manager is referenced as the inspector takes it; a bus state published there shows on the
    // dimmer at address 1 and on the light sensor at 5, leaves the push button at 5 alone, and
    // is the store's entry for the line.
    void daliScan()
    {
        Zir::Server serverRecord;
        serverRecord.fill(QJsonObject{{"id", 1}, {"type", "Ferro"}});
        Zir::Manager managerRecord;
        managerRecord.fill(QJsonObject{{"id", 1}, {"type", "Dali"}, {"serverID", 1}});
        const auto record = [](int id, const char* type, int device) {
            auto r = std::make_unique<Zir::Provider>();
            r->fill(QJsonObject{{"id", id}, {"type", type}, {"managerID", 1},
                                {"attributes", QJsonObject{{"binding", "Device"}, {"device", device}, {"instance", 0}}}});
            return r;
        };
        const auto dimmerRecord = record(2, "DaliDimmer", 1);
        const auto sensorRecord = record(3, "DaliLightSensor", 5);
        const auto buttonRecord = record(4, "DaliPushButton", 5);
        const auto dimmer = QSharedPointer<E::JointDaliDmRlObject>::create(dimmerRecord.get(), m_session.get());
        const auto sensor = QSharedPointer<E::JointDali2LSObject>::create(sensorRecord.get(), m_session.get());
        const auto button = QSharedPointer<E::JointDali2BtnObject>::create(buttonRecord.get(), m_session.get());
        E::ManagerShell::Providers providers{dimmer, sensor, button};
        const auto manager = QSharedPointer<E::DaliObject>::create(&managerRecord, providers, m_session.get());
        E::ServerShell::Managers managers{manager};
        const auto server = QSharedPointer<E::FerroObject>::create(&serverRecord, managers, m_session.get());
        manager->setZirParent(server);
        for (const auto& provider : providers)
            provider->setZirParent(manager);
        R::Scan scan;
        E::DaliMediator mediator(manager, false, &scan);
        const QString topic = QStringLiteral("Ferro/State/5/Hardware/Dali/1/Bus");
        // The bus case has used the topic already: its lines so far count.
        const int seen = m_broker->logCount(QStringLiteral("\t%1").arg(topic));

        {
            QMutexLocker lock(&m_session->variableManager().mutex());
            QCOMPARE(manager->addRef(), 1);
        }
        QVERIFY2(m_broker->waitForLog(QStringLiteral("\t%1").arg(topic), seen + 1), qPrintable(topic));
        const QJsonObject scanData = QJsonDocument::fromJson(
            R"({"devices":[{"address":1,"gtin":"G-1","types":[6],"minLevelRaw":90,"groups":[{"index":0,"value":true}]}],)"
            R"("devices2":[{"address":5,"gtin":"S-5","instancesNumber":2,"instances":[)"
            R"({"index":0,"type":4,"instanceType":4,"deadTime":3,"hysteresis":7},{"index":1,"type":1,"shortTime":12}]}]})")
                                         .object();
        const QJsonObject state{{"managerID", 1}, {"managerType", "Dali"}, {"scanIndex", 1},
                                {"scanTime", "2026-01-02T03:04:05Z"}, {"scanData", scanData}};
        QVERIFY(m_broker->publish({"-t", topic, "-m", QString::fromUtf8(QJsonDocument(QJsonObject{{"value", state}}).toJson())}));
        QTRY_VERIFY(dimmer->gtin()->stored().isValid());
        QCOMPARE(dimmer->gtin()->stored().value(), QStringLiteral("G-1"));
        QCOMPARE(dimmer->types()->stored().value(), QVector<unsigned char>{6});
        QCOMPARE(int(dimmer->minLevelRaw()->stored().value()), 90);
        QCOMPARE(dimmer->groups()->stored().value(), (QVector<R::IdxVal<bool>>{{0, true}}));
        QCOMPARE(sensor->gtin()->stored().value(), QStringLiteral("S-5"));
        QCOMPARE(int(sensor->instanceType()->stored().value()), 4);
        QCOMPARE(int(sensor->deadTime()->stored().value()), 3);
        QCOMPARE(int(sensor->hysteresis()->stored().value()), 7);
        QCOMPARE(int(sensor->instancesNumber()->stored().value()), 2);
        QVERIFY(!button->gtin()->stored().isValid());
        QVERIFY(!button->shortTime()->stored().isValid());
        QCOMPARE(Logic::ZirBinding::scanData(&scan, 1), scanData);

        {
            QMutexLocker lock(&m_session->variableManager().mutex());
            QCOMPARE(manager->release(), 0);
        }
        QVERIFY2(m_broker->waitForLog(QStringLiteral("\t%1").arg(topic), seen + 2), qPrintable(topic));
        for (const auto& provider : providers)
            provider->setZirParent({});
        manager->setZirParent({});
    }
};

BELVO_TEST_MAIN(TestHardwareRoad)
#include "tst_hardwareroad.moc"
