// The first demo project's air-handling plant in room 102 end to end: the live ventilation unit,
// filters, humidifier, recuperator, heaters, cooler and air subsystem through the UI session and
// the in-process gateway with its conveyors, answered by the ventilation twins. The twins speak
// items whichever protocol the demo is set to, so the same windows hold in both. Then the plant's
// moving and measuring devices: fans ramping with their pressure alert, a pump, the valves
// travelling, the sensors walking through pauses, and charts answered from the demo series.
#include <QElapsedTimer>
#include <QJsonArray>
#include <QMap>
#include <QSet>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

#include "DemoClasses.h"
#include "SessionDoubles.h"
#include "app/ChartProxies.h"
#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/shells/EngineryShell.h"
#include "entities/registration/EntityRegistration.h"
#include "entities/ventilation/live/AirObject.h"
#include "entities/ventilation/live/RecuperatorObject.h"
#include "entities/ventilation/live/RecuperatorParts.h"
#include "entities/ventilation/live/VentilationUnitObject.h"
#include "entities/ventilation/simulated/AirPressureSensorCouple.h"
#include "entities/ventilation/simulated/AirValveCouple.h"
#include "entities/ventilation/simulated/CapillaryThermostatCouple.h"
#include "entities/ventilation/simulated/DuctFanCouple.h"
#include "entities/ventilation/simulated/DuctHumiditySensorCouple.h"
#include "entities/ventilation/simulated/ThermoSensorCouple.h"
#include "entities/ventilation/simulated/WaterPumpCouple.h"
#include "entities/ventilation/simulated/WaterValveCouple.h"
#include "history/ChartFixture.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/ChartDSrcReader.h"
#include "history/chart/ChartDSrcWriter.h"
#include "history/chart/IChartAssistantMgr.h"
#include "history/demo/EngLbkResource.h"
#include "packets/enums/MotionFlapCommand.h"
#include "packets/enums/MotionFlapState.h"
#include "support/LoadLag.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "sync/gateway/PnxClient.h"
#include "sync/gateway/QPnxService.h"

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace S = Vesk::Orvel::Synchronizer;

namespace {

// Room 102 at location 4: the unit, its two filters, the humidifier, the electric and water
// heaters, the water cooler, the rotor recuperator and the air subsystem over all of them.
constexpr int kLocation = 4;
constexpr int kUnit = 41;
const int kFilters[] = {44, 45};
constexpr int kHumidifier = 57;
constexpr int kElectricHeater = 58;
constexpr int kWaterHeater = 59;
constexpr int kWaterCooler = 60;
constexpr int kRecuperator = 61;
constexpr int kAir = 104;
// The twins acknowledge a command after 300 ms and state it after 1200 ms; the gateway releases
// what is due every 100 ms, and a loaded machine under the sanitizers adds the rest, once for
// every window: with the suite's tests two to a processor an answer came up to 715 ms past its
// tick, so the slack bounds a lost answer, not the machine's speed. No answer may come early.
constexpr qint64 kAckMs = 300;
constexpr qint64 kStateMs = 1200;
constexpr qint64 kConveyorMs = 100;
constexpr qint64 kSlackBaseMs = 1000;
// The slack past a due time and the conveyor: the fixed allowance for the work between, stretched
// as far as a loaded machine stretches work.
qint64 slackMs()
{
    return BelvoTest::LoadLag::slackMs(kSlackBaseMs);
}
// The devices that move and measure: fans 55 (inflow) and 56, the heater's and the cooler's
// pumps, air valves 42 (inflow) and 43, the heater's and the cooler's water valves, the duct and
// the immersion temperature sensor, the humidity and the pressure-drop sensor, the thermostat.
const int kFans[] = {55, 56};
const int kPumps[] = {62, 63};
const int kAirValves[] = {42, 43};
const int kWaterValves[] = {46, 47};
const int kSensors[] = {48, 49, 50, 51};
constexpr int kThermostat = 52;
// A command to a motor is acknowledged after 10 ms, the fan states its on value 40 ms on, and
// what a motor does is reported 15 ms ahead. The fan steps by 1000 every 360 ms, a valve by 100
// every 216 ms; the sensors step by 50 once a second.
constexpr qint64 kMotorAckMs = 10;
constexpr qint64 kFanStateMs = 40;
constexpr qint64 kMotorReportMs = 15;
constexpr qint64 kFanStepMs = 360;
constexpr qint64 kValveStepMs = 216;
constexpr qint64 kWalkMs = 1000;
constexpr int kWalkStep = 50;
// When the second command of the fan and of the air valve goes, counted from the first.
constexpr int kFanOnAtMs = 4000;
constexpr int kReverseAtMs = 600;

IStoredChannelProp* channel(QObject* object, const char* name)
{
    return object ? object->property(name).value<IStoredChannelProp*>() : nullptr;
}

// A channel's value as a number, so that flags, levels and enumerators compare alike.
qlonglong number(const IStoredChannelProp* c)
{
    return c->value().toLongLong();
}

// One channel of the plant with the value it must show.
struct Expected
{
    QString name;
    IStoredChannelProp* channel;
    qlonglong value;
};

// One command of a round: the channel, the value sent, and when it was seen pending and stated.
struct Command
{
    QString name;
    IStoredChannelProp* channel;
    QVariant value;
    qint64 pendingAfterMs = -1;
    qint64 finalAfterMs = -1;
    // The key was still pending when that state came, so the state is what cleared it.
    bool pendingAtState = false;
};

// Every command given at once and one wait for all: per command its first pending mark and the
// first final state after it that shows the value sent. A channel announces the final state
// before it lets go of the command's key: the key is still there then, and gone once the wait
// is over.
void observeAll(QVector<Command>& round)
{
    QElapsedTimer clock;
    QObject context;
    for (Command& command : round) {
        Command* c = &command;
        QObject::connect(c->channel, &QMutable::changed, &context, [c, &clock](bool final) {
            if (!final && c->pendingAfterMs < 0)
                c->pendingAfterMs = clock.elapsed();
        });
        QObject::connect(c->channel, &IStoredChannel::permanent, &context, [c, &clock](bool final, const QDateTime&) {
            if (final && c->pendingAfterMs >= 0 && c->finalAfterMs < 0 && c->channel->storedValue()->isValid()
                && number(c->channel) == c->value.toLongLong()) {
                c->finalAfterMs = clock.elapsed();
                c->pendingAtState = !c->channel->pendingKeys().isEmpty();
            }
        });
    }
    clock.start();
    for (Command& command : round)
        command.channel->setValue(command.value);
    const auto answered = [&round] {
        for (const Command& command : round)
            if (command.finalAfterMs < 0 || !command.channel->pendingKeys().isEmpty())
                return false;
        return true;
    };
    if (!QTest::qWaitFor(answered, 5000))
        qWarning("some of %d commands unanswered after 5 s", int(round.size()));
}

QString failure(const Command& command)
{
    if (command.pendingAfterMs < 0)
        return command.name + QStringLiteral(": never pending");
    if (command.finalAfterMs < 0)
        return command.name + QStringLiteral(": no state with the value sent");
    if (command.pendingAfterMs < kAckMs || command.pendingAfterMs > kAckMs + kConveyorMs + slackMs())
        return command.name + QStringLiteral(": acknowledged after %1 ms").arg(command.pendingAfterMs);
    if (command.finalAfterMs < kStateMs || command.finalAfterMs > kStateMs + kConveyorMs + slackMs())
        return command.name + QStringLiteral(": stated after %1 ms").arg(command.finalAfterMs);
    if (command.channel->storedValue()->isInconsistent())
        return command.name + QStringLiteral(": ends inconsistent");
    if (!command.pendingAtState)
        return command.name + QStringLiteral(": no longer pending when stated");
    if (!command.channel->pendingKeys().isEmpty() || command.channel->storedValue()->isActionPending())
        return command.name + QStringLiteral(": a key stays pending");
    return QString();
}

// Every pending mark and every final state of one channel, timed on the case's clock; a state
// notes whether a key was still pending as it came.
struct Trace
{
    struct State
    {
        qint64 ms;
        qlonglong value;
        bool keyPending;
    };
    IStoredChannelProp* channel = nullptr;
    QVector<qint64> pending;
    QVector<State> states;

