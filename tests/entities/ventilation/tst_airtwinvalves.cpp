// The air and water valve twins of demo mode on the recording session manager with the real
// variable manager: their units, motor and demo resource, what they register and announce, how
// their motors answer commands step by step (many short runs side by side, one full travel
// shared by the whole executable), their charts, and their unloading mid-run.
#include "AirTwinBench.h"

#include "app/AppTimer.h"
#include "app/json/JsonEnum.h"
#include "entities/ventilation/simulated/AirValveCouple.h"
#include "entities/ventilation/simulated/WaterValveCouple.h"
#include "history/demo/EngLbkResource.h"
#include "packets/enums/MotionFlapCommand.h"
#include "packets/enums/MotionFlapState.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/items/AckItem.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "packets/units/simulated/LbkDataSetFUnit.h"
#include "packets/units/simulated/LbkFUnitBase.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using Rozodu::Action;
using Rozodu::ClassId;

namespace {

using AirTwin::Command;

// The pace of the motor: a tick may come a little early on a coarse timer, never sooner.
constexpr qint64 kTickMs = 216;
constexpr qint64 kEarliestTickMs = 205;

// Commands carry a flap command (by key name, or a bare number for one outside the enumeration);
// what the twin reports on the motion function is a flap state.
AirTwin::Value flapValue()
{
    return {[](const QString& text) -> Rozodu::SynDataBase* {
                bool number = false;
                const int value = text.toInt(&number);
                return Rozodu::createEnum(
                    Rozodu::MotionFlapCommand::Enum(number ? value
                                                           : strToEnum<Rozodu::MotionFlapCommand::Enum>(text)),
                    QString());
            },
            [](Rozodu::SynDataBase* data) {
                return dynamic_cast<Rozodu::EnumData<Rozodu::MotionFlapState::Enum>*>(data) != nullptr;
            }};
}

bool isAir(const QString& type)
{
    return type.endsWith(QLatin1String("AirValve"));
}

// The functions in declaration order; with foreign, a bool holder sent to every function that
// takes a set ("Motion!" and "Position!"), which the table's own functions never send.
AirTwin::Table tableOf(const QString& type, bool foreign = false)
{
    AirTwin::Table table;
    if (type == "InflowAirValve")
        table = {{"Motion", ClassId::InflowAirValve_Motion, flapValue()},
                 {"Position", ClassId::InflowAirValve_PositionLevel, AirTwin::numberValue<unsigned short>()},
                 {"Chart", ClassId::InflowAirValve_Chart, AirTwin::requestValue()}};
    else if (type == "OutflowAirValve")
        table = {{"Motion", ClassId::OutflowAirValve_Motion, flapValue()},
                 {"Position", ClassId::OutflowAirValve_PositionLevel, AirTwin::numberValue<unsigned short>()},
                 {"Chart", ClassId::OutflowAirValve_Chart, AirTwin::requestValue()}};
    else if (type == "HeaterWaterValve")
        table = {{"Position", ClassId::HeaterWaterValve_PositionLevel, AirTwin::numberValue<unsigned short>()},
                 {"Chart", ClassId::HeaterWaterValve_Chart, AirTwin::requestValue()}};
    else
        table = {{"Position", ClassId::CoolerWaterValve_PositionLevel, AirTwin::numberValue<unsigned short>()},
                 {"Chart", ClassId::CoolerWaterValve_Chart, AirTwin::requestValue()}};
    if (foreign) {
        const int functions = table.size() - 1;
        for (int i = 0; i < functions; ++i)
            table.append({table.at(i).name + "!", table.at(i).cls, AirTwin::boolValue()});
    }
    return table;
}

AirTwin::Factory factoryOf(const QString& type)
{
    return isAir(type) ? AirTwin::couple<AirValveCouple>() : AirTwin::couple<WaterValveCouple>();
}

// One valve twin on the bench.
struct Valve : AirTwin::Bench
{
    explicit Valve(const QString& kind, bool onLoader = false, int device = AirTwin::kDevice, bool foreign = false)
        : AirTwin::Bench(kind, tableOf(kind, foreign), factoryOf(kind), onLoader, device)
    {
    }

