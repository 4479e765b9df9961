// The duct fan and water pump twins of demo mode on the recording session manager with the real
// variable manager: the units each twin is built with and what it registers and announces, every
// command's answers and their stamps, the fan's velocity ramps under its motor with the
// no-pressure-drop alert (all ramps in one shared run), the on/off charts, a twin unloaded in
// the middle of a ramp and a chart answer, and a twin built on a loader thread and moved.
#include "AirTwinBench.h"

#include "app/AppTimer.h"
#include "entities/ventilation/simulated/DuctFanCouple.h"
#include "entities/ventilation/simulated/WaterPumpCouple.h"
#include "history/demo/EngLbkResource.h"
#include "history/demo/LoopbackEngine.h"
#include "packets/holders/AtomData.h"
#include "packets/items/AckItem.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "packets/units/simulated/LbkDataSetFUnit.h"
#include "packets/units/simulated/LbkFUnitBase.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <algorithm>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using AirTwin::Command;
using AirTwin::kDevice;
using Rozodu::Action;
using Rozodu::ClassId;

namespace {

// The motor's pace and the lead of the reports it causes.
constexpr int kStepMs = 360;
constexpr int kMotorLeadMs = 15;

bool isFan(const QString& type)
{
    return type.endsWith(QLatin1String("DuctFan"));
}

// The functions of each twin by a short name in declaration order, the chart last; "OnNumber"
// sends the on function a holder of another type.
AirTwin::Table functionsOf(const QString& type)
{
    if (type == "InflowDuctFan" || type == "OutflowDuctFan") {
        const bool in = type == "InflowDuctFan";
        return {{"On", in ? ClassId::InflowDuctFan_On : ClassId::OutflowDuctFan_On, AirTwin::boolValue()},
                {"RunningTime", in ? ClassId::InflowDuctFan_RunningTime : ClassId::OutflowDuctFan_RunningTime,
                 AirTwin::numberValue<unsigned int>()},
                {"Frequency", in ? ClassId::InflowDuctFan_ConverterFrequency : ClassId::OutflowDuctFan_ConverterFrequency,
                 AirTwin::numberValue<unsigned int>()},
                {"Amperage", in ? ClassId::InflowDuctFan_ConverterAmperage : ClassId::OutflowDuctFan_ConverterAmperage,
                 AirTwin::numberValue<unsigned int>()},
                {"Velocity", in ? ClassId::InflowDuctFan_VelocityLevel : ClassId::OutflowDuctFan_VelocityLevel,
                 AirTwin::numberValue<unsigned short>()},
                {"Overheat", in ? ClassId::InflowDuctFan_Overheat : ClassId::OutflowDuctFan_Overheat,
                 AirTwin::boolValue()},
                {"Alert", in ? ClassId::InflowDuctFan_NoPressureDrop : ClassId::OutflowDuctFan_NoPressureDrop,
                 AirTwin::boolValue()},
                {"Chart", in ? ClassId::InflowDuctFan_Chart : ClassId::OutflowDuctFan_Chart, AirTwin::requestValue()},
                {"OnNumber", in ? ClassId::InflowDuctFan_On : ClassId::OutflowDuctFan_On,
                 AirTwin::numberValue<unsigned short>()}};
    }
    const bool heater = type == "HeaterWaterPump";
    return {{"On", heater ? ClassId::HeaterWaterPump_On : ClassId::CoolerWaterPump_On, AirTwin::boolValue()},
            {"RunningTime", heater ? ClassId::HeaterWaterPump_RunningTime : ClassId::CoolerWaterPump_RunningTime,
             AirTwin::numberValue<unsigned int>()},
            {"Overheat", heater ? ClassId::HeaterWaterPump_Overheat : ClassId::CoolerWaterPump_Overheat,
             AirTwin::boolValue()},
            {"Chart", heater ? ClassId::HeaterWaterPump_Chart : ClassId::CoolerWaterPump_Chart, AirTwin::requestValue()},
            {"OnNumber", heater ? ClassId::HeaterWaterPump_On : ClassId::CoolerWaterPump_On,
             AirTwin::numberValue<unsigned short>()}};
}

AirTwin::Factory factoryOf(const QString& type)
{
    if (isFan(type))
        return AirTwin::couple<DuctFanCouple>();
    return AirTwin::couple<WaterPumpCouple>();
}

struct Bench : AirTwin::Bench
{
    explicit Bench(const QString& kind, bool onLoader = false)
        : AirTwin::Bench(kind, functionsOf(kind), factoryOf(kind), onLoader)
    {
        // When each run of the motor began, for counting its steps.
        if (DuctFanCouple* f = fan())
            QObject::connect(f->motor(), &LoopbackEngine::stateChanged, f,
                             [this](const QUuid& key, LoopbackEngine::State, LoopbackEngine::State to, int) {
                                 if (!key.isNull() && to != LoopbackEngine::Rest)
                                     starts << QDateTime::currentDateTime();
                             });
    }