    void watch(IStoredChannelProp* c, const QElapsedTimer& clock, QObject* context)
    {
        channel = c;
        QObject::connect(c, &QMutable::changed, context, [this, &clock](bool final) {
            if (!final)
                pending << clock.elapsed();
        });
        QObject::connect(c, &IStoredChannel::permanent, context, [this, &clock](bool final, const QDateTime&) {
            if (final && channel->storedValue()->isValid())
                states << State{clock.elapsed(), number(channel), !channel->pendingKeys().isEmpty()};
        });
    }
    QVector<qlonglong> values() const
    {
        QVector<qlonglong> out;
        for (const State& s : states)
            out << s.value;
        return out;
    }
    QVector<qlonglong> times() const
    {
        QVector<qlonglong> out;
        for (const State& s : states)
            out << s.ms;
        return out;
    }
};

// Due from `from` on, within one conveyor tick and the slack of a loaded machine.
bool within(qint64 ms, qint64 from)
{
    return ms >= from && ms <= from + kConveyorMs + slackMs();
}

// The report of a motor's `steps`-th step of `stepMs` each, due `from` on: a motor's timer may
// fire up to 5 % of its interval early at every step.
bool withinSteps(qint64 ms, qint64 from, int steps, qint64 stepMs)
{
    const qint64 due = from + steps * stepMs;
    return ms >= due - steps * stepMs / 20 && ms <= due + kConveyorMs + slackMs();
}

QString listed(const QVector<qlonglong>& values)
{
    QStringList out;
    for (qlonglong v : values)
        out << QString::number(v);
    return out.join(QLatin1Char(' '));
}

// The values from first to last by step, both included.
QVector<qlonglong> run(qlonglong first, qlonglong last, qlonglong step)
{
    QVector<qlonglong> out;
    for (qlonglong v = first; step > 0 ? v <= last : v >= last; v += step)
        out << v;
    return out;
}

// A chart page's view over the last four hours on a device's assistant, and the raw answers
// its reader receives, in device units.
struct ChartProbe
{
    QString name;
    BelvoTest::TestChartView view{4 * 3600, 700};
    E::ChartAssistant* assistant = nullptr;
    E::ChartDSrcWriter* writer = nullptr;
    QVector<QJsonObject> answers;
    qint64 firstAnswerMs = -1;
    // When this chart's request went: the charts open one after another, and on a loaded machine
    // under the sanitizers opening one takes long enough to eat the next one's window.
    qint64 askedAtMs = -1;

