/*
 * Plays short command scripts against a drive that moves a value in timed steps, and compares the
 * signals it emits, written as text lines, with the lines a data row expects. A row gives the
 * start value, the script and the expected lines; runs() executes the script while a Recorder
 * collects the signals, then puts the value at which the last command met the drive into the
 * expectation. The drive ticks from the event loop, so commands given back to back meet it at the
 * same value. Separate tests cover a stop right after the start, the delay before the first step,
 * and the facilities that pass commands on to their drives.
 */
#include "history/demo/LoopbackEngine.h"

#include "app/AppTimer.h"

#include "support/TestMain.h"

#include <QElapsedTimer>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;

namespace {

const QUuid kKey = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-00000000000a}"));
const QUuid kKey2 = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-00000000000b}"));

// Anything that is neither null nor kKey prints as "k2", so a test that brings in a third key has
// to extend this first.
QString keyName(const QUuid& key)
{
    return key.isNull() ? QStringLiteral("-") : key == kKey ? QStringLiteral("k") : QStringLiteral("k2");
}

// Every signal of the drive as "S <key> <from> <to> <value>" or "V <key> <from> <to>".
struct Recorder
{
    // The connections have no context object and capture this, so the recorder must stay at its
    // address for as long as the engine can emit.
    explicit Recorder(LoopbackEngine& engine)
    {
        QObject::connect(&engine, &LoopbackEngine::stateChanged, [this](const QUuid& key, auto from, auto to, int v) {
            events << QStringLiteral("S %1 %2 %3 %4").arg(keyName(key)).arg(int(from)).arg(int(to)).arg(v);
        });
        QObject::connect(&engine, &LoopbackEngine::valueChanged, [this](const QUuid& key, int from, int to) {
            events << QStringLiteral("V %1 %2 %3").arg(keyName(key)).arg(from).arg(to);
        });
    }
    QStringList events;
};

// The steps of a reported run from `from` to `to`, without the last, which the end reports.
QStringList steps(int from, int to, int step)
{
    QStringList list;
    // The sign lets one loop condition serve both directions. steps(0, 250, 100) gives 0 to 100
    // and 100 to 200 and stops there, because the next step would reach or pass 250. Equal ends
    // give an empty list.
    const int sign = to > from ? 1 : -1;
    for (int v = from; sign * (to - (v + sign * step)) > 0; v += sign * step)
        list << QStringLiteral("V - %1 %2").arg(v).arg(v + sign * step);
    return list;
}

// Runs the event loop tick by tick, so the script acts right after the tick that reaches value.
bool untilTick(const LoopbackEngine& engine, int value)
{
    // Blocks until events arrive instead of spinning. The ten second limit is looked at between
    // events, and the comparison suits upward runs alone: a falling value would satisfy it at
    // once.
    QElapsedTimer clock;
    clock.start();
    while (engine.value() < value && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return engine.value() >= value;
}

} // namespace

// An operation on the drive: "up", "down", "stop", "to <n>", "to2 <n>" (with the second key),
// "up2" (second key), "state <n>", "wait <value>" (until a tick reaches it), "waitRest".
using Script = QStringList;

class TestDemoMotors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_timer.reset(new AppTimer); }

    void runs_data();
    void runs();
    void stopWithinTheFirstIntervalLetsTheRunGoOn();
    void newRunWaitsOneFullInterval();
    void facilitiesDriveTheirDrives();

private:
    std::unique_ptr<AppTimer> m_timer;
};

