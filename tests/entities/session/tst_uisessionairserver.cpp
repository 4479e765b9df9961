// The ventilation plant of one room through the UI session, against a scripted application
// server on 127.0.0.1 that serves the project archive: the unit and its members as the live
// registry links them, the ventilation subsystem's unit list, a command to the unit and its
// answer, the unit's alert raised and withdrawn on the events bar, a valve commanded and
// reported moving and stopped, and a duct sensor's chart asked for and answered, with its
// failure on the events bar; then the unit's fan switched, charted and overheating, its heaters
// commanded and reporting, its rotor recuperator's part reporting, and its pump's chart.
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <memory>

#include "SessionDoubles.h"
#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/registration/EntityRegistration.h"
#include "entities/registry/RegistryProject.h"
#include "entities/ventilation/live/AirObject.h"
#include "entities/ventilation/live/RecuperatorObject.h"
#include "entities/ventilation/live/VentilationUnitObject.h"
#include "history/ChartFixture.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/ChartDSrcReader.h"
#include "history/chart/ChartDSrcWriter.h"
#include "history/chart/IChartAssistantMgr.h"
#include "model/chart/TimeBlocks.h"
#include "packets/enums/MotionFlapCommand.h"
#include "packets/enums/MotionFlapState.h"
#include "packets/interfaces/live/ventilation/JIOVLActiveRecuperator.h"
#include "support/MessageCapture.h"
#include "support/NavoScript.h"
#include "support/NavoStandIn.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
using Logic::LNavoUISession;
using Logic::ProjectStatus;

namespace {

using namespace BelvoTest::NavoScript;

constexpr int kProject = 102;
constexpr int kLocation = 4;
constexpr int kUnit = 41;
constexpr int kValve = 43;
constexpr int kAir = 104;
constexpr int kSensor = 48;
const QVector<int> kMembers{42, 43, 44, 45, 48, 52, 53};
// The unit's members of the plant's second half, listed after the first.
constexpr int kFan = 55;
constexpr int kElectricHeater = 58;
constexpr int kWaterHeater = 59;
constexpr int kRecuperator = 61;
constexpr int kPump = 62;
const QVector<int> kMovers{kFan, kElectricHeater, kWaterHeater, kRecuperator, kPump};

const QString kPass = QStringLiteral("air-pw");

QByteArray archive()
{
    RegistryTest::ProjectJson json;
    json.enginery(42, "InflowAirValve")
        .enginery(43, "OutflowAirValve")
        .enginery(44, "InflowAirFilter")
        .enginery(45, "OutflowAirFilter")
        .enginery(48, "DuctTemperatureSensor")
        .enginery(52, "CapillaryThermostat")
        .enginery(53, "InflowAirPipe")
        .enginery(kFan, "InflowDuctFan")
        .enginery(kElectricHeater, "ElectricAirHeater")
        .enginery(kWaterHeater, "WaterAirHeater")
        .enginery(kRecuperator, "RotorRecuperator")
        .enginery(kPump, "HeaterWaterPump");
    QJsonArray members;
    for (int id : kMembers + kMovers)
        members.append(id);
    json.enginery(kUnit, "VentilationUnit", {}, QJsonObject{{"engineries", members}});
    QJsonArray air{kUnit};
    for (int id : kMembers + kMovers)
        air.append(id);
    json.subsystem(kAir, "Air", kLocation, air);
    QMap<QString, QJsonArray> records = json.members();
    records.remove(QStringLiteral("locations"));
    const QJsonArray locations{QJsonObject{{"id", kLocation}, {"name", "Room 102"}, {"models", QJsonArray()}}};
    return UiSessionTest::projectArchive(QJsonObject{{"id", kProject}, {"name", "plant"}, {"title", "Plant"}},
                                         locations, {}, records);
}

// One item packet of the server: state items, or acknowledgements (no action) for the keys.
QString items(const QJsonArray& list)
{
    return blob(QJsonDocument(QJsonObject{{"items", list}}).toJson(QJsonDocument::Compact));
}

QJsonObject state(int id, Rozodu::ClassId::Enum cls, const QJsonValue& value, const QDateTime& time = QDateTime())
{
    QJsonObject item{{"address", QJsonObject{{"id", id}, {"class", int(cls)}}},
                     {"key", QUuid::createUuid().toString()},
                     {"action", "state"},
                     {"data", QJsonObject{{"value", value}}}};
    if (time.isValid())
        item.insert("timestamp", BelvoTest::isoMs(time));
    return item;
}

quint32 le32At(const QByteArray& bytes, int at)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(bytes.at(at + i));
    return v;
}