    QVector<QDateTime> starts;

    DuctFanCouple* fan() const { return qobject_cast<DuctFanCouple*>(twin.get()); }
    WaterPumpCouple* pump() const { return qobject_cast<WaterPumpCouple*>(twin.get()); }

    // The functions of the twin itself, chart included, in declaration order.
    QVector<int> ownClasses() const
    {
        QVector<int> out;
        for (const AirTwin::Function& f : functions)
            if (f.name != "OnNumber")
                out << f.cls;
        return out;
    }

    // The accessors as one text: on or off, then for a fan its velocity level and whether the
    // alert is up, then whether it overheats, its running time (and for a fan its converter).
    QString values() const
    {
        if (DuctFanCouple* f = fan())
            return QStringLiteral("%1 %2 %3 %4 %5 %6/%7")
                .arg(f->on() ? "on" : "off")
                .arg(f->velocityLevel())
                .arg(f->noPressureDrop() ? "alert" : "clear")
                .arg(f->overheat() ? "overheat" : "cool")
                .arg(f->runningTime())
                .arg(f->converterFrequency())
                .arg(f->converterAmperage());
        WaterPumpCouple* p = pump();
        return QStringLiteral("%1 %2 %3").arg(p->on() ? "on" : "off").arg(p->overheat() ? "overheat" : "cool").arg(
            p->runningTime());
    }

    // The latencies of a function's own answers: a fan's on function is answered by the twin.
    qint64 ackAfter(const QString& function) const { return isFan(type) && function == "On" ? 10 : 300; }
    qint64 stateAfter(const QString& function) const { return isFan(type) && function == "On" ? 40 : 1200; }

    // Everything that went out, acknowledgements then state items. An item under a command's
    // key must be stamped its function's latency after that command ("(misplaced ...)" follows
    // it otherwise); an item under the null key is a motor report, shown with the step "@n" it
    // came at, counted from the start of the motor's run, and "(off the beat)" follows it when
    // its stamp is not that step plus the motor's lead.
    QStringList transcript(const QVector<Command>& commands) const
    {
        QStringList texts;
        for (const Rozodu::AckItem* ack : manager.ackItems()) {
            const QString function = name(ack->get_address()->cls());
            texts << QStringLiteral("ack ") + function;
            const Command* c = AirTwin::commandOf(commands, ack->keyValue());
            if (!c || ack->get_address()->id() != id || !AirTwin::inWindow(ack->timestamp(), *c, ackAfter(function)))
                texts << QStringLiteral("(misplaced ack)");
        }
        for (const Rozodu::SynItem* item : manager.synItems()) {
            const QString function = name(item->get_address()->cls());
            QString text = itemText(item);
            const bool placed = item->action() == Action::state && item->get_address()->id() == id
                                && !item->get_address()->withPath();
            if (item->keyValue().isNull()) {
                const QDateTime beat = item->timestamp().addMSecs(-kMotorLeadMs);
                QDateTime start;
                for (const QDateTime& t : starts)
                    if (t <= beat)
                        start = t;
                if (!start.isValid()) {
                    texts << text << QStringLiteral("(report before any run)");
                    continue;
                }
                const qint64 since = start.msecsTo(beat);
                const int step = int(qRound(double(since) / kStepMs));
                texts << QStringLiteral("%1 @%2").arg(text).arg(step);
                if (!placed || qAbs(since - qint64(step) * kStepMs) > 150)
                    texts << QStringLiteral("(off the beat)");
                continue;
            }
            texts << text;
            const Command* c = AirTwin::commandOf(commands, item->keyValue());
            if (!c || !placed || !AirTwin::inWindow(item->timestamp(), *c, stateAfter(function)))
                texts << QStringLiteral("(misplaced state)");
        }
        return texts;
    }
};

using AirTwin::criticals;

QStringList warnings(const BelvoTest::MessageCapture& cap)
{
    return cap.texts(QtWarningMsg);
}

// "Velocity=9000 @1", ..., for the levels from..to (inclusive) by step, counted from the
// first step.
QStringList ramp(int from, int to, int firstStep = 1)
{
    QStringList out;
    const int delta = from < to ? 1000 : -1000;
    int step = firstStep;
    for (int level = from;; level += delta) {
        out << QStringLiteral("Velocity=%1 @%2").arg(level).arg(step++);
        if (level == to)
            break;
    }
    return out;
}

// Inserts the alert report right after the velocity report it comes with.
QStringList withAlert(QStringList reports, int level, bool raised)
{
    for (int i = 0; i < reports.size(); ++i) {
        if (reports.at(i).startsWith(QStringLiteral("Velocity=%1 @").arg(level))) {
            const QString step = reports.at(i).section(QLatin1Char('@'), 1);
            reports.insert(i + 1, QStringLiteral("Alert=%1 @%2").arg(raised ? "true" : "false", step));
            break;
        }
    }
    return reports;
}

} // namespace

