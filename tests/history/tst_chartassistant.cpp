/*
 * Tests what a chart assistant sends, by which route, and how it is wired to its sources and its
 * owner. Assistants mostly come from a ChartTestEntity on a RecordingNavoManager, which keeps
 * items and variable sends in separate lists for the checks. A QObject called page plays the
 * owner, so destroying it destroys the assistant, while the entity can go earlier. The send
 * options persist between cases, so a test that depends on them sets all four first.
 */
#include "ChartTestEntity.h"

#include "app/settings/CoreOptions.h"
#include "history/chart/RawDBDataSource.h"
#include "model/chart/ChartRequest.h"
#include "packets/holders/AtomData.h"
#include "packets/items/SynItem.h"

#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

#include <QJsonDocument>
#include <QSignalSpy>

#include <memory>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using BelvoTest::ChartTestEntity;
using BelvoTest::RecordingNavoManager;

namespace {

constexpr int kEntity = 17;
constexpr int kParent = 5;

// Each call builds an equal request covering 16 hours, from 08:00 to midnight UTC. Tests can
// therefore send one copy and compare the result with the save() of another.
Zir::ChartRequest candles()
{
    Zir::ChartRequest request;
    request.startTime = QDateTime(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC);
    request.endTime = QDateTime(QDate(2026, 12, 2), QTime(0, 0), Qt::UTC);
    request.set_count(new QValueShell<unsigned int>(400));
    request.set_isOpen(new QValueShell<bool>(true));
    return request;
}

// The options that choose how a request travels, all set, since the settings file persists
// between the cases.
void setSendOptions(System::CoreOptions& options, bool interfaceV5, ProjectSrc::Enum source, bool ferro, bool jsonInDemo)
{
    options.setInterfaceV5(interfaceV5);
    options.setProjectSrc(source);
    options.setUseFerroProto(ferro);
    options.setUseJSONPacketsInDemo(jsonInDemo);
}

} // namespace

class TestChartAssistant : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sentItem_data();
    void sentItem();
    void optionRules_data();
    void optionRules();
    void withoutEquipment();
    void showAndInfo();
    void initWiresBothSources_data();
    void initWiresBothSources();
    void sourcesDieWithTheAssistant();
};

// The null tag takes the entity's own assistant and "co2" a metric's; everything else checked
// about the sent item is the same for both.
void TestChartAssistant::sentItem_data()
{
    QTest::addColumn<QString>("tag");
    QTest::newRow("device function, no tag") << QString();
    QTest::newRow("metric, its tag") << QStringLiteral("co2");
}

void TestChartAssistant::sentItem()
{
    QFETCH(QString, tag);
    System::CoreOptions options;
    // With interface 5 the request goes out as an item even though the entity below has command
    // variable 11.
    setSendOptions(options, true, ProjectSrc::Sopra, false, false);
    RecordingNavoManager manager;
    // The parent needs no manager: only its id matters, and it turns up in the path of the item's
    // address.
    auto parent = QSharedPointer<IEntity>(new ChartTestEntity(kParent, nullptr));
    ChartTestEntity entity(kEntity, &manager, 11);
    entity.setZirParent(parent);
    QObject page;
    ChartAssistant* assistant = tag.isNull() ? entity.assistant(&page) : entity.metric(&page, tag);
    QVERIFY(assistant);

    // Sent twice to show that each send draws its own key, even when the requests are equal.
    assistant->send(candles());
    assistant->send(candles());
    const QVector<Rozodu::SynItem*> items = manager.synItems();
    QCOMPARE(items.size(), 2);
    QVERIFY(manager.variableSends.isEmpty());
    QVERIFY(!items.at(0)->keyValue().isNull());
    QVERIFY(items.at(0)->keyValue() != items.at(1)->keyValue());

    const Rozodu::SynItem* item = items.at(0);
    QCOMPARE(item->action(), Rozodu::Action::run);
    QCOMPARE(item->flags(), Rozodu::SynItem::Flags());
    // The item is stamped with the time of sending, so the check allows five seconds either way
    // instead of an exact match.
    QVERIFY(qAbs(item->timestamp().msecsTo(QDateTime::currentDateTime())) < 5000);
    const Rozodu::Address* address = item->get_address();
    QVERIFY(address);
    QCOMPARE(address->id(), kEntity);
    QCOMPARE(address->cls(), int(Rozodu::ClassId::TemperatureSensor_Chart));
    QVERIFY(address->withPath());
    // The path holds the one parent, id 5; the entity's own id 17 is in the address itself and is
    // not repeated here.
    QCOMPARE(address->path().size(), 1);
    QCOMPARE(address->path().at(0)->value(), kParent);
    QCOMPARE(address->tag(), tag);
    // Qt treats a null string and an empty one as equal, so the comparison above would let an
    // empty tag pass for a missing one. This line tells them apart.
    QCOMPARE(address->tag().isNull(), tag.isNull());
    const auto* holder = dynamic_cast<const Rozodu::AtomData<QJsonObject>*>(item->get_data());
    QVERIFY(holder);
    QCOMPARE(holder->value(), candles().save());
    // In the saved item the request sits one level down, under "value".
    QCOMPARE(item->save().value("data").toObject(), QJsonObject({{"value", candles().save()}}));
}

