// Generic devices in a real broker session: the protocol session through the gateway bridge to
// mosquitto, in the Ferro dialect. The generics and heating subsystems hold their location's
// subtrees while they are attached, a button's, an editor's and a selector's writes are one
// command message each, a surface state reaches the button only under one of its descriptor's
// signatures, and an indicator shows its metric and alarm states. Then an indicator's chart over a
// session to a scripted application server: its request out, the answer to that metric's chart.
#include "GenericFixture.h"

#include "sync/session/LNavoSession.h"
#include "sync/topics/MQTTManagerObject.h"

#include "sync/bridge/BridgeFixture.h"
#include "support/Broker.h"
#include "support/NavoScript.h"
#include "support/NavoStandIn.h"
#include "support/TestMain.h"

#include "app/settings/CoreEnums.h"
#include "app/settings/CoreOptions.h"
#include "app/ChartProxies.h"
#include "entities/generic/live/ButtonObject.h"
#include "entities/generic/live/EditorObject.h"
#include "entities/generic/live/GenericsObject.h"
#include "entities/generic/live/HeatingObject.h"
#include "entities/generic/live/IndicatorObject.h"
#include "entities/generic/live/SelectorObject.h"
#include "history/chart/ChartAssistant.h"
#include "model/Duvovodaz.h"
#include "model/chart/ChartRequest.h"
#include "model/chart/TimeBlocks.h"
#include "packets/holders/AtomData.h"
#include "packets/items/Address.h"
#include "packets/items/Prepare.h"
#include "packets/items/SynItem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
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

        // The subsystems' subtrees while they are attached.
        Zir::Duvovodaz record, heatingRecord;
        record.fill(QJsonObject{{"id", 110}, {"type", "Generics"}, {"locationID", 3}});
        heatingRecord.fill(QJsonObject{{"id", 111}, {"type", "Heating"}, {"locationID", 3}});
        E::DuvovodazShell::Members members;
        E::GenericsObject generics(&record, members, &session);
        E::HeatingObject heating(&heatingRecord, members, &session);
        const QStringList subtrees{QStringLiteral("Ferro/State/5/Location/3/Generics/#"),
                                   QStringLiteral("Ferro/State/5/Location/3/Heating/#")};
        generics.attach();
        heating.attach();
        for (const QString& subtree : subtrees)
            QVERIFY2(broker.waitForLog(QStringLiteral("\t%1 (QoS").arg(subtree)), qPrintable(subtree));
        generics.detach();
        heating.detach();
        // A topic's second line in the broker's log is its unsubscription.
        for (const QString& subtree : subtrees)
            QVERIFY2(broker.waitForLog(QStringLiteral("\t%1").arg(subtree), 2), qPrintable(subtree));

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

        // The editor's write goes under its form, the selector's to its mode, each as it is.
        auto editorRec = LightTest::record(
            "Editor", 94,
            QJsonObject{{"forms", QJsonArray{QJsonObject{{"name", "comfort"}}, QJsonObject{{"name", "note"}}}}});
        auto selectorRec =
            LightTest::record("Selector", 97, QJsonObject{{"modes", QJsonArray{QJsonObject{{"name", "eco"}}}}});
        const std::unique_ptr<E::EngineryObject> editor = GenericTest::buildLive(*editorRec, &session);
        const std::unique_ptr<E::EngineryObject> selector = GenericTest::buildLive(*selectorRec, &session);
        editor->invalidateAccessRights(false);
        selector->invalidateAccessRights(false);
        {
            BelvoTest::BrokerWatch watch(broker, {"Ferro/Set/#", "Ferro/Command/#"});
            QVERIFY(watch.isSubscribed());
            qobject_cast<E::EditorObject*>(editor.get())->write(QStringLiteral("note"), QJsonObject{{"text", "hi"}});
            qobject_cast<E::SelectorObject*>(selector.get())->mode()->setValue(QStringLiteral("boost"));
            const QList<QByteArray> published = watch.drain(300).trimmed().split('\n');
            QCOMPARE(published.size(), 2);
            const QByteArray editorTopic("Ferro/Set/5/Equipment/Editor/94/Forms/note ");
            const QByteArray selectorTopic("Ferro/Set/5/Equipment/Selector/97/Mode ");
            QVERIFY2(published.at(0).startsWith(editorTopic), published.at(0).constData());
            QCOMPARE(QJsonDocument::fromJson(published.at(0).mid(editorTopic.size())).object().value("value"),
                     QJsonValue(QJsonObject{{"text", "hi"}}));
            QVERIFY2(published.at(1).startsWith(selectorTopic), published.at(1).constData());
            QCOMPARE(QJsonDocument::fromJson(published.at(1).mid(selectorTopic.size())).object().value("value"),
                     QJsonValue("boost"));
        }

        // The indicator's metric and alarm states under their names.
        auto indicatorRec = LightTest::record(
            "Indicator", 95,
            QJsonObject{{"metrics", QJsonArray{QJsonObject{{"name", "power"}, {"trendable", true}}}},
                        {"alarms", QJsonArray{QJsonObject{{"name", "overload"}, {"level", 2}}}}});
        const std::unique_ptr<E::EngineryObject> device95 = GenericTest::buildLive(*indicatorRec, &session);
        auto* indicator = qobject_cast<E::IndicatorObject*>(device95.get());
        const QString states = QStringLiteral("Ferro/State/5/Equipment/Indicator/95/");
        QVERIFY(broker.publish({"-t", states + "Metrics/power", "-m", "{\"value\":4.2}"}));
        QVERIFY(broker.publish({"-t", states + "Alarms/overload", "-m", "{\"value\":{\"status\":\"Alarmed\"}}"}));
        QTRY_VERIFY(indicator->metrics()->stored().isValid() && indicator->alarms()->stored().isValid());
        QCOMPARE(indicator->metrics()->stored().value().size(), 1);
        QCOMPARE(indicator->metrics()->stored().value().first().name(), QStringLiteral("power"));
        QCOMPARE(indicator->metrics()->stored().value().first().value(), QJsonValue(4.2));
        QCOMPARE(indicator->alarms()->stored().value().size(), 1);
        QCOMPARE(indicator->alarms()->stored().value().first().name(), QStringLiteral("overload"));
        QCOMPARE(indicator->alarms()->stored().value().first().object().value("status"), QJsonValue("Alarmed"));
        QVERIFY(indicator->valid());
        session.stopCvpSession();
    }

    // An indicator's two charted metrics over a session to a scripted application server: the
    // power chart's request is one run item at the charts function under the metric's name, and
    // the server's answer under that name reaches the power chart, not the other.
    void chartsOverTheServer()
    {
        using namespace BelvoTest::NavoScript;
        System::CoreOptions options;
        options.setProjectSrc(ProjectSrc::Sopra);

        const QUuid key = QUuid::createUuid();
        auto* answer = new Rozodu::SynItem(&key, 0LL);
        answer->setAction(Rozodu::Action::state);
        auto* address = new Rozodu::Address;
        address->setId(95);
        address->setCls(int(Rozodu::ClassId::Indicator_Charts));
        address->setTag(QStringLiteral("power"));
        answer->set_address(address);
        answer->set_data(Rozodu::createAtom(
            QJsonObject{{"algorithm", "candles"}, {"encoding", "json"}, {"data", Zir::TimeBlocks().save()}}));
        BelvoTest::NavoStandIn server;
        server.addScript(QStringLiteral("expect %1 01000000\nsend %2 00000000\nexpect %3\nblob\nsend %4 %5\ndrain")
                             .arg(anySeq(1), hdr(2), anySeq(300), hdr(300), blob(Rozodu::prepare({answer}, false))));
        QVERIFY(server.listen());

        Synchronizer::LNavoSession session;
        QVERIFY(server.startSession(session));

        auto rec = LightTest::record(
            "Indicator", 95,
            QJsonObject{{"metrics", QJsonArray{QJsonObject{{"name", "power"}, {"trendable", true}},
                                               QJsonObject{{"name", "temp"}, {"trendable", true}}}}});
        const std::unique_ptr<E::EngineryObject> device = GenericTest::buildLive(*rec, &session);
        auto* indicator = qobject_cast<E::IndicatorObject*>(device.get());
        QObject view;
        E::ChartAssistant* power = indicator->assistantMgrs().at(0)->assistant(&view);
        E::ChartAssistant* temp = indicator->assistantMgrs().at(1)->assistant(&view);
        QSignalSpy powerAnswers(power->chartDS()->jsonChartProxy(), &System::JsonChartProxy::updateHistory);
        QSignalSpy tempAnswers(temp->chartDS()->jsonChartProxy(), &System::JsonChartProxy::updateHistory);
        power->send(Zir::ChartRequest());
        QTRY_COMPARE(powerAnswers.count(), 1);
        QCOMPARE(tempAnswers.count(), 0);

        // The request on the wire: the handshake (20 bytes), then one packet of one run item.
        const QByteArray sent = server.received(0).mid(20);
        QCOMPARE(sent.mid(8, 4), QByteArray::fromHex("2C010000"));
        const QJsonArray items = QJsonDocument::fromJson(sent.mid(20)).object().value("items").toArray();
        QCOMPARE(items.size(), 1);
        Rozodu::SynItem item;
        item.fill(items.at(0).toObject());
        QCOMPARE(item.action(), Rozodu::Action::run);
        QCOMPARE(item.get_address()->id(), 95);
        QCOMPARE(item.get_address()->cls(), int(Rozodu::ClassId::Indicator_Charts));
        QCOMPARE(item.get_address()->tag(), QStringLiteral("power"));
        session.stopCvpSession();
        QVERIFY2(server.waitFinished(1), qPrintable(server.failures().join('\n')));
    }
};

BELVO_TEST_MAIN(TestGenericRoad)
#include "tst_genericroad.moc"