class TestAirTwinFans : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_timer.reset(new AppTimer); }

    void frame_data();
    void frame();
    void commands_data();
    void commands();
    void fanRamps();
    void charts_data();
    void charts();
    void unloadMidway();
    void movesWithItsThread_data();
    void movesWithItsThread();

private:
    std::unique_ptr<AppTimer> m_timer;
};

// Rows: the twin's type, its kind (direction or subtype), what a new session is told, the
// functions that refuse set and reset, and the accessors' start values.
void TestAirTwinFans::frame_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<QStringList>("readOnly");
    QTest::addColumn<QString>("values");

    const QStringList fanStart{"On=true",    "RunningTime=0", "Frequency=5004", "Amperage=523",
                               "Velocity=10000", "Overheat=false", "Alert=false"};
    const QStringList fanReadOnly{"RunningTime", "Frequency", "Amperage", "Velocity", "Overheat", "Alert"};
    QTest::newRow("inflow fan") << "InflowDuctFan" << 0 << fanStart << fanReadOnly << "on 10000 clear cool 0 5004/523";
    QTest::newRow("outflow fan") << "OutflowDuctFan" << 1 << fanStart << fanReadOnly
                                 << "on 10000 clear cool 0 5004/523";
    const QStringList pumpStart{"On=false", "RunningTime=0", "Overheat=false"};
    QTest::newRow("heater pump") << "HeaterWaterPump" << 0 << pumpStart << QStringList{"RunningTime", "Overheat"}
                                 << "off cool 0";
    QTest::newRow("cooler pump") << "CoolerWaterPump" << 1 << pumpStart << QStringList{"RunningTime", "Overheat"}
                                 << "off cool 0";
}