    AirValveCouple* air() const { return qobject_cast<AirValveCouple*>(twin.get()); }
    WaterValveCouple* water() const { return qobject_cast<WaterValveCouple*>(twin.get()); }
    const LoopbackEngine* motor() const { return air() ? air()->motor() : water()->motor(); }
    EngLbkResource* resource() const
    {
        return air() ? static_cast<EngLbkResource*>(air()->resource())
                     : static_cast<EngLbkResource*>(water()->resource());
    }
    // The accessors: "<motion> <position>" for an air valve, "<position>" for a water valve.
    QString values() const
    {
        if (air())
            return QStringLiteral("%1 %2").arg(enumToStr(air()->motion())).arg(air()->positionLevel());
        return QString::number(water()->positionLevel());
    }

    // The latencies a command's own answers carry on the function: the motion function and the
    // water valve's position are answered by the twin (10 ms, its reports 15 ms), the air
    // valve's position level by its unit (300 ms, 1200 ms).
    qint64 ackDelayOf(const QString& function) const
    {
        return function == "Position" && air() ? 300 : 10;
    }
    qint64 stateDelayOf(const QString& function) const
    {
        return function == "Position" && air() ? 1200 : 15;
    }
};

// Everything that went out, acknowledgements then state items: "ack <F> c<i>" and "<F>=<v> c<i>"
// under the key of command i, "<F>=<v>" under the null key. "(misplaced)" follows an item sent
// to another address, not as a state, under an unknown key, or stamped otherwise than its
// function's delay after its command; and a motor step stamped before its tick: the k-th step
// after a command that starts the motor's timer is not due before k ticks have passed. Starts:
// (the command, how many state items had gone out when it was sent).
using Starts = QVector<QPair<int, int>>;
QStringList trace(const Valve& valve, const QVector<Command>& commands, const Starts& starts)
{
    QStringList texts;
    const auto indexOf = [&](const QUuid& key) {
        for (int i = 0; i < commands.size(); ++i)
            if (commands.at(i).key == key)
                return i;
        return -1;
    };
    using AirTwin::inWindow;
    for (const Rozodu::AckItem* ack : valve.manager.ackItems()) {
        const QString function = valve.name(ack->get_address()->cls());
        const int i = indexOf(ack->keyValue());
        texts << QStringLiteral("ack %1 c%2").arg(function).arg(i);
        if (i < 0 || ack->get_address()->id() != valve.id
            || !inWindow(ack->timestamp(), commands.at(i), valve.ackDelayOf(function)))
            texts << QStringLiteral("(misplaced)");
    }
    int start = -1;
    int steps = 0;
    int index = -1;
    for (const Rozodu::SynItem* item : valve.manager.synItems()) {
        ++index;
        const QString function = valve.name(item->get_address()->cls());
        const QString text = valve.itemText(item);
        bool placed = item->get_address()->id() == valve.id && item->action() == Action::state
                      && !item->get_address()->withPath();
        if (!item->keyValue().isNull()) {
            const int i = indexOf(item->keyValue());
            texts << QStringLiteral("%1 c%2").arg(text).arg(i);
            placed = placed && i >= 0 && inWindow(item->timestamp(), commands.at(i), valve.stateDelayOf(function));
        } else {
            texts << text;
            const QDateTime due = item->timestamp().addMSecs(-15);
            while (start + 1 < starts.size() && starts.at(start + 1).second <= index) {
                ++start;
                steps = 0;
            }
            if (function == "Position") {
                ++steps;
                placed = placed && start >= 0
                         && due >= commands.at(starts.at(start).first).from.addMSecs(steps * kEarliestTickMs);
            }
        }
        if (!placed)
            texts << QStringLiteral("(misplaced)");
    }
    return texts;
}

// "Position=<from>", ..., "Position=<to>" in steps of 100.
QStringList positions(int from, int to)
{
    QStringList out;
    const int step = from <= to ? 100 : -100;
    for (int v = from; step > 0 ? v <= to : v >= to; v += step)
        out << QStringLiteral("Position=%1").arg(v);
    return out;
}

// A short run of commands on its own twin. Steps: "<action> <function> [value]" sends a command
// ("!" in front when it starts or turns the motor), "await <item text>" waits until a state item
// with that text went out after the previous wait, "initial" notes what a new session is told.
struct Scenario
{
    QString name;
    QString type;
    QStringList steps;
    QStringList expected;

