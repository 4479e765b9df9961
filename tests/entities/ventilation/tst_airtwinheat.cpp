// The electric air heater, water air heater and water air cooler twins of demo mode on the
// recording session manager with the real variable manager: the units each twin is built
// with, what it registers, what a new session is told, and what every command answers and when.
#include "AirTwinBench.h"

#include "app/AppTimer.h"
#include "app/json/JsonEnum.h"
#include "app/settings/CoreOptions.h"
#include "entities/ventilation/simulated/ElectricAirHeaterCouple.h"
#include "entities/ventilation/simulated/WaterAirCoolerCouple.h"
#include "entities/ventilation/simulated/WaterAirHeaterCouple.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/items/AckItem.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "packets/units/simulated/LbkFUnitBase.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QMutexLocker>
#include <QThread>
#include <QtTest>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using BelvoTest::RecordingNavoManager;
using Rozodu::Action;
using Rozodu::ClassId;

namespace {

using AirTwin::Command;
using AirTwin::kDevice;

// The functions of each twin by a short name, in declaration order, with the type their values
// travel in.
AirTwin::Table functionsOf(const QString& type)
{
    if (type == "ElectricAirHeater")
        return {{"On", ClassId::ElectricAirHeater_On, AirTwin::boolValue()},
                {"Level", ClassId::ElectricAirHeater_PowerLevel, AirTwin::numberValue<unsigned short>()},
                {"Overheat", ClassId::ElectricAirHeater_Overheat, AirTwin::boolValue()}};
    if (type == "WaterAirHeater")
        return {{"Status", ClassId::WaterAirHeater_Status, AirTwin::enumValue<Rozodu::WAHStatus::Enum>()},
                {"Threat", ClassId::WaterAirHeater_FreezingThreat, AirTwin::boolValue()}};
    return {{"Status", ClassId::WaterAirCooler_Status, AirTwin::enumValue<Rozodu::WACStatus::Enum>()},
            {"Threat", ClassId::WaterAirCooler_FreezingThreat, AirTwin::boolValue()}};
}

AirTwin::Factory factoryOf(const QString& type)
{
    if (type == "ElectricAirHeater")
        return AirTwin::couple<ElectricAirHeaterCouple>();
    if (type == "WaterAirHeater")
        return AirTwin::couple<WaterAirHeaterCouple>();
    return AirTwin::couple<WaterAirCoolerCouple>();
}

// One twin of the type on the bench, and its accessors as one text.
struct Bench : AirTwin::Bench
{
    explicit Bench(const QString& kind, bool onLoader = false)
        : AirTwin::Bench(kind, functionsOf(kind), factoryOf(kind), onLoader)
    {
    }

    QString values() const
    {
        if (auto* e = qobject_cast<ElectricAirHeaterCouple*>(twin.get()))
            return QStringLiteral("%1 %2 %3")
                .arg(e->on() ? "on" : "off")
                .arg(e->powerLevel())
                .arg(e->overheat() ? "overheat" : "cool");
        if (auto* h = qobject_cast<WaterAirHeaterCouple*>(twin.get()))
            return QStringLiteral("%1 %2").arg(enumToStr(h->status()), h->freezingThreat() ? "threat" : "safe");
        auto* c = qobject_cast<WaterAirCoolerCouple*>(twin.get());
        return QStringLiteral("%1 %2").arg(enumToStr(c->status()), c->freezingThreat() ? "threat" : "safe");
    }
};

Command send(Bench& bench, const QString& step)
{
    return bench.send(step);
}

QStringList sentFor(Bench& bench, const QVector<Command>& commands)
{
    return bench.sentFor(commands);
}

using AirTwin::criticals;

} // namespace

class TestAirTwinHeat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_timer.reset(new AppTimer); }

    void frame_data();
    void frame();
    void commands_data();
    void commands();
    void twoLevelsWithinTheStateDelay();
    void unitsMoveWithTheTwin_data();
    void unitsMoveWithTheTwin();
    void destroyedTwinLeavesNoReader_data();
    void destroyedTwinLeavesNoReader();

private:
    std::unique_ptr<AppTimer> m_timer;
};

// Rows: the twin's type, what a new session is told (in declaration order), the functions that
// refuse set and reset, and the accessors' start values.
void TestAirTwinHeat::frame_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<QStringList>("readOnly");
    QTest::addColumn<QString>("values");

    QTest::newRow("electric air heater")
        << "ElectricAirHeater" << QStringList{"On=false", "Level=0", "Overheat=false"} << QStringList{"Overheat"}
        << "off 0 cool";
    QTest::newRow("water air heater") << "WaterAirHeater" << QStringList{"Status=None", "Threat=false"}
                                      << QStringList{"Status", "Threat"} << "None safe";
    QTest::newRow("water air cooler") << "WaterAirCooler" << QStringList{"Status=None", "Threat=false"}
                                      << QStringList{"Status", "Threat"} << "None safe";
}