void TestAirTwinFans::frame()
{
    QFETCH(QString, type);
    QFETCH(int, kind);
    QFETCH(QStringList, start);
    QFETCH(QStringList, readOnly);
    QFETCH(QString, values);

    BelvoTest::MessageCapture cap(false);
    Bench bench(type);
    const bool fan = isFan(type);
    const QVector<int> classes = bench.ownClasses();
    QCOMPARE(fan ? bench.fan()->direction() : bench.pump()->subtype(), kind);

    // The value units, children in declaration order, linked, with their latencies; the fan's
    // on function answered by the twin; the chart unit a child too, under the chart class.
    const QList<Rozodu::LbkFUnitBase*> units = bench.units();
    QCOMPARE(units.size(), classes.size() - 1);
    const auto answerOf = [&](const QString& function) {
        const bool byTwin = fan && function == "On";
        return AirTwin::Answer{byTwin ? Rozodu::LbkFUnitBase::AckAndFeedback : Rozodu::LbkFUnitBase::AckAndState,
                               bench.ackAfter(function)};
    };
    QCOMPARE(AirTwin::unitsFault(bench, units, classes, readOnly, answerOf), QString());
    const QList<Rozodu::LbkDataSetFUnit*> charts =
        bench.twin->findChildren<Rozodu::LbkDataSetFUnit*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(charts.size(), 1);
    QCOMPARE(charts.first()->clsId(), classes.last());

    // The motor of a fan: 1000 a step every 360 ms between 0 and 10000, every step reported,
    // resting at full speed. A pump has none.
    const QList<LoopbackEngine*> motors = bench.twin->findChildren<LoopbackEngine*>();
    QCOMPARE(motors.size(), fan ? 1 : 0);
    if (fan) {
        const LoopbackEngine* motor = bench.fan()->motor();
        QCOMPARE(motors.first(), motor);
        QCOMPARE(motor->bounds().step, 1000);
        QCOMPARE(motor->bounds().min, 0);
        QCOMPARE(motor->bounds().max, 10000);
        QCOMPARE(motor->bounds().interval, kStepMs);
        QVERIFY(motor->bounds().report);
        QCOMPARE(motor->value(), 10000);
        QCOMPARE(motor->state(), LoopbackEngine::Rest);
    }

    // The on/off resource: the chart entry under the chart class, the current entry its own,
    // for the on function; its series loaded.
    const OnOffLbkResource* resource = fan ? bench.fan()->resource() : bench.pump()->resource();
    QVERIFY(resource && resource->parent() == bench.twin.get());
    LoopbackEntries entries;
    entries.insert(ChartEntry, qMakePair(classes.last(), classes.last()));
    entries.insert(CurrentEntry, qMakePair(-1, classes.first()));
    QCOMPARE(resource->entries(), entries);
    QVERIFY(resource->useJSONPacket());
    QVERIFY(!resource->series().isEmpty());
    QCOMPARE(bench.values(), values);

    // Subscribed from birth, the chart included; a second reference registers nothing more,
    // the last release takes every reader back, a new first reference registers them again.
    QVector<int> sorted = classes;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(AirTwin::referenceFault(bench, sorted), QString());

    // A new session is told every value but the chart.
    QStringList texts;
    QCOMPARE(bench.initialFault(&texts), QString());
    QCOMPARE(texts, start);

    // No legacy variables, no active state, and no walk: the on/off series never autofills.
    QCOMPARE(AirTwin::quietFault(bench), QString());
    QVERIFY(!resource->tickTimer().isActive());
    QCOMPARE(bench.values(), values);
    QCOMPARE(cap.texts(), QStringList());
}