    std::unique_ptr<Valve> valve;
    int next = 0;
    int scanned = 0;
    QVector<Command> commands;
    Starts starts;
    QStringList initials;

    // Runs the steps that can run now; true when none is left.
    bool advance()
    {
        while (next < steps.size()) {
            const QString step = steps.at(next);
            if (step.startsWith(QLatin1String("await "))) {
                const QVector<Rozodu::SynItem*> items = valve->manager.synItems();
                int found = -1;
                for (int i = scanned; i < items.size() && found < 0; ++i)
                    if (valve->itemText(items.at(i)) == step.mid(6))
                        found = i;
                if (found < 0)
                    return false;
                scanned = found + 1;
            } else if (step == QLatin1String("initial")) {
                QStringList texts;
                const QString fault = valve->initialFault(&texts);
                initials << QStringLiteral("initial ") + texts.join(QLatin1String(", ")) + fault;
            } else {
                const bool starting = step.startsWith(QLatin1Char('!'));
                if (starting)
                    starts << qMakePair(commands.size(), valve->manager.synItems().size());
                commands << valve->send(starting ? step.mid(1) : step);
            }
            ++next;
        }
        return true;
    }

    QStringList outcome() const { return trace(*valve, commands, starts) + initials; }
};

// Sends the full travel's command; its end is checked by the last test.
struct Travel
{
    std::unique_ptr<Valve> valve;
    Command command;
    QElapsedTimer clock;
};

} // namespace

class TestAirTwinValves : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void frame_data();
    void frame();
    void movesWithTheTwin_data();
    void movesWithTheTwin();
    void runs();
    void charts_data();
    void charts();
    void unloadMidRunAndMidChart();
    // Last: the full travel started first ends here.
    void fullTravelEnds();

private:
    std::unique_ptr<AppTimer> m_timer;
    Travel m_flap;
    Travel m_valve;
};

// The only long wait: an air valve closing and a water valve opening all the way, from 0, while
// the other tests run.
void TestAirTwinValves::initTestCase()
{
    m_timer.reset(new AppTimer);
    m_flap.valve = std::make_unique<Valve>("InflowAirValve", false, 42);
    m_valve.valve = std::make_unique<Valve>("HeaterWaterValve", false, 46);
    m_flap.clock.start();
    m_flap.command = m_flap.valve->send("set Motion Close");
    m_valve.clock.start();
    m_valve.command = m_valve.valve->send("set Position 12000");
}

// Rows: the type, what a new session is told, the kind number (direction or subtype).
void TestAirTwinValves::frame_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<int>("kind");
    QTest::newRow("inflow air valve") << "InflowAirValve" << QStringList{"Motion=Stopped", "Position=0"} << 0;
    QTest::newRow("outflow air valve") << "OutflowAirValve" << QStringList{"Motion=Stopped", "Position=0"} << 1;
    QTest::newRow("heater water valve") << "HeaterWaterValve" << QStringList{"Position=0"} << 0;
    QTest::newRow("cooler water valve") << "CoolerWaterValve" << QStringList{"Position=0"} << 1;
}