    bool open(QObject* device, QObject* page, QObject* context, const QElapsedTimer& clock)
    {
        auto* charts = qobject_cast<E::IChartAssistantMgr*>(device);
        assistant = charts ? charts->assistant(page) : nullptr;
        if (!assistant || !assistant->chartDS())
            return false;
        QObject::connect(assistant->chartDS()->jsonChartProxy(), &System::JsonChartProxy::updateHistory, context,
                         [this, &clock](const QJsonObject& data, const QDateTime&, const QUuid&) {
                             if (answers.isEmpty())
                                 firstAnswerMs = clock.elapsed();
                             answers << data;
                         });
        view.setWindow(QDateTime::currentDateTime().addSecs(-4 * 3600));
        writer = assistant->chartDS()->setChartView(&view);
        if (!writer)
            return false;
        assistant->chartDS()->initChart(writer);
        askedAtMs = clock.elapsed();
        assistant->start();
        return true;
    }
    void close()
    {
        if (!writer)
            return;
        assistant->chartDS()->exitChart(writer);
        assistant->chartDS()->unsetChartView(&view);
        assistant->stop();
        writer = nullptr;
    }
    ~ChartProbe() { close(); }
};

// Why an answer is not one of the series: every first, last, least and greatest value of a block
// and the tail's last value must be a point of it, and every average lie between the least and
// the greatest. Counts the blocks with data.
QString offSeries(const QJsonObject& answer, const QSet<int>& points, int& withData)
{
    const auto point = [&points](const QJsonValue& v) {
        return v.isUndefined() || points.contains(qRound(v.toDouble()));
    };
    for (const QJsonValue& entry : answer.value(QStringLiteral("timeBlocks")).toArray()) {
        const QJsonObject data = entry.toObject().value(QStringLiteral("data")).toObject();
        if (data.isEmpty())
            continue;
        ++withData;
        for (const char* field : {"frst", "last", "min", "max"}) {
            const QJsonValue v = data.value(QLatin1String(field));
            if (!point(v))
                return QStringLiteral("%1 %2 is no point of the series").arg(field).arg(v.toDouble());
        }
        if (data.contains(QStringLiteral("avg"))) {
            const double avg = data.value(QStringLiteral("avg")).toDouble();
            const double least = data.value(QStringLiteral("min")).toDouble();
            const double most = data.value(QStringLiteral("max")).toDouble();
            if (avg < least - 1e-6 || avg > most + 1e-6)
                return QStringLiteral("average %1 outside its block").arg(avg);
        }
    }
    const QJsonValue tail = answer.value(QStringLiteral("tailBlock")).toObject().value(QStringLiteral("last"));
    if (!point(tail))
        return QStringLiteral("tail %1 is no point of the series").arg(tail.toDouble());
    return QString();
}

QSet<int> pointsOf(const E::ChartResource* resource)
{
    QSet<int> out;
    for (const E::LbkPoint& p : resource->series())
        if (p.isValid())
            out.insert(int(p.value()));
    return out;
}

// One sensor's reading with the bounds of its walk: the temperatures 10 to 30 degrees, the
// humidity 30 to 70 %; the pressure drop may pass its bounds by up to one step less one.
struct Walker
{
    int id;
    IStoredChannelProp* reading;
    qlonglong least;
    qlonglong most;
    QVector<qlonglong> values;
};

// The key of fan 55's pressure alert on the events bar, and its message.
const QString kFanAlert = QStringLiteral("InflowDuctFan_NoPressureDrop");
const QString kFanAlertText = QStringLiteral("barEventsNoPressureDrop");

// The moving devices' case on one clock: what fan 55, air valve 42 and water valve 46 showed,
// when the timed commands went, and the chart views of fan 55, air valve 42 and sensor 48.
struct Driven
{
    QElapsedTimer clock;
    QObject context;
    QObject page;
    Trace fanOn, fanVelocity, fanAlert, motion, position, water;
    // The fan's velocity as each of its alert states came.
    QVector<qlonglong> velocityAtAlert;
    QString alertText;
    qint64 reversedAtMs = -1;
    qint64 fanOnAtMs = -1;
    ChartProbe charts[3];
};

} // namespace