// Commands answered at once (their stamps lie ahead): a twin, earlier commands, one command and
// what went out for it, the values after it and what it logged (warnings and criticals).
void TestAirTwinFans::commands_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QStringList>("log");

    const QString in = "InflowDuctFan", out = "OutflowDuctFan", hp = "HeaterWaterPump", cp = "CoolerWaterPump";
    const QStringList no;
    const QString full = "on 10000 clear cool 0 5004/523";
    const auto invalid = [](const char* action) { return QStringList{QStringLiteral("invalid Action:  \"%1\"").arg(action)}; };

    // The fan's on function, answered by the twin: 10 ms and 40 ms, and at the matching end
    // nothing moves.
    QTest::newRow("fan: on when on at full speed") << in << no << "set On true" << QStringList{"ack On", "On=true"}
                                                   << full << no;
    QTest::newRow("outflow fan: on when on at full speed")
        << out << no << "set On true" << QStringList{"ack On", "On=true"} << full << no;
    QTest::newRow("fan: get on") << in << no << "get On" << QStringList{"ack On", "On=true"} << full << no;
    QTest::newRow("fan: reset on") << in << no << "reset On" << QStringList{"ack On", "On=true"} << full << no;
    QTest::newRow("fan: run on answers the on value")
        << in << no << "run On" << QStringList{"ack On", "On=true"} << full << no;
    QTest::newRow("fan: set on without a value keeps on")
        << in << no << "set On" << QStringList{"ack On", "On=true"} << full
        << QStringList{"set without a holder of its type for class id 1090501"};
    QTest::newRow("fan: set on with another holder keeps on")
        << in << no << "set OnNumber 0" << QStringList{"ack On", "On=true"} << full
        << QStringList{"set without a holder of its type for class id 1090501"};
    // The fixed values: get answered with the defaults' latencies, set and reset refused.
    QTest::newRow("fan: get frequency")
        << in << no << "get Frequency" << QStringList{"ack Frequency", "Frequency=5004"} << full << no;
    QTest::newRow("fan: set frequency refused") << in << no << "set Frequency 6000" << no << full << invalid("set");
    QTest::newRow("fan: get frequency after a refused set")
        << in << QStringList{"set Frequency 6000"} << "get Frequency" << QStringList{"ack Frequency", "Frequency=5004"}
        << full << no;
    QTest::newRow("fan: get amperage") << in << no << "get Amperage" << QStringList{"ack Amperage", "Amperage=523"}
                                       << full << no;
    QTest::newRow("fan: get running time")
        << in << no << "get RunningTime" << QStringList{"ack RunningTime", "RunningTime=0"} << full << no;
    QTest::newRow("fan: run running time answers without data")
        << in << no << "run RunningTime" << QStringList{"ack RunningTime", "RunningTime=<none>"} << full << no;
    QTest::newRow("fan: get velocity") << in << no << "get Velocity" << QStringList{"ack Velocity", "Velocity=10000"}
                                       << full << no;
    QTest::newRow("fan: set velocity refused, nothing moves")
        << in << no << "set Velocity 5000" << no << full << invalid("set");
    QTest::newRow("fan: reset velocity refused") << in << no << "reset Velocity" << no << full << invalid("reset");
    QTest::newRow("fan: get alert") << in << no << "get Alert" << QStringList{"ack Alert", "Alert=false"} << full << no;
    QTest::newRow("fan: set alert refused") << in << no << "set Alert true" << no << full << invalid("set");
    QTest::newRow("fan: reset overheat refused") << in << no << "reset Overheat" << no << full << invalid("reset");
    QTest::newRow("fan: get overheat") << in << no << "get Overheat" << QStringList{"ack Overheat", "Overheat=false"}
                                       << full << no;
    QTest::newRow("fan: list on") << in << no << "list On" << no << full << invalid("list");
    QTest::newRow("fan: state on") << in << no << "state On false" << no << full << invalid("state");
    QTest::newRow("fan: found velocity") << in << no << "found Velocity" << no << full << invalid("found");
    QTest::newRow("fan: progress alert") << in << no << "progress Alert" << no << full << invalid("progress");

    // The pump's on function answers by itself with the defaults' latencies; nothing else moves.
    for (const QString& type : {hp, cp}) {
        const QByteArray k = type == hp ? "heater pump" : "cooler pump";
        QTest::newRow(k + ": on") << type << no << "set On true" << QStringList{"ack On", "On=true"} << "on cool 0"
                                  << no;
        QTest::newRow(k + ": off when off") << type << no << "set On false" << QStringList{"ack On", "On=false"}
                                            << "off cool 0" << no;
        QTest::newRow(k + ": get on after on") << type << QStringList{"set On true"} << "get On"
                                               << QStringList{"ack On", "On=true"} << "on cool 0" << no;
        QTest::newRow(k + ": reset on keeps it") << type << QStringList{"set On true"} << "reset On"
                                                 << QStringList{"ack On", "On=true"} << "on cool 0" << no;
        QTest::newRow(k + ": run on answers without data")
            << type << no << "run On" << QStringList{"ack On", "On=<none>"} << "off cool 0" << no;
        QTest::newRow(k + ": set on with another holder keeps off")
            << type << no << "set OnNumber 1" << QStringList{"ack On", "On=false"} << "off cool 0"
            << QStringList{QStringLiteral("set without a holder of its type for class id %1")
                               .arg(type == hp ? ClassId::HeaterWaterPump_On : ClassId::CoolerWaterPump_On)};
        QTest::newRow(k + ": get running time") << type << no << "get RunningTime"
                                                << QStringList{"ack RunningTime", "RunningTime=0"} << "off cool 0" << no;
        QTest::newRow(k + ": set running time refused")
            << type << no << "set RunningTime 5" << no << "off cool 0" << invalid("set");
        QTest::newRow(k + ": reset overheat refused")
            << type << no << "reset Overheat" << no << "off cool 0" << invalid("reset");
        QTest::newRow(k + ": get overheat") << type << QStringList{"set On true"} << "get Overheat"
                                            << QStringList{"ack Overheat", "Overheat=false"} << "on cool 0" << no;
        QTest::newRow(k + ": list overheat") << type << no << "list Overheat" << no << "off cool 0" << invalid("list");
    }
}