void TestAirTwinValves::frame()
{
    QFETCH(QString, type);
    QFETCH(QStringList, start);
    QFETCH(int, kind);

    BelvoTest::MessageCapture cap(false);
    Valve valve(type);
    const QVector<int> classes = valve.classes();
    const bool air = isAir(type);

    // The units with a writer, in declaration order: the command unit answered by the twin
    // (10 ms), the air valve's position level only shown and answered by its unit.
    const QList<Rozodu::LbkFUnitBase*> units = valve.units();
    QCOMPARE(units.size(), classes.size() - 1);
    const QStringList shown = air ? QStringList{valve.name(classes.at(1))} : QStringList();
    const auto answerOf = [&](const QString& function) {
        return shown.contains(function) ? AirTwin::Answer{Rozodu::LbkFUnitBase::AckAndState, 300}
                                        : AirTwin::Answer{Rozodu::LbkFUnitBase::AckAndFeedback, 10};
    };
    QCOMPARE(AirTwin::unitsFault(valve, units, classes, shown, answerOf), QString());
    // The chart unit, the motor and the resource are the twin's children too, so nothing of it
    // stays behind when it moves to the gateway's thread.
    const QList<Rozodu::LbkDataSetFUnit*> charts =
        valve.twin->findChildren<Rozodu::LbkDataSetFUnit*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(charts.size(), 1);
    QCOMPARE(charts.first()->clsId(), classes.last());
    QVERIFY(valve.motor() && valve.motor()->parent() == valve.twin.get());
    QCOMPARE(valve.motor()->bounds().step, 100);
    QCOMPARE(valve.motor()->bounds().min, 0);
    QCOMPARE(valve.motor()->bounds().max, 10000);
    QCOMPARE(valve.motor()->bounds().interval, int(kTickMs));
    QVERIFY(valve.motor()->bounds().report);
    QCOMPARE(valve.motor()->value(), 0);
    QCOMPARE(valve.motor()->state(), LoopbackEngine::Rest);
    EngLbkResource* resource = valve.resource();
    QVERIFY(resource && resource->parent() == valve.twin.get());
    QVERIFY(resource->useJSONPacket());
    QCOMPARE(resource->entries(), (LoopbackEntries{{ChartEntry, qMakePair(classes.last(), classes.last())},
                                                   {CurrentEntry, qMakePair(-1, classes.at(air ? 1 : 0))}}));
    QVERIFY(!resource->series().isEmpty());
    QCOMPARE(air ? valve.air()->direction() : valve.water()->subtype(), kind);
    QCOMPARE(valve.values(), QString(air ? "Open 0" : "0"));

    // Subscribed from birth, chart included; counted references register once.
    QCOMPARE(AirTwin::referenceFault(valve, classes), QString());

    QStringList texts;
    QCOMPARE(valve.initialFault(&texts), QString());
    QCOMPARE(texts, start);

    // No legacy variables, no active state, no walk (and no complaint about one).
    QCOMPARE(AirTwin::quietFault(valve), QString());
    QCOMPARE(resource->interval(), -1);
    QCOMPARE(cap.texts(QtCriticalMsg), QStringList());
    QCOMPARE(cap.texts(QtWarningMsg), QStringList());
}

void TestAirTwinValves::movesWithTheTwin_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("step");
    QTest::newRow("air valve") << "OutflowAirValve" << "set Motion Close";
    QTest::newRow("water valve") << "CoolerWaterValve" << "set Position 100";
}

// Built on a loader thread and moved: every part of the twin lives on this thread, the motor's
// steps run here and a chart answer comes back here.
void TestAirTwinValves::movesWithTheTwin()
{
    QFETCH(QString, type);
    QFETCH(QString, step);

    Valve valve(type, true);
    QCOMPARE(AirTwin::threadFault(valve, valve.functions.size() + 2), QString());
    QCOMPARE(valve.readers(), valve.classes());
    valve.send(step);
    QTRY_VERIFY(valve.manager.synItems().size() >= (isAir(type) ? 2 : 1));
    QCOMPARE(valve.itemText(valve.manager.synItems().last()), QString("Position=100"));
    valve.manager.clear();
    const Command chart = valve.send("run Chart request");
    QTRY_VERIFY(!valve.manager.ackItems().isEmpty());
    QCOMPARE(valve.manager.ackItems().first()->keyValue(), chart.key);
    QCOMPARE(valve.manager.ackItems().first()->get_address()->cls(), valve.cls("Chart"));
}