void TestAirTwinHeat::frame()
{
    QFETCH(QString, type);
    QFETCH(QStringList, start);
    QFETCH(QStringList, readOnly);
    QFETCH(QString, values);

    Bench bench(type);
    const QVector<int> classes = bench.classes();

    // The units, children of the twin in declaration order, linked, in answer mode 0 with the
    // default latencies, no multicast, and set and reset refused on the read-only functions.
    const QList<Rozodu::LbkFUnitBase*> units =
        bench.twin->findChildren<Rozodu::LbkFUnitBase*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(units.size(), classes.size());
    QCOMPARE(AirTwin::unitsFault(bench, units, classes, readOnly), QString());
    QCOMPARE(bench.values(), values);

    // Subscribed from birth; a second reference registers nothing more, the last release takes
    // every reader back, and a new first reference registers them again.
    QCOMPARE(AirTwin::referenceFault(bench, classes), QString());

    // What a new session is told: one state item per unit, fresh keys, stamped now, no path,
    // the whole enumerator name.
    QStringList texts;
    QCOMPARE(bench.initialFault(&texts), QString());
    QCOMPARE(texts, start);

    // No legacy variables, no active state, no series: nothing goes out.
    QCOMPARE(AirTwin::quietFault(bench), QString());
    QCOMPARE(bench.values(), values);
}

// Rows: a twin, earlier commands, then one command and all it gives: what went out, the values
// after it, and the critical lines it logged.
void TestAirTwinHeat::commands_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QStringList>("log");

    const QString eh = "ElectricAirHeater", wh = "WaterAirHeater", wc = "WaterAirCooler";
    const QStringList no;

    // The electric heater's commanded functions: stored as they come and echoed, nothing
    // acting on anything else.
    QTest::newRow("heater: get on") << eh << no << "get On" << QStringList{"ack On", "On=false"} << "off 0 cool" << no;
    QTest::newRow("heater: get power level")
        << eh << no << "get Level" << QStringList{"ack Level", "Level=0"} << "off 0 cool" << no;
    QTest::newRow("heater: on") << eh << no << "set On true" << QStringList{"ack On", "On=true"} << "on 0 cool" << no;
    QTest::newRow("heater: power level 5000 does not switch on")
        << eh << no << "set Level 5000" << QStringList{"ack Level", "Level=5000"} << "off 5000 cool" << no;
    QTest::newRow("heater: power level 20000 is not clamped")
        << eh << no << "set Level 20000" << QStringList{"ack Level", "Level=20000"} << "off 20000 cool" << no;
    QTest::newRow("heater: power level 65535")
        << eh << no << "set Level 65535" << QStringList{"ack Level", "Level=65535"} << "off 65535 cool" << no;
    QTest::newRow("heater: off keeps the power level")
        << eh << QStringList{"set Level 4000", "set On true"} << "set On false" << QStringList{"ack On", "On=false"}
        << "off 4000 cool" << no;
    QTest::newRow("heater: get of the level after off")
        << eh << QStringList{"set Level 4000", "set On true", "set On false"} << "get Level"
        << QStringList{"ack Level", "Level=4000"} << "off 4000 cool" << no;
    QTest::newRow("heater: reset of on keeps true")
        << eh << QStringList{"set On true"} << "reset On" << QStringList{"ack On", "On=true"} << "on 0 cool" << no;
    QTest::newRow("heater: reset of the level keeps it")
        << eh << QStringList{"set Level 3000"} << "reset Level" << QStringList{"ack Level", "Level=3000"}
        << "off 3000 cool" << no;
    QTest::newRow("heater: run on answers without data")
        << eh << no << "run On" << QStringList{"ack On", "On=<none>"} << "off 0 cool" << no;
    // Overheat only shows: set and reset refused, get and run answered.
    QTest::newRow("heater: get overheat")
        << eh << no << "get Overheat" << QStringList{"ack Overheat", "Overheat=false"} << "off 0 cool" << no;
    QTest::newRow("heater: set overheat refused")
        << eh << no << "set Overheat true" << no << "off 0 cool" << QStringList{R"(invalid Action:  "set")"};
    QTest::newRow("heater: reset overheat refused")
        << eh << no << "reset Overheat" << no << "off 0 cool" << QStringList{R"(invalid Action:  "reset")"};
    QTest::newRow("heater: get overheat after a refused set")
        << eh << QStringList{"set Overheat true"} << "get Overheat" << QStringList{"ack Overheat", "Overheat=false"}
        << "off 0 cool" << no;
    QTest::newRow("heater: run overheat")
        << eh << no << "run Overheat" << QStringList{"ack Overheat", "Overheat=<none>"} << "off 0 cool" << no;
    // Actions a device never takes, on any function.
    QTest::newRow("heater: list on") << eh << no << "list On" << no << "off 0 cool" << QStringList{R"(invalid Action:  "list")"};
    QTest::newRow("heater: state on")
        << eh << no << "state On true" << no << "off 0 cool" << QStringList{R"(invalid Action:  "state")"};
    QTest::newRow("heater: found level")
        << eh << no << "found Level" << no << "off 0 cool" << QStringList{R"(invalid Action:  "found")"};
    QTest::newRow("heater: progress level")
        << eh << no << "progress Level" << no << "off 0 cool" << QStringList{R"(invalid Action:  "progress")"};

    // The water heater and cooler only show: both functions keep their start values.
    for (const QString& type : {wh, wc}) {
        const QString kind = type == wh ? "water heater" : "water cooler";
        const QByteArray k = kind.toLatin1();
        const QString other = type == wh ? "Warming" : "Standby";
        QTest::newRow(k + ": get status")
            << type << no << "get Status" << QStringList{"ack Status", "Status=None"} << "None safe" << no;
        QTest::newRow(k + ": get freezing threat")
            << type << no << "get Threat" << QStringList{"ack Threat", "Threat=false"} << "None safe" << no;
        QTest::newRow(k + ": set status refused")
            << type << no << "set Status " + other << no << "None safe" << QStringList{R"(invalid Action:  "set")"};
        QTest::newRow(k + ": reset status refused")
            << type << no << "reset Status" << no << "None safe" << QStringList{R"(invalid Action:  "reset")"};
        QTest::newRow(k + ": set freezing threat refused")
            << type << no << "set Threat true" << no << "None safe" << QStringList{R"(invalid Action:  "set")"};
        QTest::newRow(k + ": reset freezing threat refused")
            << type << no << "reset Threat" << no << "None safe" << QStringList{R"(invalid Action:  "reset")"};
        QTest::newRow(k + ": get status after a refused set")
            << type << QStringList{"set Status Working"} << "get Status" << QStringList{"ack Status", "Status=None"}
            << "None safe" << no;
        QTest::newRow(k + ": run status")
            << type << no << "run Status" << QStringList{"ack Status", "Status=<none>"} << "None safe" << no;
        QTest::newRow(k + ": list freezing threat")
            << type << no << "list Threat" << no << "None safe" << QStringList{R"(invalid Action:  "list")"};
        QTest::newRow(k + ": state status")
            << type << no << "state Status Working" << no << "None safe" << QStringList{R"(invalid Action:  "state")"};
    }
}