class TestUiSessionVentilation : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;

    E::LbkEntities* twins()
    {
        auto* client = qobject_cast<S::PnxClient*>(session().session().client());
        return client ? dynamic_cast<E::LbkEntities*>(client->service()->registry()) : nullptr;
    }

    QObject* live(int id) { return session().entities()->getEnginery(id).data(); }

    // Fan 55 off, air valve 42 closing and water valve 46 to 1000 now; the valve opened again
    // after 0.6 s and the fan switched on after 4 s; the three chart views opened; the sensors'
    // readings recorded from now on.
    void startDriven(Driven& d, QVector<Walker>& walkers)
    {
        QObject* fan = live(kFans[0]);
        QObject* valve = live(kAirValves[0]);
        d.fanOn.watch(channel(fan, "on"), d.clock, &d.context);
        d.fanVelocity.watch(channel(fan, "velocityLevel"), d.clock, &d.context);
        d.fanAlert.watch(channel(fan, "noPressureDrop"), d.clock, &d.context);
        d.motion.watch(channel(valve, "motion"), d.clock, &d.context);
        d.position.watch(channel(valve, "positionLevel"), d.clock, &d.context);
        d.water.watch(channel(live(kWaterValves[0]), "positionLevel"), d.clock, &d.context);
        connect(d.fanAlert.channel, &IStoredChannel::permanent, &d.context, [&d](bool final, const QDateTime&) {
            if (final)
                d.velocityAtAlert << number(d.fanVelocity.channel);
        });
        for (Walker& w : walkers) {
            w.values = {number(w.reading)};
            connect(w.reading, &IStoredChannel::permanent, &d.context, [&w](bool final, const QDateTime&) {
                if (final && w.reading->storedValue()->isValid())
                    w.values << number(w.reading);
            });
        }
        d.clock.start();
        d.fanOn.channel->setValue(false);
        d.motion.channel->setValue(int(Rozodu::MotionFlapCommand::Close));
        d.water.channel->setValue(1000);
        // The valve is turned back at 600 ms, or once it has taken its first step if that is later:
        // on a loaded machine the second command may reach the twin before the run's first step,
        // while the valve still stands at its open end, where opening it is nothing to do and the
        // run goes on to the closed end.
        QTimer::singleShot(kReverseAtMs, Qt::PreciseTimer, &d.context, [&d] {
            const auto reverse = [&d] {
                d.reversedAtMs = d.clock.elapsed();
                d.motion.channel->setValue(int(Rozodu::MotionFlapCommand::Open));
            };
            if (!d.position.states.isEmpty())
                return reverse();
            auto* waiting = new QObject(&d.context);
            QObject::connect(d.position.channel, &IStoredChannel::permanent, waiting,
                             [&d, waiting, reverse](bool final, const QDateTime&) {
                                 if (!final || d.position.states.isEmpty() || waiting->property("done").toBool())
                                     return;
                                 waiting->setProperty("done", true);
                                 waiting->deleteLater();
                                 reverse();
                             });
        });
        // The fan goes on again at 4 s, or once its run down has ended if that is later: on a
        // loaded machine its ten steps may take longer, and its second run is to start from
        // standstill.
        QTimer::singleShot(kFanOnAtMs, Qt::PreciseTimer, &d.context, [&d] {
            const auto stopped = [&d] {
                return d.fanVelocity.states.size() >= 10 && number(d.fanVelocity.channel) == 0;
            };
            const auto switchOn = [&d] {
                d.fanOnAtMs = d.clock.elapsed();
                d.fanOn.channel->setValue(true);
            };
            if (stopped())
                return switchOn();
            auto* waiting = new QObject(&d.context);
            QObject::connect(d.fanVelocity.channel, &IStoredChannel::permanent, waiting,
                             [waiting, stopped, switchOn](bool final, const QDateTime&) {
                                 if (!final || !stopped() || waiting->property("done").toBool())
                                     return;
                                 waiting->setProperty("done", true);
                                 waiting->deleteLater();
                                 switchOn();
                             });
        });
        d.charts[0].name = QStringLiteral("fan 55 chart");
        d.charts[1].name = QStringLiteral("air valve 42 chart");
        d.charts[2].name = QStringLiteral("sensor 48 chart");
        QObject* charted[3] = {fan, valve, live(kSensors[0])};
        for (int i = 0; i < 3; ++i)
            QVERIFY2(d.charts[i].open(charted[i], &d.page, &d.context, d.clock), qPrintable(d.charts[i].name));
    }

    // Waits for the end of the fan's second run, which is the last thing to come, and checks
    // what every device showed on the way.
    void checkDriven(Driven& d, E::LbkEntities* registry, const QVector<Walker>& walkers)
    {
        const auto done = [&] {
            if (d.alertText.isEmpty())
                d.alertText = events.shown.value(kFanAlert);
            for (const ChartProbe& probe : d.charts)
                if (probe.answers.isEmpty())
                    return false;
            return d.fanOnAtMs >= 0 && d.fanVelocity.states.size() >= 20 && number(d.fanVelocity.channel) == 10000
                && d.fanAlert.states.size() >= 2 && d.motion.states.size() >= 3
                && number(d.motion.channel) == qlonglong(Rozodu::MotionFlapState::Stopped)
                && d.water.states.size() >= 10;
        };
        // The fan's second run ends 3.6 s after its second command, which a loaded machine may
        // send late. The wait ends as soon as all has come, so such a machine, whose chart answers
        // and last reports can trail by seconds, gets six more; the times are checked against
        // their own bounds below.
        const auto deadlineMs = [&] {
            return qMax<qint64>(kFanOnAtMs, d.fanOnAtMs) + 10 * kFanStepMs + kConveyorMs + slackMs() + 6000;
        };
        bool finished = false;
        while (!(finished = done()) && d.clock.elapsed() < deadlineMs())
            QTest::qWait(10);
        qInfo("moving devices: done after %lld ms", d.clock.elapsed());

        // Fan 55: off acknowledged and stated under its key, then down in steps of 1000 to
        // standstill; on again at 4 s (or at standstill) and up to full speed; the alert raised at 6000 and cleared
        // at 7000, its message shown between.
        qInfo("fan 55 on: pending after %s ms, stated after %s ms; velocity %s after %s ms",
              qPrintable(listed(d.fanOn.pending)), qPrintable(listed(d.fanOn.times())),
              qPrintable(listed(d.fanVelocity.values())), qPrintable(listed(d.fanVelocity.times())));
        int unanswered = 0;
        for (const ChartProbe& probe : d.charts)
            unanswered += probe.answers.isEmpty() ? 1 : 0;
        qInfo("charts unanswered %d; fan alert states %d, valve motions %d (last %lld), water steps %d", unanswered,
              int(d.fanAlert.states.size()), int(d.motion.states.size()), number(d.motion.channel),
              int(d.water.states.size()));
        QVERIFY2(finished, "the moving devices did not finish in time");
        QCOMPARE(d.fanOn.pending.size(), 2);
        QVERIFY2(within(d.fanOn.pending.at(0), kMotorAckMs), qPrintable(QString::number(d.fanOn.pending.at(0))));
        QVERIFY2(within(d.fanOn.pending.at(1), d.fanOnAtMs + kMotorAckMs),
                 qPrintable(QString::number(d.fanOn.pending.at(1))));
        QCOMPARE(d.fanOn.values(), (QVector<qlonglong>{0, 1}));
        QVERIFY(within(d.fanOn.states.at(0).ms, kFanStateMs) && d.fanOn.states.at(0).keyPending);
        QVERIFY(within(d.fanOn.states.at(1).ms, d.fanOnAtMs + kFanStateMs) && d.fanOn.states.at(1).keyPending);
        QVERIFY(d.fanOn.channel->pendingKeys().isEmpty());
        QCOMPARE(d.fanVelocity.values(), run(9000, 0, -1000) + run(1000, 10000, 1000));
        const QVector<Trace::State>& steps = d.fanVelocity.states;
        QVERIFY2(withinSteps(steps.at(0).ms, kMotorReportMs, 1, kFanStepMs),
                 qPrintable(QString::number(steps.at(0).ms)));
        QVERIFY2(withinSteps(steps.at(9).ms, kMotorReportMs, 10, kFanStepMs),
                 qPrintable(QString::number(steps.at(9).ms)));
        QVERIFY2(steps.at(9).ms <= d.fanOnAtMs, "the fan had not stopped when it was switched on");
        QVERIFY2(withinSteps(steps.at(19).ms, d.fanOnAtMs + kMotorReportMs, 10, kFanStepMs),
                 qPrintable(QString::number(steps.at(19).ms)));
        for (const Trace::State& step : steps)
            QVERIFY2(!step.keyPending, "a velocity report came while the fan's command was pending");
        QCOMPARE(d.fanAlert.values(), (QVector<qlonglong>{1, 0}));
        QCOMPARE(d.velocityAtAlert, (QVector<qlonglong>{6000, 7000}));
        QCOMPARE(d.alertText, kFanAlertText);
        QCOMPARE(events.added, QStringList{kFanAlert});
        QCOMPARE(events.deleted, QStringList{kFanAlert});
        QVERIFY(events.shown.isEmpty());

        // Air valve 42: closing under the first command's key with the position rising, opening
        // under the second's from where it stood, down to 0 and stopped.
        const QVector<qlonglong> travel = d.position.values();
        qInfo("air valve 42: motion %s, positions %s, reversed at %lld ms", qPrintable(listed(d.motion.values())),
              qPrintable(listed(travel)), d.reversedAtMs);
        QCOMPARE(d.motion.pending.size(), 2);
        QVERIFY(within(d.motion.pending.at(0), kMotorAckMs));
        QVERIFY(within(d.motion.pending.at(1), d.reversedAtMs + kMotorAckMs));
        using Flap = Rozodu::MotionFlapState;
        QCOMPARE(d.motion.values(),
                 (QVector<qlonglong>{qlonglong(Flap::Closing), qlonglong(Flap::Opening), qlonglong(Flap::Stopped)}));
        const QVector<Trace::State>& moves = d.motion.states;
        QVERIFY2(within(moves.at(0).ms, kMotorReportMs) && moves.at(0).keyPending,
                 qPrintable(QString::number(moves.at(0).ms)));
        QVERIFY2(within(moves.at(1).ms, d.reversedAtMs + kMotorReportMs) && moves.at(1).keyPending,
                 qPrintable(QString::number(moves.at(1).ms)));
        QVERIFY(!moves.at(2).keyPending && d.motion.channel->pendingKeys().isEmpty());
        const qlonglong peak = travel.isEmpty() ? 0 : *std::max_element(travel.cbegin(), travel.cend());
        QVERIFY2(peak >= 100 && peak <= 100 * ((d.reversedAtMs + kConveyorMs + slackMs()) / kValveStepMs + 1),
                 qPrintable(QString::number(peak)));
        QCOMPARE(travel, run(100, peak, 100) + run(peak - 100, 0, -100));
        const int turn = int(peak / 100);
        QVERIFY(d.position.states.at(turn - 1).ms <= moves.at(1).ms && moves.at(1).ms <= d.position.states.at(turn).ms);
        QVERIFY(d.position.states.last().ms <= moves.at(2).ms);

        // Water valve 46: acknowledged under its key, then the run to 1000 in steps of 100 under
        // the null key, so the key is still pending at the end.
        qInfo("water valve 46: pending after %s ms, positions %s after %s ms", qPrintable(listed(d.water.pending)),
              qPrintable(listed(d.water.values())), qPrintable(listed(d.water.times())));
        QCOMPARE(d.water.pending.size(), 1);
        QVERIFY(within(d.water.pending.at(0), kMotorAckMs));
        QCOMPARE(d.water.values(), run(100, 1000, 100));
        QVERIFY(withinSteps(d.water.states.last().ms, kMotorReportMs, 10, kValveStepMs));
        for (const Trace::State& step : d.water.states)
            QVERIFY(step.keyPending);
        QCOMPARE(d.water.channel->pendingKeys().size(), 1);
        QCOMPARE(number(d.water.channel), qlonglong(1000));

        // The charts: answered from the on/off, the flap and the temperature series, the
        // sensor's tail at its latest reading.
        const E::ChartResource* resources[3] = {
            dynamic_cast<E::DuctFanCouple*>(registry->getEnginery(kFans[0]).data())->resource(),
            dynamic_cast<E::AirValveCouple*>(registry->getEnginery(kAirValves[0]).data())->resource(),
            dynamic_cast<E::ThermoSensorCouple*>(registry->getEnginery(kSensors[0]).data())->resource()};
        for (int i = 0; i < 3; ++i) {
            const ChartProbe& probe = d.charts[i];
            QVERIFY2(resources[i], qPrintable(probe.name));
            const QSet<int> points = pointsOf(resources[i]);
            int withData = 0;
            for (const QJsonObject& answer : probe.answers) {
                const QString fault = offSeries(answer, points, withData);
                QVERIFY2(fault.isEmpty(), qPrintable(probe.name + QStringLiteral(": ") + fault));
            }
            qInfo("%s: %d answers, the first after %lld ms, %d blocks with data", qPrintable(probe.name),
                  int(probe.answers.size()), probe.firstAnswerMs - probe.askedAtMs, withData);
            QVERIFY2(withData > 0, qPrintable(probe.name));
            QVERIFY2(within(probe.firstAnswerMs, probe.askedAtMs + kFanStateMs), qPrintable(probe.name));
            QVERIFY2(!probe.writer->getBlocks()->timeBlocks.isEmpty(), qPrintable(probe.name));
        }
        // Both ends of the on/off and the flap series differ from the other's: each chart came
        // from its own.
        QCOMPARE(pointsOf(resources[0]), (QSet<int>{0, 100}));
        QVERIFY(pointsOf(resources[1]).contains(3815) && !pointsOf(resources[1]).contains(100));
        bool tailSeen = false;
        for (const QJsonObject& answer : d.charts[2].answers) {
            const QJsonObject tail = answer.value(QStringLiteral("tailBlock")).toObject();
            if (!tail.contains(QStringLiteral("last")))
                continue;
            tailSeen = true;
            const QString time = tail.value(QStringLiteral("time")).toString();
            const QDateTime at = QDateTime::fromString(time, Qt::ISODateWithMs);
            QVERIFY(at.isValid());
            qlonglong latest = -1;
            for (const E::LbkPoint& p : resources[2]->series())
                if (p.isValid() && p.timestamp() <= at)
                    latest = p.value();
            const qlonglong last = qRound(tail.value(QStringLiteral("last")).toDouble());
            qInfo("sensor 48 chart: tail %lld at %s", last, qPrintable(at.toString(Qt::ISODateWithMs)));
            QCOMPARE(last, latest);
            QVERIFY2(walkers.at(0).values.contains(last), qPrintable(listed(walkers.at(0).values)));
        }
        QVERIFY(tailSeen);
        for (ChartProbe& probe : d.charts)
            probe.close();

        // The sensors walked meanwhile, in steps of 50 within their bounds.
        for (const Walker& w : walkers) {
            qInfo("sensor %d: %s", w.id, qPrintable(listed(w.values)));
            QVERIFY2(w.values.size() > 2, qPrintable(QString::number(w.id)));
            for (int i = 0; i < w.values.size(); ++i) {
                const qlonglong v = w.values.at(i);
                QVERIFY2(v >= w.least && v <= w.most, qPrintable(QStringLiteral("sensor %1: %2").arg(w.id).arg(v)));
                if (i > 0)
                    QVERIFY2((v - w.values.at(i - 1)) % kWalkStep == 0 && v != w.values.at(i - 1),
                             qPrintable(QStringLiteral("sensor %1: %2").arg(w.id).arg(listed(w.values))));
            }
        }
    }

    // Two pauses and resumes, the second right after the first: every sensor's next reading is
    // a step of its walk from the one it showed before, never a new start nor a second walk.
    void pauseTwice(const QVector<Walker>& walkers)
    {
        QVector<qlonglong> before;
        for (const Walker& w : walkers)
            before << number(w.reading);
        QVector<qlonglong> after(walkers.size(), -1);
        QObject context;
        QElapsedTimer paused;
        paused.start();
        session().pause(true);
        for (int i = 0; i < walkers.size(); ++i)
            connect(walkers.at(i).reading, &IStoredChannel::permanent, &context,
                    [&after, &before, i, reading = walkers.at(i).reading](bool final, const QDateTime&) {
                        if (final && reading->storedValue()->isValid() && after.at(i) < 0
                            && number(reading) != before.at(i))
                            after[i] = number(reading);
                    });
        session().pause(false);
        QTRY_VERIFY(session().session().isReady());
        session().pause(true);
        session().pause(false);
        QTRY_VERIFY(session().session().isReady());
        const qint64 resumedMs = paused.elapsed();
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(after.cbegin(), after.cend(), [](qlonglong v) { return v >= 0; }),
                                 int(kConveyorMs + slackMs() + 2 * kWalkMs));
        const qint64 ticks = paused.elapsed() / kWalkMs + 1;
        qInfo("two pauses: resumed after %lld ms, every sensor read again after %lld ms", resumedMs, paused.elapsed());
        for (int i = 0; i < walkers.size(); ++i) {
            const Walker& w = walkers.at(i);
            qInfo("sensor %d: %lld before the pauses, %lld after them", w.id, before.at(i), after.at(i));
            QVERIFY2(after.at(i) >= w.least && after.at(i) <= w.most, qPrintable(QString::number(w.id)));
            const qlonglong moved = after.at(i) - before.at(i);
            QVERIFY2(moved % kWalkStep == 0 && std::abs(moved) <= ticks * kWalkStep,
                     qPrintable(QStringLiteral("sensor %1 jumped").arg(w.id)));
        }
    }