void TestAirTwinFans::commands()
{
    QFETCH(QString, type);
    QFETCH(QStringList, before);
    QFETCH(QString, step);
    QFETCH(QStringList, sent);
    QFETCH(QString, values);
    QFETCH(QStringList, log);

    Bench bench(type);
    BelvoTest::MessageCapture cap(false);
    const Command command = AirTwin::sendAfter(bench, cap, before, step);
    QCOMPARE(bench.transcript({command}), sent);
    QCOMPARE(bench.values(), values);
    QCOMPARE(criticals(cap) + warnings(cap), log);
    // Nothing was set moving.
    if (DuctFanCouple* fan = bench.fan())
        QCOMPARE(fan->motor()->state(), LoopbackEngine::Rest);
}

// The fan's ramps, every case on its own twin and all in one run: each case's commands at their
// times from the common start (between two of the motor's steps), then what went out for each,
// the values at the end and the levels always multiples of 1000.
void TestAirTwinFans::fanRamps()
{
    struct Case
    {
        const char* name;
        QString type;
        QVector<QPair<int, QString>> steps; // ms from the start, command
        QStringList sent;
        QString values;
        QStringList log;
        std::unique_ptr<Bench> bench;
        QVector<Command> commands;
    };

    const QString in = "InflowDuctFan", out = "OutflowDuctFan";
    const QString stopped = "off 0 alert cool 0 5004/523", full = "on 10000 clear cool 0 5004/523";
    const QStringList down = withAlert(ramp(9000, 0), 6000, true);
    const QString warning = QStringLiteral("set without a holder of its type for class id %1");

    std::vector<Case> cases;
    // Off from full speed: 9000 down to 0 a step at a time, the alert raised with 6000 and
    // kept at 0.
    cases.push_back({"off from full speed", in, {{0, "set On false"}}, QStringList{"ack On", "On=false"} + down,
                     stopped, {}, nullptr, {}});
    // On again from standstill: 1000 up to 10000, the alert cleared with 7000.
    cases.push_back({"on again from standstill",
                     out,
                     {{0, "set On false"}, {10 * kStepMs + 180, "set On true"}},
                     QStringList{"ack On", "ack On", "On=false"} + down + QStringList{"On=true"}
                         + withAlert(ramp(1000, 10000), 7000, false),
                     full,
                     {},
                     nullptr,
                     {}});
    // Turned on the way down, between the steps to 6000 and 5000: back up from 6000 in steps of
    // 1000, the alert cleared again with 7000.
    cases.push_back({"turned on the way down",
                     in,
                     {{0, "set On false"}, {4 * kStepMs + 180, "set On true"}},
                     QStringList{"ack On", "ack On", "On=false"} + withAlert(ramp(9000, 6000), 6000, true)
                         + QStringList{"On=true"} + withAlert(ramp(7000, 10000), 7000, false),
                     full,
                     {},
                     nullptr,
                     {}});
    // A get and a run while running down answer the on value and leave the run as it is.
    cases.push_back({"get and run on the way down",
                     out,
                     {{0, "set On false"}, {kStepMs + 180, "get On"}, {2 * kStepMs + 180, "run On"}},
                     QStringList{"ack On", "ack On", "ack On", "On=false", "Velocity=9000 @1", "On=false",
                                 "Velocity=8000 @2", "On=false"}
                         + withAlert(ramp(7000, 0, 3), 6000, true),
                     stopped,
                     {},
                     nullptr,
                     {}});
    // A set the unit cannot read, on the way down: the held off is applied again and the run
    // goes on.
    cases.push_back({"another holder on the way down",
                     in,
                     {{0, "set On false"}, {2 * kStepMs + 180, "set OnNumber 1"}},
                     QStringList{"ack On", "ack On", "On=false", "Velocity=9000 @1", "Velocity=8000 @2", "On=false"}
                         + withAlert(ramp(7000, 0, 3), 6000, true),
                     stopped,
                     {warning.arg(ClassId::InflowDuctFan_On)},
                     nullptr,
                     {}});

    // Switched back before the run's first step: the fan stays at the end it is told, with no
    // report and no alert, at full speed and at standstill alike.
    cases.push_back({"switched back on before the first step",
                     out,
                     {{0, "set On false"}, {kStepMs / 2, "set On true"}},
                     QStringList{"ack On", "ack On", "On=false", "On=true"},
                     full,
                     {},
                     nullptr,
                     {}});
    cases.push_back({"switched back off before the first step",
                     in,
                     {{0, "set On false"}, {10 * kStepMs + 180, "set On true"}, {10 * kStepMs + 360, "set On false"}},
                     QStringList{"ack On", "ack On", "ack On", "On=false"} + down + QStringList{"On=true", "On=false"},
                     stopped,
                     {},
                     nullptr,
                     {}});

    BelvoTest::MessageCapture cap(false);
    int last = 0;
    for (Case& c : cases) {
        c.bench.reset(new Bench(c.type));
        for (const auto& step : c.steps)
            last = qMax(last, step.first);
    }
    // Each command at its time; the reports continue under the motors' own timers.
    QElapsedTimer clock;
    clock.start();
    QVector<QTimer*> timers;
    for (Case& c : cases) {
        for (const auto& step : c.steps) {
            auto* timer = new QTimer(this);
            timer->setSingleShot(true);
            timer->setTimerType(Qt::PreciseTimer);
            connect(timer, &QTimer::timeout, this, [&c, step] { c.commands << c.bench->send(step.second); });
            timer->start(step.first);
            timers << timer;
        }
    }
    // Until the last command's run has ended, and a little more to see that nothing follows.
    const int end = last + 10 * kStepMs + 300;
    QTRY_VERIFY_WITH_TIMEOUT(clock.elapsed() >= end, end + 5000);
    qDeleteAll(timers);

    for (Case& c : cases) {
        QVERIFY2(c.commands.size() == c.steps.size(), c.name);
        const QStringList sent = c.bench->transcript(c.commands);
        QVERIFY2(sent == c.sent, qPrintable(QStringLiteral("%1:\n   sent %2\n   want %3")
                                                 .arg(QLatin1String(c.name), sent.join(", "), c.sent.join(", "))));
        QVERIFY2(c.bench->values() == c.values, qPrintable(QStringLiteral("%1: %2").arg(c.name, c.bench->values())));
        QCOMPARE(c.bench->fan()->motor()->state(), LoopbackEngine::Rest);
        for (const Rozodu::SynItem* item : c.bench->manager.synItems())
            if (c.bench->name(item->get_address()->cls()) == "Velocity")
                QVERIFY2(item->getRawData().value("value").toInt() % 1000 == 0, c.name);
    }
    QStringList log;
    for (const Case& c : cases)
        log += c.log;
    QCOMPARE(criticals(cap) + warnings(cap), log);
}