void TestDemoMotors::runs_data()
{
    QTest::addColumn<bool>("report");
    QTest::addColumn<int>("start");
    QTest::addColumn<Script>("script");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("value");

    // The caller's key appears on the state change its command causes; the ticks and the arrival
    // carry a null key, printed "-". steps() leaves out the step from 9900 to 10000, so the row
    // adds it before the final state change.
    QTest::newRow("a reported run to the maximum")
        << true << 0 << Script{"up", "waitRest"}
        << (QStringList{"S k 0 1 0"} + steps(0, 10000, 100) + QStringList{"V - 9900 10000", "S - 1 0 10000"}) << 10000;
    QTest::newRow("report off: only the end")
        << false << 0 << Script{"up", "waitRest"} << QStringList{"S k 0 1 0", "V - 0 10000", "S - 1 0 10000"} << 10000;
    QTest::newRow("a reported run down") << true << 500 << Script{"down", "waitRest"}
                                         << QStringList{"S k 0 -1 500", "V - 500 400", "V - 400 300", "V - 300 200",
                                                        "V - 200 100", "V - 100 0", "S - -1 0 0"}
                                         << 0;
    QTest::newRow("up at the maximum: nothing") << true << 10000 << Script{"up"} << QStringList{} << 10000;
    QTest::newRow("down at the minimum: nothing") << true << 0 << Script{"down"} << QStringList{} << 0;
    QTest::newRow("a target equal to the value: nothing") << true << 300 << Script{"to 300"} << QStringList{} << 300;
    QTest::newRow("stop at rest: nothing") << true << 300 << Script{"stop"} << QStringList{} << 300;
    QTest::newRow("an unknown direction: nothing") << true << 300 << Script{"state 2"} << QStringList{} << 300;
    // The last step is shortened: from 200 a full step would give 300, so the drive goes to 250
    // and ends there.
    QTest::newRow("a step that does not divide the distance lands on the target")
        << true << 0 << Script{"to 250", "waitRest"}
        << QStringList{"S k 0 1 0", "V - 0 100", "V - 100 200", "V - 200 250", "S - 1 0 250"} << 250;
    QTest::newRow("a target beyond the maximum runs to it")
        << false << 9500 << Script{"to 20000", "waitRest"} << QStringList{"S k 0 1 9500", "V - 9500 10000", "S - 1 0 10000"}
        << 10000;
    QTest::newRow("a target below the minimum runs to it")
        << false << 300 << Script{"to -5", "waitRest"} << QStringList{"S k 0 -1 300", "V - 300 0", "S - -1 0 0"} << 0;
    QTest::newRow("up while running up to a target: nothing, the run ends at the target")
        << false << 0 << Script{"to 400", "up2", "waitRest"} << QStringList{"S k 0 1 0", "V - 0 400", "S - 1 0 400"}
        << 400;
    // The second target changes no direction, yet a state signal from 1 to 1 goes out under the
    // new key. With reporting off, the value signal covers both runs, from 0 and not from the
    // value at the restart.
    QTest::newRow("a target in the running direction restarts: equal states")
        << false << 0 << Script{"to 1000", "wait 100", "to2 600", "waitRest"}
        << QStringList{"S k 0 1 0", "S k2 1 1 $v", "V - 0 600", "S - 1 0 600"} << 600;
    // Back at the value it started from, the drive still reports the move, as 0 to 0.
    QTest::newRow("a target on the other side turns the run")
        << false << 0 << Script{"to 1000", "wait 200", "to2 0", "waitRest"}
        << QStringList{"S k 0 1 0", "S k2 1 -1 $v", "V - 0 0", "S - -1 0 0"} << 0;
    // Where the stop lands depends on the ticks, so the final value is given as -1, which runs()
    // does not compare.
    QTest::newRow("report off: a stop in the middle reports the whole move under its key")
        << false << 0 << Script{"up", "wait 300", "stop"} << QStringList{"S k 0 1 0", "S k 1 0 $v", "V k 0 $v"} << -1;
    QTest::newRow("report on: a stop in the middle reports only the state")
        << true << 0 << Script{"up", "wait 300", "stop"} << QStringList{"S k 0 1 0", "$steps", "S k 1 0 $v"} << -1;
}

