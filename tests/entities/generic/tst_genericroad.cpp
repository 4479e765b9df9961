// Generic devices in a real broker session: the protocol session through the gateway bridge to
// mosquitto, in the Ferro dialect. The generics subsystem holds its location's subtree while it
// is attached, a button's write is one command message, and a surface state reaches the button
// only under one of its descriptor's signatures.
#include "GenericFixture.h"

#include "sync/session/LNavoSession.h"
#include "sync/topics/MQTTManagerObject.h"

#include "sync/bridge/BridgeFixture.h"
#include "support/Broker.h"
#include "support/TestMain.h"

#include "app/settings/CoreEnums.h"
#include "app/settings/CoreOptions.h"
#include "entities/generic/live/ButtonObject.h"
#include "entities/generic/live/GenericsObject.h"
#include "model/Duvovodaz.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;

class TestGenericRoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void overTheBroker()
    {
        System::CoreOptions options;
        options.setDisableDeviceControl(false);
        options.setProjectSrc(ProjectSrc::MQTT);
        options.setUseFerroProto(true);

        BelvoTest::Broker broker;
        Synchronizer::LNavoSession session;
        QVERIFY(BelvoTest::startBrokerSession(broker, session));

        // The subsystem's subtree while it is attached.
        Zir::Duvovodaz record;
        record.fill(QJsonObject{{"id", 110}, {"type", "Generics"}, {"locationID", 3}});
        E::DuvovodazShell::Members members;
        E::GenericsObject generics(&record, members, &session);
        const QString subtree = QStringLiteral("Ferro/State/5/Location/3/Generics/#");
        generics.attach();
        QVERIFY(broker.waitForLog(QStringLiteral("\t%1 (QoS").arg(subtree)));
        generics.detach();
        // The topic's second line in the broker's log is its unsubscription.
        QVERIFY(broker.waitForLog(QStringLiteral("\t%1").arg(subtree), 2));

        auto rec = LightTest::record(
            "Button", 91,
            QJsonObject{{"title", "Coffee"}, {"surfaces", QJsonArray{QJsonObject{{"signature", "S"}}}}});
        const std::unique_ptr<E::EngineryObject> device = GenericTest::buildLive(*rec, &session);
        auto* button = qobject_cast<E::ButtonObject*>(device.get());
        QVERIFY(button);
        button->invalidateAccessRights(false);

        // One command message for the button's on function, carrying the value.
        {
            BelvoTest::BrokerWatch watch(broker, {"Ferro/Set/#", "Ferro/Command/#"});
            QVERIFY(watch.isSubscribed());
            button->on()->setValue(true);
            const QByteArray published = watch.drain(300);
            const QByteArray topic("Ferro/Set/5/Equipment/Button/91/On ");
            QVERIFY2(published.startsWith(topic), published.constData());
            QCOMPARE(published.count("Ferro/"), 1);
            const QByteArray body = published.mid(topic.size()).trimmed();
            QCOMPARE(QJsonDocument::fromJson(body).object().value("value"), QJsonValue(true));
            QVERIFY(button->on()->stored().isEmpty());
        }

        // A surface under a signature of the descriptor shows; one under another does not.
        const QString surfaces = QStringLiteral("Ferro/State/5/Equipment/Button/91/Surfaces/");
        QVERIFY(broker.publish({"-t", surfaces + "X", "-m", "{\"value\":{\"fillColor\":\"#00ff00\"}}"}));
        QVERIFY(broker.publish({"-t", surfaces + "S", "-m", "{\"value\":{\"fillColor\":\"#ff0000\"}}"}));
        QTRY_VERIFY(button->surfaces()->stored().isValid());
        // The X message went first: had it been taken, it would be in the list by now.
        const QList<Rozodu::GenericSurface> list = button->surfaces()->stored().value();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().key(), 'S');
        QCOMPARE(list.first().fillColor(), QColor("#ff0000"));
        session.stopCvpSession();
    }
};

BELVO_TEST_MAIN(TestGenericRoad)
#include "tst_genericroad.moc"