// The rows follow an order of precedence. Interface 5 means an item, and so does a command
// variable of -1. After that the demo source looks only at the JSON option and other sources only
// at the ferro option. The row "demo, items option elsewhere" sets ferro with the demo source and
// still expects a variable.
void TestChartAssistant::optionRules_data()
{
    QTest::addColumn<bool>("interfaceV5");
    QTest::addColumn<ProjectSrc::Enum>("source");
    QTest::addColumn<bool>("ferro");
    QTest::addColumn<bool>("jsonInDemo");
    QTest::addColumn<int>("commandVariable");
    QTest::addColumn<bool>("asItem");

    QTest::newRow("interface 5 always items") << true << ProjectSrc::Sopra << false << false << 11 << true;
    QTest::newRow("legacy server: variable") << false << ProjectSrc::Sopra << false << false << 11 << false;
    QTest::newRow("legacy broker: variable") << false << ProjectSrc::MQTT << false << false << 11 << false;
    QTest::newRow("legacy, no variable: item") << false << ProjectSrc::Sopra << false << false << -1 << true;
    QTest::newRow("legacy server with items") << false << ProjectSrc::Sopra << true << false << 11 << true;
    QTest::newRow("demo: variable") << false << ProjectSrc::Demo << false << false << 11 << false;
    QTest::newRow("demo, items option elsewhere") << false << ProjectSrc::Demo << true << false << 11 << false;
    QTest::newRow("demo with JSON packets") << false << ProjectSrc::Demo << false << true << 11 << true;
    QTest::newRow("server, demo option only") << false << ProjectSrc::Sopra << false << true << 11 << false;
}

void TestChartAssistant::optionRules()
{
    QFETCH(bool, interfaceV5);
    QFETCH(ProjectSrc::Enum, source);
    QFETCH(bool, ferro);
    QFETCH(bool, jsonInDemo);
    QFETCH(int, commandVariable);
    QFETCH(bool, asItem);

    System::CoreOptions options;
    setSendOptions(options, interfaceV5, source, ferro, jsonInDemo);
    RecordingNavoManager manager;
    manager.setReady(true);
    ChartTestEntity entity(kEntity, &manager, commandVariable);
    QObject page;
    entity.assistant(&page)->send(candles());

    // Checks both lists, so a request sent by both routes fails as surely as one sent by neither.
    QCOMPARE(manager.synItems().size(), asItem ? 1 : 0);
    QCOMPARE(manager.variableSends.size(), asItem ? 0 : 1);
    // The content of an item is covered by sentItem(); the rest concerns variables only.
    if (asItem)
        return;
    const RecordingNavoManager::VariablesSend& sent = manager.variableSends.at(0);
    QCOMPARE(sent.variables.size(), 1);
    // The variable id joins entity and command: 17 * 256 + 11 = 4363.
    QCOMPARE(sent.variables.at(0).getId(), quint32(kEntity * 256 + commandVariable));
    QVERIFY(sent.isRequest);
    // A variable carries the request as compact JSON text, where an item carries the JSON object
    // itself.
    QCOMPARE(sent.variables.at(0).getVal().GetString(),
             QString::fromUtf8(QJsonDocument(candles().save()).toJson(QJsonDocument::Compact)));
}

void TestChartAssistant::withoutEquipment()
{
    RecordingNavoManager manager;
    auto entity = std::make_unique<ChartTestEntity>(kEntity, &manager);
    QObject page;
    ChartAssistant* assistant = entity->assistant(&page);
    entity.reset();
    // The page keeps its assistant; with the entity gone nothing is sent and nothing breaks.
    assistant->send(candles());
    assistant->requestMailData(QDateTime::currentDateTime().addDays(-1), QDateTime::currentDateTime());
    QCOMPARE(manager.synItems().size(), 0);
    QVERIFY(manager.variableSends.isEmpty());

    // Here there was never an entity, although a command variable is given. send() has to return
    // without using one.
    ChartAssistant bare(nullptr, nullptr, 3, Rozodu::ClassId::TemperatureSensor_Chart, QString());
    bare.send(candles());
    QCOMPARE(manager.synItems().size(), 0);
}