void TestAirTwinHeat::commands()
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
    QCOMPARE(sentFor(bench, {command}), sent);
    QCOMPARE(bench.values(), values);
    QCOMPARE(criticals(cap), log);
}

// Two levels sent within the state delay: each command gets its own acknowledgement and a
// state item with its own value.
void TestAirTwinHeat::twoLevelsWithinTheStateDelay()
{
    Bench bench("ElectricAirHeater");
    const Command first = send(bench, "set Level 3000");
    const Command second = send(bench, "set Level 7000");
    QCOMPARE(sentFor(bench, {first, second}), (QStringList{"ack Level", "ack Level", "Level=3000", "Level=7000"}));
    const QVector<Rozodu::SynItem*> states = bench.manager.synItems();
    QCOMPARE(states.at(0)->keyValue(), first.key);
    QCOMPARE(states.at(1)->keyValue(), second.key);
    QCOMPARE(bench.values(), QString("off 7000 cool"));
}

void TestAirTwinHeat::unitsMoveWithTheTwin_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("electric air heater") << "ElectricAirHeater" << "set Level 2500"
                                         << QStringList{"ack Level", "Level=2500"};
    QTest::newRow("water air heater") << "WaterAirHeater" << "get Status" << QStringList{"ack Status", "Status=None"};
    QTest::newRow("water air cooler") << "WaterAirCooler" << "get Threat" << QStringList{"ack Threat", "Threat=false"};
}

// Built on a loader thread and moved: the units follow as children, and a command is answered
// on the thread the twin now lives on.
void TestAirTwinHeat::unitsMoveWithTheTwin()
{
    QFETCH(QString, type);
    QFETCH(QString, step);
    QFETCH(QStringList, sent);

    Bench bench(type, true);
    QCOMPARE(bench.units().size(), bench.functions.size());
    QCOMPARE(AirTwin::threadFault(bench), QString());
    QCOMPARE(VentTest::readClasses(bench.manager, kDevice), bench.classes());
    QCOMPARE(sentFor(bench, {send(bench, step)}), sent);
}

void TestAirTwinHeat::destroyedTwinLeavesNoReader_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("electric air heater") << "ElectricAirHeater";
    QTest::newRow("water air heater") << "WaterAirHeater";
    QTest::newRow("water air cooler") << "WaterAirCooler";
}

// A twin destroyed while subscribed takes its readers with it: a later command reaches nothing.
void TestAirTwinHeat::destroyedTwinLeavesNoReader()
{
    QFETCH(QString, type);
    Bench bench(type);
    const QString function = bench.functions.first().name;
    bench.twin.reset();
    QCOMPARE(AirTwin::goneFault(bench, 0, {"get " + function}), QString());
}

BELVO_TEST_MAIN(TestAirTwinHeat)
#include "tst_airtwinheat.moc"