void TestDemoMotors::runs()
{
    QFETCH(bool, report);
    QFETCH(int, start);
    QFETCH(Script, script);
    QFETCH(QStringList, events);
    QFETCH(int, value);

    // The settings are step, minimum, maximum, tick interval in milliseconds and whether single
    // steps are reported; the last argument is the start value.
    LoopbackEngine engine(nullptr, {100, 0, 10000, 5, report}, start);
    Recorder recorder(engine);
    int at = -1;
    for (const QString& op : script) {
        const QStringList parts = op.split(QLatin1Char(' '));
        const QString& name = parts.first();
        if (name == QLatin1String("up"))
            engine.routeTo(kKey, LoopbackEngine::Up);
        else if (name == QLatin1String("up2"))
            engine.routeTo(kKey2, LoopbackEngine::Up);
        else if (name == QLatin1String("down"))
            engine.routeTo(kKey, LoopbackEngine::Down);
        else if (name == QLatin1String("stop"))
            engine.routeTo(kKey, LoopbackEngine::Rest);
        else if (name == QLatin1String("state"))
            engine.routeTo(kKey, LoopbackEngine::State(parts.at(1).toInt()));
        else if (name == QLatin1String("to"))
            engine.routeTo(kKey, parts.at(1).toInt());
        else if (name == QLatin1String("to2"))
            engine.routeTo(kKey2, parts.at(1).toInt());
        else if (name == QLatin1String("wait"))
            QVERIFY(untilTick(engine, parts.at(1).toInt()));
        else if (name == QLatin1String("waitRest"))
            QTRY_COMPARE_WITH_TIMEOUT(engine.state(), LoopbackEngine::Rest, 10000);
        // Waiting for rest is left out, so the value kept is the one at the last command and not
        // the one at the end of the run. No events are processed between a wait and the next
        // command, so both see the same value.
        if (name != QLatin1String("waitRest"))
            at = engine.value();
    }
    // The value where the last operation met the drive stands for "$v".
    QStringList expected;
    for (const QString& e : events) {
        // One step is added because steps() drops its last one: stopped at 300, steps(0, 400, 100)
        // ends with 200 to 300, the last tick before the stop.
        if (e == QLatin1String("$steps"))
            expected << steps(0, at + 100, 100);
        else
            expected << QString(e).replace(QLatin1String("$v"), QString::number(at));
    }
    QCOMPARE(recorder.events, expected);
    if (value >= 0)
        QCOMPARE(engine.value(), value);
    QCOMPARE(engine.state(), LoopbackEngine::Rest);
    // At rest nothing may be left unreported, whether single steps were reported or not.
    QCOMPARE(engine.reported(), engine.value());
}

void TestDemoMotors::stopWithinTheFirstIntervalLetsTheRunGoOn()
{
    LoopbackEngine engine(nullptr, {100, 0, 10000, 5, false}, 0);
    Recorder recorder(engine);
    engine.routeTo(kKey, 500);
    // No event has been processed since the start, so the first interval is still running. The
    // stop is ignored without a signal under the second key, and the run ends at 500.
    engine.routeTo(kKey2, LoopbackEngine::Rest);
    QCOMPARE(engine.state(), LoopbackEngine::Up);
    QTRY_COMPARE(engine.state(), LoopbackEngine::Rest);
    QCOMPARE(recorder.events, (QStringList{"S k 0 1 0", "V - 0 500", "S - 1 0 500"}));
}

void TestDemoMotors::newRunWaitsOneFullInterval()
{
    // Ten ticks 30 ms apart, the first one a full interval after the start.
    LoopbackEngine engine(nullptr, {1000, 0, 10000, 30, true}, 0);
    QElapsedTimer clock;
    clock.start();
    engine.routeTo(kKey, LoopbackEngine::Up);
    QTRY_COMPARE(engine.state(), LoopbackEngine::Rest);
    // If the first tick came at once, the run would take nine intervals, about 270 ms, and fall
    // short of the 295 ms asked for here. The 5 ms are tolerance for the timer.
    QVERIFY2(clock.elapsed() >= 10 * 30 - 5, qPrintable(QString::number(clock.elapsed())));
}

void TestDemoMotors::facilitiesDriveTheirDrives()
{
    // The facilities take their drives through members that a deriving class sets. The drives are
    // declared before the facilities that point to them and so outlive them.
    struct Blind : EngineFacility2
    {
        Blind(LoopbackEngine* motion, LoopbackEngine* rotation)
        {
            m_motion = motion;
            m_rotation = rotation;
        }
    };
    struct Valve : EngineFacility
    {
        explicit Valve(LoopbackEngine* motion) { m_motion = motion; }
    };
    LoopbackEngine motion(nullptr, {100, 0, 10000, 216, true}, 0);
    // The range lies on both sides of zero, so a run down from 0 has room and its target is the
    // minimum, -9000, rather than 0.
    LoopbackEngine rotation(nullptr, {100, -9000, 9000, 120, true}, 0);
    Blind blind(&motion, &rotation);
    blind.moveTo(kKey, LoopbackEngine::Up);
    blind.rotateTo(kKey, LoopbackEngine::Down);
    QCOMPARE(motion.state(), LoopbackEngine::Up);
    QCOMPARE(rotation.state(), LoopbackEngine::Down);
    QCOMPARE(rotation.target(), -9000);
    // Starts in the middle, because a drive already at its minimum ignores a command to go down.
    LoopbackEngine flap(nullptr, {100, 0, 10000, 5, false}, 5000);
    Valve valve(&flap);
    valve.moveTo(kKey, LoopbackEngine::Down);
    QCOMPARE(flap.state(), LoopbackEngine::Down);
    QCOMPARE(flap.target(), 0);
}

BELVO_TEST_MAIN(TestDemoMotors)
#include "tst_demomotors.moc"