void TestAirTwinFans::charts_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("inflow fan") << "InflowDuctFan";
    QTest::newRow("outflow fan") << "OutflowDuctFan";
    QTest::newRow("heater pump") << "HeaterWaterPump";
    QTest::newRow("cooler pump") << "CoolerWaterPump";
}

// A run on the chart function reaches the on/off resource with its key and request: an
// acknowledgement 10 ms and the chart data 40 ms after the answer was built, under the chart
// class. Any other action on it is logged and unanswered, and a run without a request object
// answers nothing.
void TestAirTwinFans::charts()
{
    QFETCH(QString, type);
    Bench bench(type);
    BelvoTest::MessageCapture cap(false);
    const int chart = bench.cls("Chart");

    for (const QString& step : {QString("get Chart"), QString("set Chart x"), QString("reset Chart")})
        bench.send(step);
    bench.send("run Chart");
    QCOMPARE(criticals(cap), (QStringList{R"(invalid Action:  "get")", R"(invalid Action:  "set")",
                                          R"(invalid Action:  "reset")"}));
    QCOMPARE(warnings(cap), QStringList{QStringLiteral("run without a request object for class id %1").arg(chart)});
    cap.clear();

    const Command command = bench.send("run Chart x");
    QTRY_COMPARE(bench.manager.synItems().size(), 1);
    QCOMPARE(bench.manager.ackItems().size(), 1);
    const Rozodu::AckItem* ack = bench.manager.ackItems().first();
    const Rozodu::SynItem* answer = bench.manager.synItems().first();
    for (const Rozodu::Address* address : {ack->get_address(), answer->get_address()}) {
        QCOMPARE(address->id(), kDevice);
        QCOMPARE(address->cls(), chart);
        QVERIFY(!address->withPath());
    }
    QCOMPARE(ack->keyValue(), command.key);
    QCOMPARE(answer->keyValue(), command.key);
    QCOMPARE(answer->action(), Action::state);
    QVERIFY(ack->timestamp() >= command.from.addMSecs(10));
    const qint64 apart = ack->timestamp().msecsTo(answer->timestamp());
    QVERIFY2(apart >= 30 && apart <= 35, QByteArray::number(apart));
    QVERIFY(!answer->getRawData().value("value").toObject().isEmpty());
    QCOMPARE(cap.texts(), QStringList());
}