// Short runs side by side, each on its own twin, in one wait.
void TestAirTwinValves::runs()
{
    const QString set = R"(invalid Action:  "set")", reset = R"(invalid Action:  "reset")",
                  list = R"(invalid Action:  "list")";
    std::vector<Scenario> table;
    const auto row = [&](const QString& name, const QString& type, const QStringList& steps, const QStringList& sent) {
        Scenario s;
        s.name = name;
        s.type = type;
        s.steps = steps;
        s.expected = sent;
        table.push_back(std::move(s));
    };

    // Air valve at rest: Open where it stands is the acknowledgement alone; what the position
    // shows cannot be set; motion commands that route nothing move nothing.
    row("air: Open at 0, position refused, other actions", "InflowAirValve",
        {"set Motion Open", "set Position 9000", "reset Position", "get Position", "get Motion", "reset Motion",
         "run Motion", "list Motion", "initial"},
        {"ack Motion c0", "ack Position c3", "ack Motion c4", "ack Motion c5", "ack Motion c6", "Position=0 c3",
         "initial Motion=Stopped, Position=0"});
    // A set that carries no flap command, or another holder: warned, kept, answered, nothing
    // moves. A value outside the commands is stored and routes nothing either.
    row("air: set without a value, with a foreign holder, out of range", "OutflowAirValve",
        {"set Motion", "set Motion! true", "set Motion 7", "initial"},
        {"ack Motion c0", "ack Motion c1", "ack Motion c2", "initial Motion=Stopped, Position=0"});
    // Close from rest, and Open on the way: the run turns at once under Open's key and goes back
    // from where it was; a second Open on the way changes nothing.
    row("air: reversal", "InflowAirValve",
        {"!set Motion Close", "await Position=500", "!set Motion Open", "set Motion Open", "initial"},
        QStringList{"ack Motion c0", "ack Motion c1", "ack Motion c2", "Motion=Closing c0"} + positions(100, 500)
            + QStringList{"Motion=Opening c1"} + positions(400, 0)
            + QStringList{"Motion=Stopped", "initial Motion=Stopped, Position=500"});
    // Mid-run: get, reset and run on the motion, a second Close and refused sets change nothing;
    // a new session is told Stopped with the position reached; the position's get answers it.
    row("air: mid-run actions and announcement", "OutflowAirValve",
        {"!set Motion Close", "await Position=200", "get Motion", "reset Motion", "run Motion", "set Motion Close",
         "initial", "set Position 0", "await Position=300", "get Position", "!set Motion Open"},
        QStringList{"ack Motion c0", "ack Motion c1", "ack Motion c2", "ack Motion c3", "ack Motion c4",
                    "ack Position c6", "ack Motion c7", "Motion=Closing c0"}
            + positions(100, 300) + QStringList{"Position=300 c6", "Motion=Opening c7"} + positions(200, 0)
            + QStringList{"Motion=Stopped", "initial Motion=Stopped, Position=200"});

    // Water valve: a target where it stands is the acknowledgement alone, and get, reset, run
    // and a set it cannot read route it nowhere.
    row("water: target 0 at 0 and other actions", "HeaterWaterValve",
        {"set Position 0", "get Position", "reset Position", "run Position", "set Position", "set Position! true",
         "list Position", "initial"},
        {"ack Position c0", "ack Position c1", "ack Position c2", "ack Position c3", "ack Position c4",
         "ack Position c5", "initial Position=0"});
    // A target: the acknowledgement under the command's key, every step under the null key. Until
    // the first step the unit holds (and announces) the target.
    row("water: target 1000", "CoolerWaterValve", {"!set Position 1000", "initial", "await Position=500", "initial"},
        QStringList{"ack Position c0"} + positions(100, 1000)
            + QStringList{"initial Position=1000", "initial Position=500"});
    // A new target equal to the position just reached starts nothing: the run goes on; a get on
    // the way neither.
    row("water: target at the position reached", "HeaterWaterValve",
        {"!set Position 800", "await Position=300", "set Position 300", "await Position=500", "get Position"},
        QStringList{"ack Position c0", "ack Position c1", "ack Position c2"} + positions(100, 800));
    // A lower target on the way up turns the run down.
    row("water: turn", "CoolerWaterValve", {"!set Position 800", "await Position=500", "!set Position 200"},
        QStringList{"ack Position c0", "ack Position c1"} + positions(100, 500) + positions(400, 200));

    BelvoTest::MessageCapture cap(false);
    for (Scenario& s : table) {
        s.valve = std::make_unique<Valve>(s.type, false, AirTwin::kDevice, true);
        // Each step is looked at once the twin has reported it, so a command awaiting a position
        // lands before the next step however late the event loop runs.
        connect(s.valve->motor(), &LoopbackEngine::valueChanged, s.valve->twin.get(), [&s] { s.advance(); });
    }
    QElapsedTimer clock;
    clock.start();
    bool done = false;
    while (!done && clock.elapsed() < 20000) {
        done = true;
        for (Scenario& s : table)
            done = s.advance() && s.valve->motor()->state() == LoopbackEngine::Rest && done;
        if (!done)
            QTest::qWait(5);
    }
    // Time for anything that should not follow.
    QTest::qWait(int(kTickMs) + 100);
    for (const Scenario& s : table) {
        const QStringList got = s.outcome();
        QVERIFY2(got == s.expected, qPrintable(s.name + "\n  got:      " + got.join(" | ")
                                               + "\n  expected: " + s.expected.join(" | ")));
    }
    QStringList criticals = cap.texts(QtCriticalMsg);
    std::sort(criticals.begin(), criticals.end());
    QCOMPARE(criticals, (QStringList{list, list, reset, set, set}));
    QCOMPARE(cap.texts(QtWarningMsg).filter("set without a holder of its type").size(), 4);
    QCOMPARE(cap.texts(QtWarningMsg).size(), 4);
}