// The item packets (ROZODU_SYN) the client wrote after its handshake request and digest.
QVector<QJsonObject> itemPackets(const QByteArray& received)
{
    QVector<QJsonObject> out;
    int at = 40;
    while (at + 20 <= received.size()) {
        const quint32 type = le32At(received, at + 8);
        const int length = int(le32At(received, at + 16));
        if (at + 20 + length > received.size())
            break;
        if (type == 300)
            out.append(QJsonDocument::fromJson(received.mid(at + 20, length)).object());
        at += 20 + length;
    }
    return out;
}

IStoredChannelProp* channel(QObject* object, const char* name)
{
    return object->property(name).value<IStoredChannelProp*>();
}

// The chart of a device from a view over the last four hours: asked for once started.
struct ChartView
{
    BelvoTest::TestChartView view;
    E::ChartAssistant* assistant = nullptr;
    E::ChartDSrcWriter* writer = nullptr;

    bool open(E::ChartAssistant* of)
    {
        assistant = of;
        view.setWindow(QDateTime::currentDateTime().addSecs(-14400));
        writer = assistant->chartDS()->setChartView(&view);
        if (!writer)
            return false;
        assistant->chartDS()->initChart(writer);
        assistant->start();
        return true;
    }
    QVector<double> averages() const
    {
        QVector<double> out;
        for (const auto& block : writer->getBlocks()->timeBlocks)
            if (block && block->get_data() && block->get_data()->get_avg())
                out.append(block->get_data()->get_avg()->value());
        return out;
    }
};

} // namespace

class TestUiSessionAirServer : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;