// Unloaded in the middle of a ramp and of a chart answer being built: nothing goes out
// afterwards, no reader is left, and the sanitizer sees no access to the gone twin.
void TestAirTwinFans::unloadMidway()
{
    Bench fan("InflowDuctFan");
    Bench pump("CoolerWaterPump");
    fan.send("set On false");
    QTRY_VERIFY(!fan.manager.synItems().isEmpty() && fan.fan()->velocityLevel() < 10000);
    fan.send("run Chart x");
    pump.send("run Chart x");
    fan.twin.reset();
    pump.twin.reset();
    const qint64 fanSent = AirTwin::sentCount(fan);
    const qint64 pumpSent = AirTwin::sentCount(pump);
    QTest::qWait(2 * kStepMs + 100);
    QCOMPARE(AirTwin::goneFault(fan, fanSent), QString());
    QCOMPARE(AirTwin::goneFault(pump, pumpSent), QString());
    QCOMPARE(AirTwin::goneFault(fan, fanSent, {"set On true"}, 50), QString());
    QCOMPARE(AirTwin::goneFault(pump, pumpSent, {"run Chart x"}, 50), QString());
}

void TestAirTwinFans::movesWithItsThread_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("fan") << "OutflowDuctFan";
    QTest::newRow("pump") << "HeaterWaterPump";
}

// Built on a loader thread and moved, as the gateway builds its registry: the units, the chart
// unit, the motor and the resource follow; a command, a motor step and a chart answer all come
// on the thread the twin now lives on.
void TestAirTwinFans::movesWithItsThread()
{
    QFETCH(QString, type);
    Bench bench(type, true);
    QCOMPARE(AirTwin::threadFault(bench, bench.ownClasses().size() + 1), QString());
    QCOMPARE(bench.readers().size(), bench.ownClasses().size());

    const bool fan = isFan(type);
    const Command command = bench.send(fan ? "set On false" : "set On true");
    if (fan)
        QTRY_VERIFY(bench.fan()->velocityLevel() == 9000);
    bench.send("run Chart x");
    QTRY_COMPARE(bench.manager.ackItems().size(), 2);
    QCOMPARE(bench.manager.ackItems().last()->get_address()->cls(), bench.cls("Chart"));
    QCOMPARE(bench.manager.ackItems().first()->keyValue(), command.key);
}

BELVO_TEST_MAIN(TestAirTwinFans)
#include "tst_airtwinfans.moc"