void TestChartAssistant::showAndInfo()
{
    ChartAssistant assistant(nullptr, nullptr, -1, Rozodu::ClassId::TemperatureSensor_Chart, QString());
    QSignalSpy shown(&assistant, &ChartAssistant::showChanged);
    QVERIFY(!assistant.show());
    assistant.start();
    // Repeating start() or stop() must not signal again: two starts and two stops give two signals
    // in total, one for each real change.
    assistant.start();
    QCOMPARE(shown.count(), 1);
    QVERIFY(assistant.show());
    assistant.stop();
    assistant.stop();
    QCOMPARE(shown.count(), 2);
    QVERIFY(!assistant.show());

    assistant.setInfo("Office", "Temperature", "Air");
    // The info is separate from the show state, so setting it leaves the count at 2, here and at
    // the end.
    QCOMPARE(shown.count(), 2);
    QCOMPARE(assistant.name(), QStringLiteral("Office"));
    QCOMPARE(assistant.type(), QStringLiteral("Temperature"));
    QCOMPARE(assistant.param(), QStringLiteral("Air"));
    // The shorter forms clear what they leave out.
    QVERIFY(QMetaObject::invokeMethod(&assistant, "setInfo", Q_ARG(QString, "Hall")));
    QCOMPARE(assistant.name(), QStringLiteral("Hall"));
    QCOMPARE(assistant.type(), QString());
    QCOMPARE(assistant.param(), QString());
    // invokeMethod() finds the method by name and argument types and returns false if none fits,
    // so the short forms must stay visible to the meta-object system.
    QVERIFY(QMetaObject::invokeMethod(&assistant, "setInfo", Q_ARG(QString, "Hall"), Q_ARG(QString, "Humidity")));
    QCOMPARE(assistant.type(), QStringLiteral("Humidity"));
    QCOMPARE(assistant.param(), QString());
    QCOMPARE(shown.count(), 2);
}

void TestChartAssistant::initWiresBothSources_data()
{
    QTest::addColumn<bool>("readyFirst");
    QTest::newRow("session ready before") << true;
    QTest::newRow("session ready after") << false;
}

void TestChartAssistant::initWiresBothSources()
{
    QFETCH(bool, readyFirst);
    RecordingNavoManager manager;
    // In this case the session is ready before the assistant exists, so no later signal can tell
    // the chart source; it has to learn the state during setup.
    if (readyFirst)
        manager.setReady(true);
    ChartTestEntity entity(kEntity, &manager);
    QObject page;
    ChartAssistant* assistant = entity.assistant(&page);
    ChartDSrcReader* chart = assistant->chartDS();
    RawDBDataSource* raw = assistant->rawDBDS();
    QVERIFY(chart);
    QVERIFY(raw);
    // Being children of the assistant ties the life of both sources to it;
    // sourcesDieWithTheAssistant() checks the order in which they go.
    QCOMPARE(chart->parent(), assistant);
    QCOMPARE(raw->parent(), assistant);

    // Requesters are looked up by a pair of strings. The whole container is compared, so an
    // unexpected extra entry fails as well as a missing one.
    const ChartAssistant::Requesters expected{
        {qMakePair(QStringLiteral("candles"), QStringLiteral("json")), chart->jsonChartProxy()},
        {qMakePair(QStringLiteral("raw"), QStringLiteral("cvs")), raw->proxy()}};
    QCOMPARE(assistant->requesters(), expected);

    // The session's state is handed over at once, and every change after.
    QCOMPARE(chart->sessionStateIsValid(), readyFirst);
    // Flips the state: a session that was ready goes down and one that was not comes up, so the
    // two rows cover both directions.
    manager.setReady(!readyFirst);
    QCOMPARE(chart->sessionStateIsValid(), !readyFirst);

    // The raw source's text reaches the page through the assistant.
    QSignalSpy ready(assistant, &ChartAssistant::mailDataReady);
    // Emitting the source's signal directly tests the forwarding without a database query.
    emit raw->historyReady(QStringLiteral("a;b"));
    QCOMPARE(ready.count(), 1);
    QCOMPARE(ready.at(0).at(0).toString(), QStringLiteral("a;b"));
}

void TestChartAssistant::sourcesDieWithTheAssistant()
{
    RecordingNavoManager manager;
    ChartTestEntity entity(kEntity, &manager);
    auto page = std::make_unique<QObject>();
    ChartAssistant* assistant = entity.assistant(page.get());
    // The lambdas hold this list by reference, so the page is reset by hand while the list is
    // still alive.
    QStringList order;
    connect(assistant->rawDBDS(), &QObject::destroyed, this, [&order] { order << "raw"; });
    connect(assistant->chartDS(), &QObject::destroyed, this, [&order] { order << "chart"; });
    connect(assistant, &QObject::destroyed, this, [&order] { order << "assistant"; });
    page.reset();
    // QObject emits destroyed() before it deletes its children. If the sources were left to the
    // parent link, "assistant" would come first, so this order holds only if the assistant deletes
    // them earlier, the raw source before the chart source.
    QCOMPARE(order, (QStringList{"raw", "chart", "assistant"}));
}

// The test class is declared in a .cpp file with Q_OBJECT, which is why its moc output has to be
// included after it.
BELVO_TEST_MAIN(TestChartAssistant)
#include "tst_chartassistant.moc"