// Rows: the type, the chart command and whether it is answered.
void TestAirTwinValves::charts_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("log");
    for (const char* type : {"InflowAirValve", "OutflowAirValve", "HeaterWaterValve", "CoolerWaterValve"}) {
        const QByteArray t(type);
        QTest::newRow(t + ": run") << type << "run Chart request" << QString();
        QTest::newRow(t + ": run without a request") << type << "run Chart"
                                                     << QString("run without a request object for class id %1")
                                                            .arg(tableOf(type).last().cls);
        QTest::newRow(t + ": get") << type << "get Chart request" << R"(invalid Action:  "get")";
        QTest::newRow(t + ": set") << type << "set Chart request" << R"(invalid Action:  "set")";
    }
}

// A run on the chart function reaches the demo resource, which acknowledges it 10 ms and answers
// it 40 ms ahead, from the pool back on the twin's thread; other actions are logged and dropped.
void TestAirTwinValves::charts()
{
    QFETCH(QString, type);
    QFETCH(QString, step);
    QFETCH(QString, log);

    BelvoTest::MessageCapture cap(false);
    Valve valve(type);
    const Command c = valve.send(step);
    if (!log.isEmpty()) {
        QTest::qWait(100);
        QVERIFY(valve.manager.ackItems().isEmpty());
        QVERIFY(valve.manager.synItems().isEmpty());
        QVERIFY(cap.contains(log));
        return;
    }
    QTRY_COMPARE(valve.manager.synItems().size(), 1);
    QCOMPARE(valve.manager.ackItems().size(), 1);
    const Rozodu::AckItem* ack = valve.manager.ackItems().first();
    const Rozodu::SynItem* answer = valve.manager.synItems().first();
    const int cls = valve.cls("Chart");
    QCOMPARE(ack->keyValue(), c.key);
    QCOMPARE(answer->keyValue(), c.key);
    QCOMPARE(ack->get_address()->cls(), cls);
    QCOMPARE(answer->get_address()->cls(), cls);
    QCOMPARE(answer->get_address()->id(), valve.id);
    QCOMPARE(answer->action(), Action::state);
    QVERIFY(ack->timestamp() >= c.from.addMSecs(10));
    const qint64 gap = ack->timestamp().msecsTo(answer->timestamp());
    QVERIFY2(gap >= 30 && gap <= 35, qPrintable(QString::number(gap)));
    QVERIFY(dynamic_cast<const Rozodu::AtomData<QJsonObject>*>(answer->get_data()));
    QVERIFY(!answer->getRawData().value("value").toObject().isEmpty());
    QCOMPARE(cap.texts(QtCriticalMsg), QStringList());
}