private slots:
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        LNavoUISession::registerTypes();
        E::registerEntityClasses(E::EntityFactory::live(), E::EntityFactory::simulated());
    }

    void cleanup() { reset(); }

    void plant()
    {
        BelvoTest::MessageCapture cap(false);
        const QString unitAck = blob(QJsonDocument(QJsonObject{{"items", QJsonArray{QJsonObject{
                                                      {"address", QJsonObject{{"id", kUnit},
                                                                              {"class", int(Rozodu::ClassId::VentilationUnit_On)}}},
                                                      {"key", QUuid::createUuid().toString()}}}}})
                                         .toJson(QJsonDocument::Compact));
        const QDateTime answered = QDateTime::currentDateTime().addSecs(-60);
        const QJsonObject chartAnswer{
            {"algorithm", "candles"},
            {"encoding", "json"},
            {"data", BelvoTest::blocksAnswer({{answered.addSecs(-7200), 29815}, {answered.addSecs(-3600), 29865}})}};
        const QJsonObject pumpAnswer{
            {"algorithm", "candles"},
            {"encoding", "json"},
            {"data", BelvoTest::blocksAnswer({{answered.addSecs(-7200), 100}, {answered.addSecs(-3600), 0}})}};
        const QString fanAck = blob(QJsonDocument(QJsonObject{{"items", QJsonArray{QJsonObject{
                                                     {"address", QJsonObject{{"id", kFan},
                                                                             {"class", int(Rozodu::ClassId::InflowDuctFan_On)}}},
                                                     {"key", QUuid::createUuid().toString()}}}}})
                                        .toJson(QJsonDocument::Compact));
        BelvoTest::NavoStandIn standIn;
        standIn.addScript(
            QStringLiteral("expect %1 01000000\ndigest %2\n").arg(anySeq(1, 2), kPass)
            + QStringLiteral("send %1 00000000 44332211 %2\n").arg(hdr(2, 1), blob(archive()))
            // The unit switched on: acknowledged, reported on, and its input voltage missing.
            + QStringLiteral("expect %1\nblob\n").arg(anySeq(300))
            + QStringLiteral("send %1 00000000 %2\n").arg(hdr(301), unitAck)
            + QStringLiteral("send %1 %2\n").arg(hdr(300), items({state(kUnit, Rozodu::ClassId::VentilationUnit_On, true)}))
            + QStringLiteral("send %1 %2\n")
                  .arg(hdr(300), items({state(kUnit, Rozodu::ClassId::VentilationUnit_NoInputVoltage, true)}))
            // The valve closed: the voltage back, the valve closing, then stopped at 100 %.
            + QStringLiteral("expect %1\nblob\n").arg(anySeq(300))
            + QStringLiteral("send %1 %2\n")
                  .arg(hdr(300), items({state(kUnit, Rozodu::ClassId::VentilationUnit_NoInputVoltage, false),
                                        state(kValve, Rozodu::ClassId::OutflowAirValve_Motion, "Closing")}))
            + QStringLiteral("stall 300\n")
            + QStringLiteral("send %1 %2\n")
                  .arg(hdr(300), items({state(kValve, Rozodu::ClassId::OutflowAirValve_Motion, "Stopped"),
                                        state(kValve, Rozodu::ClassId::OutflowAirValve_PositionLevel, 10000)}))
            // The sensor's chart asked for: answered in hundredths of kelvin; then its failure.
            + QStringLiteral("expect %1\nblob\n").arg(anySeq(300))
            + QStringLiteral("send %1 %2\n")
                  .arg(hdr(300), items({state(kSensor, Rozodu::ClassId::DuctTemperatureSensor_Chart, chartAnswer,
                                              answered)}))
            + QStringLiteral("send %1 %2\n")
                  .arg(hdr(300), items({state(kSensor, Rozodu::ClassId::DuctTemperatureSensor_Failure, true)}))
            // The fan switched on: acknowledged, reported on, then at 75.5 % and overheated.
            + QStringLiteral("expect %1\nblob\n").arg(anySeq(300))
            + QStringLiteral("send %1 00000000 %2\n").arg(hdr(301), fanAck)
            + QStringLiteral("send %1 %2\n").arg(hdr(300), items({state(kFan, Rozodu::ClassId::InflowDuctFan_On, true)}))
            + QStringLiteral("send %1 %2\n")
                  .arg(hdr(300), items({state(kFan, Rozodu::ClassId::InflowDuctFan_VelocityLevel, 7550),
                                        state(kFan, Rozodu::ClassId::InflowDuctFan_Overheat, true)}))
            // The electric heater's power set: the water heater warming, the recuperator's rotor
            // on at 45.5 %.
            + QStringLiteral("expect %1\nblob\n").arg(anySeq(300))
            + QStringLiteral("send %1 %2\n")
                  .arg(hdr(300), items({state(kWaterHeater, Rozodu::ClassId::WaterAirHeater_Status, "Warming"),
                                        state(kRecuperator, Rozodu::ClassId::RotorRecuperator_On, true),
                                        state(kRecuperator, Rozodu::ClassId::RotorRecuperator_RecuperationLevel, 4550)}))
            // The pump's chart asked for: on for an hour, then off.
            + QStringLiteral("expect %1\nblob\n").arg(anySeq(300))
            + QStringLiteral("send %1 %2\n")
                  .arg(hdr(300), items({state(kPump, Rozodu::ClassId::HeaterWaterPump_Chart, pumpAnswer, answered)}))
            + QStringLiteral("drain"));
        QVERIFY(standIn.listen());
        startOn(QJsonObject{{"type", "server"}, {"ip", "127.0.0.1"}, {"port", int(standIn.port())}, {"pass", kPass}});
        QVERIFY(waitForProject(kProject));
        E::ILocation* location = nullptr;
        for (E::ILocation* candidate : session().project()->userLocations())
            if (candidate->id() == kLocation)
                location = candidate;
        QVERIFY(location);
        location->attach();

        // The link pass: the unit's members in its order, each owned by it; the subsystem lists it
        // once.
        const QSharedPointer<E::OVLEntities> registry = session().entities();
        auto* unit = qobject_cast<E::VentilationUnitObject*>(registry->getEnginery(kUnit).data());
        QVERIFY(unit);
        QVector<int> members;
        for (const auto& member : unit->subUnits()) {
            members.append(member->devId());
            QCOMPARE(member->devOwnerId(), kUnit);
        }
        QCOMPARE(members, kMembers + kMovers);
        auto* air = qobject_cast<E::AirObject*>(registry->getDuvovodaz(kAir).data());
        QVERIFY(air);
        QCOMPARE(air->ventilationUnits(), QList<QObject*>{unit});
        // A server project keeps full rights.
        QCOMPARE(unit->absAccessRights(), Auth::AccessRights::Editor);
        QVERIFY(!unit->valid());

        // On: one item packet with one set item, answered; the unit shows on and is valid.
        channel(unit, "on")->setValue(true);
        QTRY_VERIFY(unit->valid());
        QTRY_COMPARE(channel(unit, "on")->value(), QVariant(true));
        QTRY_COMPARE(events.shown.value(QStringLiteral("VentilationUnit_NoInputVoltage")),
                     QStringLiteral("barEventsNoInputVoltage"));
        QCOMPARE(events.added, QStringList{"VentilationUnit_NoInputVoltage"});

        // Close: the valve's motion shows what it reports, closing then stopped.
        QObject* valve = registry->getEnginery(kValve).data();
        QVERIFY(valve);
        QVector<int> motions;
        IStoredChannelProp* motion = channel(valve, "motion");
        connect(motion, &IStoredChannelProp::updated, this, [&] { motions.append(motion->value().toInt()); });
        motion->setValue(int(Rozodu::MotionFlapCommand::Close));
        QTRY_COMPARE(events.deleted, QStringList{"VentilationUnit_NoInputVoltage"});
        QVERIFY(events.shown.isEmpty());
        QTRY_COMPARE(channel(valve, "positionLevel")->value().toInt(), 10000);
        QCOMPARE(motion->value().toInt(), int(Rozodu::MotionFlapState::Stopped));
        QVERIFY2(motions.contains(int(Rozodu::MotionFlapState::Closing)), qPrintable(QString::number(motions.size())));

        // The sensor's chart: one run item out, the answer in degrees Celsius on the chart's writer.
        QObject* sensor = registry->getEnginery(kSensor).data();
        auto* charts = qobject_cast<E::IChartAssistantMgr*>(sensor);
        QVERIFY(charts);
        QObject page;
        E::ChartAssistant* assistant = charts->assistant(&page);
        QVERIFY(assistant && assistant->chartDS());
        QCOMPARE(charts->assistant(&page), assistant);
        BelvoTest::TestChartView view;
        view.setWindow(QDateTime::currentDateTime().addSecs(-14400));
        E::ChartDSrcWriter* writer = assistant->chartDS()->setChartView(&view);
        QVERIFY(writer);
        assistant->chartDS()->initChart(writer);
        assistant->start();
        QTRY_VERIFY(!writer->getBlocks()->timeBlocks.isEmpty());
        QVector<double> celsius;
        for (const auto& block : writer->getBlocks()->timeBlocks)
            if (block && block->get_data() && block->get_data()->get_avg())
                celsius.append(block->get_data()->get_avg()->value());
        QCOMPARE(celsius.size(), 2);
        QVERIFY2(qAbs(celsius.at(0) - 25.0) < 1e-9 && qAbs(celsius.at(1) - 25.5) < 1e-9,
                 qPrintable(QStringLiteral("%1 %2").arg(celsius.at(0)).arg(celsius.at(1))));
        QTRY_COMPARE(events.shown.value(QStringLiteral("DuctTemperatureSensor_Failure")),
                     QStringLiteral("barEventsSensorFailure"));
        QVERIFY(assistant->chartDS()->unsetChartView(&view));

        // The fan on: one set item, answered; valid, charted at 100 on a page's assistant, then
        // its velocity and its overheat alert on the events bar.
        QObject* fan = registry->getEnginery(kFan).data();
        QVERIFY(fan);
        auto* fanCharts = qobject_cast<E::IChartAssistantMgr*>(fan);
        QVERIFY(fanCharts);
        E::ChartAssistant* fanChart = fanCharts->assistant(&page);
        QVERIFY(fanChart && fanChart->chartDS());
        QVERIFY(!fan->property("valid").toBool());
        channel(fan, "on")->setValue(true);
        QTRY_VERIFY(fan->property("valid").toBool());
        QCOMPARE(channel(fan, "on")->value(), QVariant(true));
        QTRY_COMPARE(fanChart->chartDS()->currentValue().value(), 100.0);
        QTRY_COMPARE(channel(fan, "velocityLevel")->value().toInt(), 7550);
        QTRY_COMPARE(events.shown.value(QStringLiteral("InflowDuctFan_Overheat")), QStringLiteral("barEventsOverheat"));
        QCOMPARE(channel(fan, "overheat")->value(), QVariant(true));

        // The electric heater's power: 5000 sent; the water heater warming; the rotor on at 45.5 %.
        QObject* heater = registry->getEnginery(kElectricHeater).data();
        QObject* waterHeater = registry->getEnginery(kWaterHeater).data();
        auto* recuperator = qobject_cast<E::RecuperatorObject*>(registry->getEnginery(kRecuperator).data());
        QVERIFY(heater && waterHeater && recuperator);
        Rozodu::JIOVLActiveRecuperator* rotor = recuperator->arInterface();
        QVERIFY(rotor);
        channel(heater, "powerLevel")->setValue(5000);
        QTRY_COMPARE(channel(waterHeater, "status")->value().toInt(), 3);
        QTRY_COMPARE(rotor->recuperationLevel()->stored().value(), static_cast<unsigned short>(4550));
        QVERIFY(rotor->recuperationLevel()->stored().isValid());
        QCOMPARE(rotor->on()->stored().value(), true);
        QVERIFY(rotor->on()->stored().isValid());

        // The pump's chart: one run item out, its answer on the chart's writer as on and off.
        auto* pumpCharts = qobject_cast<E::IChartAssistantMgr*>(registry->getEnginery(kPump).data());
        QVERIFY(pumpCharts);
        ChartView pumpView;
        QVERIFY(pumpView.open(pumpCharts->assistant(&page)));
        QTRY_VERIFY(!pumpView.writer->getBlocks()->timeBlocks.isEmpty());
        QCOMPARE(pumpView.averages(), (QVector<double>{100, 0}));
        QVERIFY(pumpView.assistant->chartDS()->unsetChartView(&pumpView.view));

        session().stop();
        QVERIFY2(standIn.waitFinished(1), qPrintable(standIn.failures().join('\n')));

        // What left: one packet of one set item per command, addressed with the path flag.
        const QVector<QJsonObject> packets = itemPackets(standIn.received(0));
        QCOMPARE(packets.size(), 6);
        // The chart requests: one run item to the sensor's, then the pump's chart function.
        const struct
        {
            int packet;
            int id;
            int cls;
        } requests[] = {{2, kSensor, int(Rozodu::ClassId::DuctTemperatureSensor_Chart)},
                      {5, kPump, int(Rozodu::ClassId::HeaterWaterPump_Chart)}};
        for (const auto& chart : requests) {
            const QJsonArray chartItems = packets.at(chart.packet).value("items").toArray();
            QCOMPARE(chartItems.size(), 1);
            QCOMPARE(chartItems.at(0).toObject().value("action").toString(), QStringLiteral("run"));
            const QJsonObject chartAddress = chartItems.at(0).toObject().value("address").toObject();
            QCOMPARE(chartAddress.value("id").toInt(), chart.id);
            QCOMPARE(chartAddress.value("class").toInt(), chart.cls);
        }
        const struct
        {
            int packet;
            int id;
            int cls;
            QJsonValue value;
        } expected[] = {{0, kUnit, int(Rozodu::ClassId::VentilationUnit_On), true},
                        {1, kValve, int(Rozodu::ClassId::OutflowAirValve_Motion), "Close"},
                        {3, kFan, int(Rozodu::ClassId::InflowDuctFan_On), true},
                        {4, kElectricHeater, int(Rozodu::ClassId::ElectricAirHeater_PowerLevel), 5000}};
        for (const auto& want : expected) {
            const QJsonArray list = packets.at(want.packet).value("items").toArray();
            QCOMPARE(list.size(), 1);
            const QJsonObject item = list.at(0).toObject();
            QCOMPARE(item.value("action").toString(), QStringLiteral("set"));
            const QJsonObject address = item.value("address").toObject();
            QCOMPARE(address.value("id").toInt(), want.id);
            QCOMPARE(address.value("class").toInt(), want.cls);
            QVERIFY(address.contains("path"));
            QCOMPARE(item.value("data").toObject(), QJsonObject({{"value", want.value}}));
        }
    }
};

BELVO_TEST_MAIN(TestUiSessionAirServer)
#include "tst_uisessionairserver.moc"