private slots:
    void initTestCase()
    {
        BelvoTest::LoadLag::start();
        m_options = UiSessionTest::registerDemoClasses();
    }

    void cleanupTestCase() { E::clearSimulatedRegistry(); }

    void cleanup()
    {
        reset();
        m_options->setUseJSONPacketsInDemo(true);
    }

    // With the demo on legacy variables the plant still speaks items: the start state and one
    // command, answered in the items' windows; the whole road runs once, on items.
    void plant_data()
    {
        QTest::addColumn<bool>("useJSONPackets");
        QTest::addColumn<bool>("wholeRoad");
        QTest::newRow("items") << true << true;
        QTest::newRow("legacy variables set") << false << false;
    }

    void plant()
    {
        QFETCH(bool, useJSONPackets);
        QFETCH(bool, wholeRoad);
        m_options->setUseJSONPacketsInDemo(useJSONPackets);
        BelvoTest::MessageCapture capture;
        startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
        QVERIFY(waitForProject(1001));
        E::ILocation* location = nullptr;
        for (E::ILocation* candidate : session().project()->userLocations())
            if (candidate->id() == kLocation)
                location = candidate;
        QVERIFY(location);
        E::LbkEntities* registry = twins();
        QVERIFY(registry);
        // The twins of the plant's devices and subsystem are there; the pipes have none.
        for (int id : {kUnit, kFilters[0], kFilters[1], kHumidifier, kElectricHeater, kWaterHeater, kWaterCooler,
                       kRecuperator})
            QVERIFY2(registry->getEnginery(id), qPrintable(QString::number(id)));
        QVERIFY(registry->getDuvovodaz(kAir));
        QVERIFY(!registry->getEnginery(53) && !registry->getEnginery(54));
        // The moving and measuring devices have their real twins, each of its own class.
        const auto twinOf = [registry](int id) { return registry->getEnginery(id).data(); };
        for (int id : kFans)
            QVERIFY2(dynamic_cast<E::DuctFanCouple*>(twinOf(id)), qPrintable(QString::number(id)));
        for (int id : kPumps)
            QVERIFY2(dynamic_cast<E::WaterPumpCouple*>(twinOf(id)), qPrintable(QString::number(id)));
        for (int id : kAirValves)
            QVERIFY2(dynamic_cast<E::AirValveCouple*>(twinOf(id)), qPrintable(QString::number(id)));
        for (int id : kWaterValves)
            QVERIFY2(dynamic_cast<E::WaterValveCouple*>(twinOf(id)), qPrintable(QString::number(id)));
        for (int id : {kSensors[0], kSensors[1]})
            QVERIFY2(dynamic_cast<E::ThermoSensorCouple*>(twinOf(id)), qPrintable(QString::number(id)));
        QVERIFY(dynamic_cast<E::DuctHumiditySensorCouple*>(twinOf(kSensors[2])));
        QVERIFY(dynamic_cast<E::AirPressureSensorCouple*>(twinOf(kSensors[3])));
        QVERIFY(dynamic_cast<E::CapillaryThermostatCouple*>(twinOf(kThermostat)));

        auto* unit = qobject_cast<E::VentilationUnitObject*>(live(kUnit));
        QVERIFY(unit);
        auto* recuperator = qobject_cast<E::RecuperatorObject*>(live(kRecuperator));
        QVERIFY(recuperator);
        auto* rotor = recuperator->findChild<E::RotorRecuperatorObject*>();
        QVERIFY(rotor);
        auto* air = qobject_cast<E::AirObject*>(session().entities()->getDuvovodaz(kAir).data());
        QVERIFY(air);
        QCOMPARE(air->ventilationUnits(), QList<QObject*>{unit});
        QObject* humidifier = live(kHumidifier);
        QObject* heater = live(kElectricHeater);
        // An embedded project keeps full rights.
        QCOMPARE(unit->absAccessRights(), Auth::AccessRights::Editor);
        for (int id : {kFans[0], kPumps[0], kAirValves[0], kWaterValves[0]}) {
            auto* device = qobject_cast<E::EngineryShell*>(live(id));
            QVERIFY2(device && device->absAccessRights() == Auth::AccessRights::Editor, qPrintable(QString::number(id)));
        }

        // The start state: every channel of the plant valid with the twins' start values, all
        // within one conveyor tick of the first of them.
        QVector<Expected> start{{"unit on", channel(unit, "on"), 0},
                                {"unit target", channel(unit, "targetTemperature"), 28315},
                                {"unit operation mode", channel(unit, "operationMode"), 0},
                                {"unit thermal mode", channel(unit, "thermalMode"), 0},
                                {"unit fan speed", channel(unit, "fanSpeed"), 0},
                                {"unit failure", channel(unit, "failure"), 0},
                                {"unit status", channel(unit, "status"), 0},
                                {"unit scheduled", channel(unit, "scheduled"), 0},
                                {"unit remote", channel(unit, "remote"), 0},
                                {"unit no input voltage", channel(unit, "noInputVoltage"), 0},
                                {"filter 44 dirty", channel(live(kFilters[0]), "dirty"), 0},
                                {"filter 45 dirty", channel(live(kFilters[1]), "dirty"), 0},
                                {"humidifier on", channel(humidifier, "on"), 0},
                                {"recuperator freezing threat", channel(recuperator, "freezingThreat"), 0},
                                {"rotor on", channel(rotor, "on"), 1},
                                {"rotor recuperation level", channel(rotor, "recuperationLevel"), 9100},
                                {"heater on", channel(heater, "on"), 0},
                                {"heater power level", channel(heater, "powerLevel"), 0},
                                {"water heater status", channel(live(kWaterHeater), "status"), 0},
                                {"water cooler status", channel(live(kWaterCooler), "status"), 0}};
        // The fans run at full speed without alerts, the pumps are off, the valves rest open, no
        // sensor has failed and the thermostat has not triggered.
        for (int id : kFans) {
            const QString fan = QStringLiteral("fan %1 ").arg(id);
            QObject* f = live(id);
            start << Expected{fan + "on", channel(f, "on"), 1}
                  << Expected{fan + "running time", channel(f, "runningTime"), 0}
                  << Expected{fan + "frequency", channel(f, "converterFrequency"), 5004}
                  << Expected{fan + "amperage", channel(f, "converterAmperage"), 523}
                  << Expected{fan + "velocity", channel(f, "velocityLevel"), 10000}
                  << Expected{fan + "overheat", channel(f, "overheat"), 0}
                  << Expected{fan + "no pressure drop", channel(f, "noPressureDrop"), 0};
        }
        for (int id : kPumps) {
            const QString pump = QStringLiteral("pump %1 ").arg(id);
            start << Expected{pump + "on", channel(live(id), "on"), 0}
                  << Expected{pump + "running time", channel(live(id), "runningTime"), 0}
                  << Expected{pump + "overheat", channel(live(id), "overheat"), 0};
        }
        for (int id : kAirValves)
            start << Expected{QStringLiteral("air valve %1 motion").arg(id), channel(live(id), "motion"),
                              qlonglong(Rozodu::MotionFlapState::Stopped)}
                  << Expected{QStringLiteral("air valve %1 position").arg(id), channel(live(id), "positionLevel"), 0};
        for (int id : kWaterValves)
            start << Expected{QStringLiteral("water valve %1 position").arg(id), channel(live(id), "positionLevel"), 0};
        for (int id : kSensors)
            start << Expected{QStringLiteral("sensor %1 failure").arg(id), channel(live(id), "failure"), 0};
        start << Expected{"thermostat triggered", channel(live(kThermostat), "triggeried"), 0};
        for (const Expected& e : start)
            QVERIFY2(e.channel, qPrintable(e.name));
        // The sensors' readings come from their walks, the first at once and then one a second.
        QVector<Walker> walkers{{kSensors[0], channel(live(kSensors[0]), "temperature"), 28315, 30315, {}},
                                {kSensors[1], channel(live(kSensors[1]), "temperature"), 28315, 30315, {}},
                                {kSensors[2], channel(live(kSensors[2]), "humidity"), 3000, 7000, {}},
                                {kSensors[3], channel(live(kSensors[3]), "pressureDrop"), 2000 - kWalkStep + 1,
                                 2700 + kWalkStep - 1, {}}};
        for (const Walker& w : walkers)
            QVERIFY2(w.reading, qPrintable(QString::number(w.id)));
        const auto allValid = [&start] {
            for (const Expected& e : start)
                if (!e.channel->storedValue()->isValid())
                    return false;
            return true;
        };
        const auto allRead = [&walkers] {
            for (const Walker& w : walkers)
                if (!w.reading->storedValue()->isValid())
                    return false;
            return true;
        };
        QElapsedTimer clock;
        clock.start();
        location->attach();
        qint64 firstValidMs = -1;
        qint64 allValidMs = -1;
        qint64 allReadMs = -1;
        const bool started = QTest::qWaitFor(
            [&] {
                if (firstValidMs < 0) {
                    for (const Expected& e : start)
                        if (e.channel->storedValue()->isValid())
                            firstValidMs = clock.elapsed();
                    for (const Walker& w : walkers)
                        if (w.reading->storedValue()->isValid())
                            firstValidMs = clock.elapsed();
                }
                if (allValidMs < 0 && allValid())
                    allValidMs = clock.elapsed();
                if (allReadMs < 0 && allRead())
                    allReadMs = clock.elapsed();
                return allValidMs >= 0 && allReadMs >= 0;
            },
            10000);
        qInfo("start state: first channel valid after %lld ms, all after %lld ms, the readings after %lld ms",
              firstValidMs, allValidMs, allReadMs);
        for (const Expected& e : start)
            QVERIFY2(e.channel->storedValue()->isValid(), qPrintable(e.name));
        for (const Walker& w : walkers)
            QVERIFY2(w.reading->storedValue()->isValid(), qPrintable(QStringLiteral("sensor %1 reading").arg(w.id)));
        QVERIFY(started);
        QVERIFY2(allValidMs - firstValidMs <= kConveyorMs + slackMs(),
                 qPrintable(QStringLiteral("%1 ms between the first and the last").arg(allValidMs - firstValidMs)));
        QVERIFY2(allReadMs - firstValidMs <= kConveyorMs + slackMs() + kWalkMs,
                 qPrintable(QStringLiteral("the readings %1 ms after the first channel").arg(allReadMs - firstValidMs)));
        for (const Expected& e : start)
            QVERIFY2(number(e.channel) == e.value, qPrintable(QStringLiteral("%1: %2").arg(e.name).arg(number(e.channel))));
        for (const Walker& w : walkers)
            QVERIFY2(number(w.reading) >= w.least && number(w.reading) <= w.most,
                     qPrintable(QStringLiteral("sensor %1 starts at %2").arg(w.id).arg(number(w.reading))));
        // Clean filters raise nothing on the events bar.
        QVERIFY2(events.added.isEmpty(), qPrintable(events.added.join(", ")));

        QVector<Command> round;
        if (wholeRoad) {
            round = {{"unit target", channel(unit, "targetTemperature"), 29415},
                     {"unit operation mode", channel(unit, "operationMode"), 1},
                     {"unit fan speed", channel(unit, "fanSpeed"), 2},
                     {"unit scheduled", channel(unit, "scheduled"), true},
                     {"unit remote", channel(unit, "remote"), true},
                     {"unit failure", channel(unit, "failure"), false},
                     {"humidifier on", channel(humidifier, "on"), true},
                     {"heater on", channel(heater, "on"), true},
                     {"heater power level", channel(heater, "powerLevel"), 5000}};
        } else {
            round = {{"unit target", channel(unit, "targetTemperature"), 29415}};
        }
        // The moving devices' commands start with the round, so that their runs share its wait.
        std::unique_ptr<Driven> driven;
        if (wholeRoad) {
            round << Command{"pump 62 on", channel(live(kPumps[0]), "on"), true};
            driven = std::make_unique<Driven>();
            startDriven(*driven, walkers);
            if (QTest::currentTestFailed())
                return;
        }
        observeAll(round);
        QMap<QString, QPair<qint64, qint64>> windows;
        const auto add = [&windows](const QString& kind, qint64 ms) {
            auto it = windows.find(kind);
            if (it == windows.end())
                windows.insert(kind, qMakePair(ms, ms));
            else
                *it = qMakePair(qMin(it->first, ms), qMax(it->second, ms));
        };
        for (const Command& command : round) {
            qInfo("%s: pending after %lld ms, stated after %lld ms", qPrintable(command.name), command.pendingAfterMs,
                  command.finalAfterMs);
            const QString fault = failure(command);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            add(QStringLiteral("ack"), command.pendingAfterMs);
            add(QStringLiteral("state"), command.finalAfterMs);
        }
        for (auto it = windows.cbegin(); it != windows.cend(); ++it)
            qInfo("%s, %s: %lld-%lld ms", useJSONPackets ? "items" : "legacy set", qPrintable(it.key()), it->first,
                  it->second);
        // The unit's enumerations show the names sent.
        if (wholeRoad) {
            QCOMPARE(int(unit->operationMode()->stored().value()), int(Rozodu::OperationMode::Winter));
            QCOMPARE(int(unit->fanSpeed()->stored().value()), int(Rozodu::FanSpeed::High));
        }
        // What the unit only reports stays as it started.
        for (const char* name : {"thermalMode", "status", "noInputVoltage"}) {
            IStoredChannelProp* c = channel(unit, name);
            QVERIFY2(c->storedValue()->isValid() && number(c) == 0, name);
        }
        // The pump's state changed nothing else of it.
        if (wholeRoad)
            for (const char* name : {"runningTime", "overheat"})
                QVERIFY2(number(channel(live(kPumps[0]), name)) == 0, name);
        if (wholeRoad) {
            checkDriven(*driven, registry, walkers);
            if (QTest::currentTestFailed())
                return;
            driven.reset();
            pauseTwice(walkers);
            if (QTest::currentTestFailed())
                return;
        } else {
            QVERIFY(events.added.isEmpty());
        }
        // Valve and on/off twins have no walk to start.
        QCOMPARE(capture.count(QtCriticalMsg, QStringLiteral("autofilling disabled")), 0);
    }
};

BELVO_TEST_MAIN(TestUiSessionVentilation)
#include "tst_uisessionventilation.moc"