// Unloaded while both motors run and a chart answer is on its way: no reader stays, nothing goes
// out afterwards, and nothing touches the twin's remains (the sanitizer watches).
void TestAirTwinValves::unloadMidRunAndMidChart()
{
    Valve flap("OutflowAirValve", false, 43);
    Valve valve("CoolerWaterValve", false, 47);
    flap.send("set Motion Close");
    valve.send("set Position 5000");
    QTRY_VERIFY(flap.manager.synItems().size() >= 2 && valve.manager.synItems().size() >= 1);
    flap.send("run Chart request");
    valve.send("run Chart request");
    flap.twin.reset();
    valve.twin.reset();
    const qint64 flapSent = AirTwin::sentCount(flap);
    const qint64 valveSent = AirTwin::sentCount(valve);
    QCOMPARE(AirTwin::goneFault(flap, flapSent), QString());
    QCOMPARE(AirTwin::goneFault(valve, valveSent), QString());
    QTest::qWait(int(kTickMs) * 3);
    QCOMPARE(AirTwin::goneFault(flap, flapSent), QString());
    QCOMPARE(AirTwin::goneFault(valve, valveSent), QString());
}

// The full travel: 100 steps at the motor's pace. The air valve then stands closed, so Close is
// the acknowledgement alone; the water valve stops at 10000 however far above its target was,
// and the same target again starts nothing: its unit keeps the target as it came.
void TestAirTwinValves::fullTravelEnds()
{
    Valve& flap = *m_flap.valve;
    Valve& valve = *m_valve.valve;
    QTRY_VERIFY_WITH_TIMEOUT(flap.motor()->state() == LoopbackEngine::Rest
                                 && valve.motor()->state() == LoopbackEngine::Rest,
                             40000);
    const qint64 flapMs = m_flap.clock.elapsed();
    const qint64 valveMs = m_valve.clock.elapsed();
    qInfo("full travel ended after %lld ms (air valve) and %lld ms (water valve)", flapMs, valveMs);

    QCOMPARE(trace(flap, {m_flap.command}, {qMakePair(0, 0)}),
             (QStringList{"ack Motion c0", "Motion=Closing c0"} + positions(100, 10000) + QStringList{"Motion=Stopped"}));
    QCOMPARE(trace(valve, {m_valve.command}, {qMakePair(0, 0)}), (QStringList{"ack Position c0"} + positions(100, 10000)));
    for (const Travel* t : {&m_flap, &m_valve}) {
        const QVector<Rozodu::SynItem*> items = t->valve->manager.synItems();
        const qint64 travel = t->command.from.msecsTo(items.last()->timestamp().addMSecs(-15));
        QVERIFY2(travel >= 100 * kEarliestTickMs, qPrintable(QString::number(travel)));
        qInfo("command to last step: %lld ms", travel);
    }
    QCOMPARE(flap.values(), QString("Close 10000"));
    QCOMPARE(valve.values(), QString("10000"));

    flap.manager.clear();
    valve.manager.clear();
    const Command close = flap.send("set Motion Close");
    const Command again = valve.send("set Position 12000");
    QTest::qWait(int(kTickMs) + 100);
    QCOMPARE(trace(flap, {close}, {}), QStringList{"ack Motion c0"});
    QCOMPARE(trace(valve, {again}, {}), QStringList{"ack Position c0"});
    QCOMPARE(valve.motor()->value(), 10000);
    QCOMPARE(valve.values(), QString("12000"));
    QStringList texts;
    QCOMPARE(flap.initialFault(&texts), QString());
    QCOMPARE(valve.initialFault(&texts), QString());
    QCOMPARE(texts, (QStringList{"Motion=Stopped", "Position=10000", "Position=12000"}));
}

BELVO_TEST_MAIN(TestAirTwinValves)
#include "tst_airtwinvalves.moc"
