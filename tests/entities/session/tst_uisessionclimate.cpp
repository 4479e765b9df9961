// The first demo project's room climate end to end in both protocols of demo mode: the live
// thermoregulators, fan, heated floor, temperature sensors and climate subsystem of room 101
// through the UI session and the in-process gateway with its conveyors, answered by the real
// climate twins; their charts, the wandering temperatures and a pause of the session.
#include <QElapsedTimer>
#include <QMap>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>

#include "DemoClasses.h"
#include "SessionDoubles.h"
#include "app/settings/CoreOptions.h"
#include "entities/climate/live/ClimateObject.h"
#include "entities/climate/live/FanObject.h"
#include "entities/climate/live/HeatedFloorObject.h"
#include "entities/climate/live/ThermoregulatorObject.h"
#include "entities/climate/live/TmpSensorObject.h"
#include "entities/climate/simulated/ClimateCouple.h"
#include "entities/climate/simulated/FanCouple.h"
#include "entities/climate/simulated/HeatedFloorCouple.h"
#include "entities/climate/simulated/ThermoregulatorCouple.h"
#include "entities/climate/simulated/TmpSensorCouple.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/registration/EntityRegistration.h"
#include "app/ChartProxies.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/ChartDSrcReader.h"
#include "history/demo/ChartResource.h"
#include "history/demo/SubgLbkResource.h"
#include "model/chart/ChartRequest.h"
#include "support/LoadLag.h"
#include "support/TestMain.h"
#include "sync/gateway/PnxClient.h"
#include "sync/gateway/QPnxService.h"

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;
namespace S = Vesk::Orvel::Synchronizer;

namespace {

// Room 101 at location 3: two thermoregulators (22 with fan speeds and louvers), a fan, a heated
// floor, two temperature sensors and their climate subsystem.
const int kThermoregulators[] = {21, 22};
constexpr int kFan = 23;
constexpr int kHeatedFloor = 24;
const int kSensors[] = {25, 26};
constexpr int kSubsystem = 103;
constexpr int kLocation = 3;
// The gateway releases what is due every 100 ms; a loaded machine under the sanitizers adds the
// rest, once for every window.
constexpr qint64 kConveyorMs = 100;
constexpr qint64 kSlackBaseMs = 500;
// The slack past a due time and the conveyor: the fixed allowance for the work between, stretched
// as far as a loaded machine stretches work.
qint64 slackMs()
{
    return BelvoTest::LoadLag::slackMs(kSlackBaseMs);
}
// The sensors report once a second in half-degree steps.
constexpr int kStep = 50;
constexpr int kWalkWindowMs = 2500;

// When an answer is due, counted from the command: the acknowledgement (-1: none is shown) and
// the state. An item is acknowledged after 10 ms and stated 40 ms on; a legacy answer carries
// only the conveyor's delay.
struct Window
{
    qint64 ackFrom;
    qint64 stateFrom;
};
constexpr Window kItemWindow{10, 40}, kLegacyWindow{-1, 0};

// One command of a round: the channel that shows its answer, how it is given, when it counts as
// answered, and whether the channel shows the members disagreeing on the way (a group whose
// members are switched one after the other).
struct Step
{
    QString kind;
    QString name;
    IStoredChannel* channel;
    std::function<void()> command;
    std::function<bool()> done;
    bool disagreeOnTheWay = false;
};

struct Observed
{
    qint64 pendingAfterMs = -1;
    qint64 finalAfterMs = -1;
    bool sawInconsistent = false;
};

QString failure(const Step& step, const Observed& seen, const Window& window)
{
    if (seen.finalAfterMs < 0)
        return step.name + QStringLiteral(": no answer");
    if (seen.finalAfterMs < window.stateFrom || seen.finalAfterMs > window.stateFrom + kConveyorMs + slackMs())
        return step.name + QStringLiteral(": answered after %1 ms").arg(seen.finalAfterMs);
    if (window.ackFrom >= 0
        && (seen.pendingAfterMs < window.ackFrom || seen.pendingAfterMs > window.ackFrom + kConveyorMs + slackMs()))
        return step.name + QStringLiteral(": acknowledged after %1 ms").arg(seen.pendingAfterMs);
    if (!step.channel->storedValue()->isValid())
        return step.name + QStringLiteral(": not valid");
    if (step.channel->storedValue()->isInconsistent())
        return step.name + QStringLiteral(": ends inconsistent");
    if (!step.channel->pendingKeys().isEmpty())
        return step.name + QStringLiteral(": a key stays pending");
    if (step.disagreeOnTheWay && !seen.sawInconsistent)
        return step.name + QStringLiteral(": never showed the members disagreeing");
    return QString();
}

// Every command of a round given at once, each on a channel of its own, and one wait for all:
// per command its first pending mark, the final state that makes done() hold, and whether an
// inconsistent state came before; a time-out shows as a final time of -1.
QVector<Observed> observeAll(const QVector<Step>& round)
{
    QVector<Observed> seen(round.size());
    QElapsedTimer clock;
    QObject context;
    for (int i = 0; i < round.size(); ++i) {
        const Step* step = &round.at(i);
        QObject::connect(step->channel, &QMutable::changed, &context, [&seen, &clock, i](bool final) {
            if (!final && seen[i].pendingAfterMs < 0)
                seen[i].pendingAfterMs = clock.elapsed();
        });
        QObject::connect(step->channel, &IStoredChannel::permanent, &context,
                         [&seen, &clock, i, step](bool final, const QDateTime&) {
                             if (!final || seen[i].finalAfterMs >= 0)
                                 return;
                             if (step->channel->storedValue()->isInconsistent())
                                 seen[i].sawInconsistent = true;
                             else if (step->done())
                                 seen[i].finalAfterMs = clock.elapsed();
                         });
    }
    clock.start();
    for (const Step& step : round)
        step.command();
    const auto answered = [&] {
        for (int i = 0; i < round.size(); ++i)
            if (seen.at(i).finalAfterMs < 0 || !round.at(i).channel->pendingKeys().isEmpty())
                return false;
        return true;
    };
    if (!QTest::qWaitFor(answered, 5000))
        qWarning("some of %d commands unanswered after 5 s", int(round.size()));
    return seen;
}

// The shortest and longest time per kind of answer in one run, for the record.
class Windows
{
public:
    void add(const QString& kind, qint64 ms)
    {
        if (ms < 0)
            return;
        auto it = m_spans.find(kind);
        if (it == m_spans.end())
            m_spans.insert(kind, qMakePair(ms, ms));
        else
            *it = qMakePair(qMin(it->first, ms), qMax(it->second, ms));
    }
    void print(bool items) const
    {
        for (auto it = m_spans.begin(); it != m_spans.end(); ++it)
            qInfo("%s, %s: %lld-%lld ms", items ? "items" : "legacy", qPrintable(it.key()), it->first, it->second);
    }

private:
    QMap<QString, QPair<qint64, qint64>> m_spans;
};

// The first of the candidates that differs from every value given.
template<typename T>
T otherThan(std::initializer_list<T> candidates, std::initializer_list<T> held)
{
    for (T candidate : candidates)
        if (std::find(held.begin(), held.end(), candidate) == held.end())
            return candidate;
    return *candidates.begin();
}

// A command that sets the unit to wanted, answered once the unit shows it, consistent.
template<typename Unit, typename T>
Step setTo(const QString& kind, const QString& name, Unit* unit, T wanted, bool disagreeOnTheWay = false)
{
    QVariant input;
    if constexpr (std::is_enum_v<T>)
        input = QVariant(int(wanted));
    else if constexpr (std::is_same_v<T, bool>)
        input = QVariant(wanted);
    else
        input = QVariant(int(wanted));
    return {kind, name, unit, [unit, input] { unit->setValue(input); },
            [unit, wanted] {
                return unit->stored().isValid() && !unit->storedValue()->isInconsistent()
                    && unit->stored().value() == wanted;
            },
            disagreeOnTheWay};
}

// A channel's value as a variant, for the comparison across a pause.
template<typename Unit>
std::function<QVariant()> valueOf(Unit* unit)
{
    return [unit] {
        const auto value = unit->stored().value();
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, bool>)
            return QVariant(value);
        else
            return QVariant(qlonglong(value));
    };
}

// Hundredths of a kelvin on the sensors' walk: from 10 to 30 degrees Celsius in half degrees.
bool onTheWalk(unsigned short value)
{
    return value >= 28315 && value <= 30315 && (value - 28315) % kStep == 0;
}

} // namespace

class TestUiSessionClimate : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;

    E::LbkEntities* twins()
    {
        auto* client = qobject_cast<S::PnxClient*>(session().session().client());
        return client ? dynamic_cast<E::LbkEntities*>(client->service()->registry()) : nullptr;
    }

    // The live room, each null when it is missing.
    struct Room
    {
        E::ThermoregulatorObject* trs[2] = {nullptr, nullptr};
        E::FanObject* fan = nullptr;
        E::HeatedFloorObject* floor = nullptr;
        E::TmpSensorObject* sensors[2] = {nullptr, nullptr};
        E::ClimateObject* climate = nullptr;

        bool complete() const { return trs[0] && trs[1] && fan && floor && sensors[0] && sensors[1] && climate; }
    };

    Room liveRoom()
    {
        Room room;
        const E::OVLEntities& live = *session().entities();
        for (int i = 0; i < 2; ++i) {
            room.trs[i] = qobject_cast<E::ThermoregulatorObject*>(live.getEnginery(kThermoregulators[i]).data());
            room.sensors[i] = qobject_cast<E::TmpSensorObject*>(live.getEnginery(kSensors[i]).data());
        }
        room.fan = qobject_cast<E::FanObject*>(live.getEnginery(kFan).data());
        room.floor = qobject_cast<E::HeatedFloorObject*>(live.getEnginery(kHeatedFloor).data());
        room.climate = qobject_cast<E::ClimateObject*>(live.getDuvovodaz(kSubsystem).data());
        return room;
    }

    // Each device of the room switched away from where it is and back, its settings changed in
    // between.
    static QVector<QVector<Step>> rounds(const Room& room)
    {
        using P = Zir::Preset;
        using M = Zir::Mode;
        using F = Zir::FanSpeedMode;
        using L = Zir::LouverMode;
        QVector<QVector<Step>> list;
        const auto device = [](const char* what, int id) { return QStringLiteral("%1 %2").arg(what).arg(id); };
        // Each device's state after the first round, so that the last one brings it back.
        const bool trsOn[2] = {!room.trs[0]->on()->stored().value(), !room.trs[1]->on()->stored().value()};
        const bool fanOn = !room.fan->on()->stored().value();
        const bool floorOn = !room.floor->on()->stored().value();
        for (int pass = 0; pass < 2; ++pass) {
            const auto switched = [pass](const char* what, bool first) {
                return QStringLiteral("%1 %2").arg(what, (pass == 0) == first ? "on" : "off");
            };
            QVector<Step> round;
            for (int i = 0; i < 2; ++i)
                round << setTo("device",
                               device(qPrintable(switched("thermoregulator", trsOn[i])), kThermoregulators[i]),
                               room.trs[i]->on(), pass == 0 ? trsOn[i] : !trsOn[i]);
            round << setTo("device", device(qPrintable(switched("fan", fanOn)), kFan), room.fan->on(),
                           pass == 0 ? fanOn : !fanOn);
            round << setTo("device", device(qPrintable(switched("heated floor", floorOn)), kHeatedFloor),
                           room.floor->on(), pass == 0 ? floorOn : !floorOn);
            list << round;
            if (pass == 1)
                break;
            QVector<Step> settings;
            for (int i = 0; i < 2; ++i) {
                E::ThermoregulatorObject* t = room.trs[i];
                const int id = kThermoregulators[i];
                const unsigned short target = t->targetTemp()->stored().value();
                const unsigned short first = i == 0 ? 29315 : 29415;
                settings << setTo("device", device("target", id), t->targetTemp(),
                                  otherThan<unsigned short>({first, 29365}, {target}));
                const P::Enum preset = t->preset()->stored().value();
                settings << setTo("device", device("preset", id), t->preset(),
                                  i == 0 ? otherThan({P::Night, P::Day}, {preset})
                                         : otherThan({P::Standby, P::Comfort}, {preset}));
                const M::Enum mode = t->mode()->stored().value();
                settings << setTo("device", device("mode", id), t->mode(),
                                  otherThan({i == 0 ? M::Heating : M::Cooling, M::Auto}, {mode}));
            }
            E::ThermoregulatorObject* t = room.trs[1];
            settings << setTo("device", device("fan speed", kThermoregulators[1]), t->fsMode(),
                              otherThan({F::Low, F::Medium}, {t->fsMode()->stored().value()}));
            settings << setTo("device", device("louver mode", kThermoregulators[1]), t->lvMode(),
                              otherThan({L::Horizontal, L::Vertical}, {t->lvMode()->stored().value()}));
            list << settings;
        }
        return list;
    }

    // The subsystem's three groups switched on and off (from all off, so that each command has
    // something to do), then a group target and preset that the second member does not hold.
    static QVector<QVector<Step>> groupRounds(const Room& room)
    {
        E::ClimateObject* c = room.climate;
        QVector<QVector<Step>> list;
        for (bool on : {true, false})
            list << QVector<Step>{
                setTo("group", on ? QStringLiteral("thermoregulators on") : QStringLiteral("thermoregulators off"),
                      c->trsOn(), on, true),
                setTo("group", on ? QStringLiteral("heated floors on") : QStringLiteral("heated floors off"),
                      c->hfsOn(), on),
                setTo("group", on ? QStringLiteral("fans on") : QStringLiteral("fans off"), c->fansOn(), on)};
        // The first member takes the value while the second still holds its own.
        const unsigned short target = otherThan<unsigned short>(
            {29515, 29615, 29715},
            {c->targetTemp()->stored().value(), room.trs[0]->targetTemp()->stored().value(),
             room.trs[1]->targetTemp()->stored().value()});
        const Zir::Preset::Enum preset =
            otherThan({Zir::Preset::Comfort, Zir::Preset::Standby},
                      {c->preset()->stored().value(), room.trs[1]->preset()->stored().value()});
        list << QVector<Step>{setTo("group", QStringLiteral("group target"), c->targetTemp(), target, true),
                              setTo("group", QStringLiteral("group preset"), c->preset(), preset, true)};
        return list;
    }

    // A temperature chart of the last day as a chart page asks for it, through the assistant of
    // the entity; the request as it left, the answer appended to answers.
    static Zir::ChartRequest sendChart(E::ChartAssistant* assistant, QObject* context, QVector<QJsonObject>& answers,
                                       qint64& answeredAfterMs, const QElapsedTimer& clock)
    {
        QObject::connect(assistant->chartDS()->jsonChartProxy(), &System::JsonChartProxy::updateHistory, context,
                         [&answers, &answeredAfterMs, &clock](const QJsonObject& data, const QDateTime&, const QUuid&) {
                             if (answers.isEmpty())
                                 answeredAfterMs = clock.elapsed();
                             answers << data;
                         });
        const QDateTime end = QDateTime::currentDateTime();
        Zir::ChartRequest request;
        request.fill(QJsonObject{{"algorithm", "candles"},
                                 {"startTime", end.addDays(-1).toString(Qt::ISODateWithMs)},
                                 {"endTime", end.toString(Qt::ISODateWithMs)},
                                 {"count", 24},
                                 {"isOpen", false}});
        assistant->send(request);
        return request;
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

    void room_data()
    {
        QTest::addColumn<bool>("items");
        QTest::newRow("items") << true;
        QTest::newRow("legacy variables") << false;
    }

    void room()
    {
        QFETCH(bool, items);
        m_options->setUseJSONPacketsInDemo(items);
        startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
        QVERIFY(waitForProject(1001));
        E::ILocation* location = nullptr;
        for (E::ILocation* candidate : session().project()->userLocations())
            if (candidate->id() == kLocation)
                location = candidate;
        QVERIFY(location);
        location->attach();
        E::LbkEntities* registry = twins();
        QVERIFY(registry);

        // The real twins answer, each of its own class.
        for (int id : kThermoregulators)
            QVERIFY(qobject_cast<E::ThermoregulatorCouple*>(registry->getEnginery(id).data()));
        QVERIFY(dynamic_cast<E::FanCouple*>(registry->getEnginery(kFan).data()));
        QVERIFY(dynamic_cast<E::HeatedFloorCouple*>(registry->getEnginery(kHeatedFloor).data()));
        E::TmpSensorCouple* sensorTwins[2] = {nullptr, nullptr};
        for (int i = 0; i < 2; ++i) {
            sensorTwins[i] = dynamic_cast<E::TmpSensorCouple*>(registry->getEnginery(kSensors[i]).data());
            QVERIFY(sensorTwins[i]);
        }
        auto* climateTwin = qobject_cast<E::ClimateCouple*>(registry->getDuvovodaz(kSubsystem).data());
        QVERIFY(climateTwin);

        const Room room = liveRoom();
        QVERIFY(room.complete());
        // An embedded project keeps full rights.
        for (E::EngineryShell* device : std::initializer_list<E::EngineryShell*>{
                 room.trs[0], room.trs[1], room.fan, room.floor, room.sensors[0], room.sensors[1]})
            QCOMPARE(device->absAccessRights(), Auth::AccessRights::Editor);
        QCOMPARE(room.climate->accessRights(), Auth::AccessRights::Editor);

        // Every channel the room subscribes starts valid from the twins' start state.
        const QVector<IStoredChannel*> started = {
            room.trs[0]->on(), room.trs[0]->targetTemp(), room.trs[0]->preset(), room.trs[0]->mode(),
            room.trs[1]->on(), room.trs[1]->targetTemp(), room.trs[1]->preset(), room.trs[1]->mode(),
            room.trs[1]->fsMode(), room.trs[1]->lvMode(), room.fan->on(), room.floor->on(),
            room.sensors[0]->temperature(), room.sensors[1]->temperature(), room.climate->trsOn(),
            room.climate->hfsOn(), room.climate->fansOn(), room.climate->targetTemp(), room.climate->preset(),
            room.climate->mode(), room.climate->fsMode(), room.climate->lvMode(), room.climate->temperature()};
        for (int i = 0; i < started.size(); ++i)
            QTRY_VERIFY2(started.at(i)->storedValue()->isValid(), qPrintable(QStringLiteral("channel %1").arg(i)));

        // The temperatures over the rounds and the wait after them: each sensor's values, and
        // the subsystem's average of the sensors' last values every time it reports.
        QElapsedTimer walkClock;
        walkClock.start();
        QVector<unsigned short> walked[2];
        QVector<bool> averaged;
        auto walkContext = std::make_unique<QObject>();
        for (int i = 0; i < 2; ++i) {
            auto* channel = room.sensors[i]->temperature();
            walked[i] << channel->stored().value();
            connect(channel, &IStoredChannel::permanent, walkContext.get(),
                    [&walked, i, channel](bool final, const QDateTime&) {
                        if (final && channel->stored().isValid())
                            walked[i] << channel->stored().value();
                    });
        }
        connect(room.climate->temperature(), &IStoredChannel::permanent, walkContext.get(),
                [&, channel = room.climate->temperature()](bool final, const QDateTime&) {
                    if (!final || !channel->stored().isValid())
                        return;
                    const int sum = int(room.sensors[0]->temperature()->stored().value())
                        + int(room.sensors[1]->temperature()->stored().value());
                    averaged << (2 * int(channel->stored().value()) == sum);
                });

        Windows windows;
        const Window window = items ? kItemWindow : kLegacyWindow;
        // The twins start off, so the devices' rounds switch them on, change their settings and
        // switch them off again.
        for (auto* on : {room.trs[0]->on(), room.trs[1]->on(), room.fan->on(), room.floor->on()})
            QVERIFY(!on->stored().value());
        const QVector<QVector<Step>> deviceRounds = rounds(room);
        for (int n = 0; n < deviceRounds.size(); ++n) {
            const QVector<Step>& round = deviceRounds.at(n);
            const QVector<Observed> seen = observeAll(round);
            for (int i = 0; i < round.size(); ++i) {
                qInfo("%s: pending after %lld ms, final after %lld ms", qPrintable(round.at(i).name),
                      seen.at(i).pendingAfterMs, seen.at(i).finalAfterMs);
                const QString fault = failure(round.at(i), seen.at(i), window);
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
                if (window.ackFrom >= 0)
                    windows.add(round.at(i).kind + QStringLiteral(" ack"), seen.at(i).pendingAfterMs);
                windows.add(round.at(i).kind + QStringLiteral(" state"), seen.at(i).finalAfterMs);
            }
            // Devices switched alone move their groups' on states: all on after the first round,
            // all off after the last.
            if (n == 1)
                continue;
            for (auto* flag : {room.climate->trsOn(), room.climate->hfsOn(), room.climate->fansOn()})
                QTRY_VERIFY(flag->stored().value() == (n == 0) && !flag->storedValue()->isInconsistent());
        }
        // The devices' own commands left the group's dimension values where they started.
        QCOMPARE(room.climate->targetTemp()->stored().value(), static_cast<unsigned short>(29815));
        QCOMPARE(room.climate->preset()->stored().value(), Zir::Preset::Auto);

        const QVector<QVector<Step>> groups = groupRounds(room);
        const unsigned short groupTarget = room.climate->targetTemp()->stored().value();
        for (const QVector<Step>& round : groups) {
            const QVector<Observed> seen = observeAll(round);
            for (int i = 0; i < round.size(); ++i) {
                qInfo("%s: pending after %lld ms, final after %lld ms%s", qPrintable(round.at(i).name),
                      seen.at(i).pendingAfterMs, seen.at(i).finalAfterMs,
                      seen.at(i).sawInconsistent ? ", inconsistent on the way" : "");
                const QString fault = failure(round.at(i), seen.at(i), window);
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
                if (window.ackFrom >= 0)
                    windows.add(round.at(i).kind + QStringLiteral(" ack"), seen.at(i).pendingAfterMs);
                windows.add(round.at(i).kind + QStringLiteral(" state"), seen.at(i).finalAfterMs);
            }
        }
        // The members hold what the group pushed, and went along with the group's switches.
        QVERIFY(room.climate->targetTemp()->stored().value() != groupTarget);
        for (E::ThermoregulatorObject* t : room.trs) {
            QTRY_COMPARE(t->targetTemp()->stored().value(), room.climate->targetTemp()->stored().value());
            QTRY_COMPARE(t->preset()->stored().value(), room.climate->preset()->stored().value());
            QVERIFY(!t->on()->stored().value());
        }
        QVERIFY(!room.fan->on()->stored().value() && !room.floor->on()->stored().value());

        // One chart from a sensor's assistant and one from the subsystem's, sent together,
        // each answered from its twin's series.
        {
            QObject page, context;
            E::ChartAssistant* sensorChart = room.sensors[0]->assistant(&page);
            E::ChartAssistant* climateChart = room.climate->assistant(&page);
            QVERIFY(sensorChart && sensorChart->chartDS() && climateChart && climateChart->chartDS());
            QVector<QJsonObject> answers[2];
            qint64 answeredAfterMs[2] = {-1, -1};
            QElapsedTimer clock;
            clock.start();
            const Zir::ChartRequest requests[2] = {
                sendChart(sensorChart, &context, answers[0], answeredAfterMs[0], clock),
                sendChart(climateChart, &context, answers[1], answeredAfterMs[1], clock)};
            QVERIFY2(QTest::qWaitFor([&] { return !answers[0].isEmpty() && !answers[1].isEmpty(); }, 5000),
                     "a chart is not answered");
            const E::ChartResource* resources[2] = {sensorTwins[0]->getLoopbackResource(), climateTwin->resource()};
            const char* names[2] = {"sensor chart", "subsystem chart"};
            for (int i = 0; i < 2; ++i) {
                qInfo("%s: answered after %lld ms", names[i], answeredAfterMs[i]);
                QVERIFY2(answeredAfterMs[i] >= window.stateFrom
                             && answeredAfterMs[i] <= window.stateFrom + kConveyorMs + slackMs(),
                         names[i]);
                QCOMPARE(answers[i].size(), 1);
                QVERIFY(resources[i]);
                const E::ChartDataSet expected(nullptr, resources[i], 0, QUuid(), requests[i].save());
                const QJsonObject want = expected.buildJsonAnswer().value(QStringLiteral("data")).toObject();
                QVERIFY(!want.isEmpty());
                QCOMPARE(answers[i].first(), want);
                windows.add(QStringLiteral("chart answer"), answeredAfterMs[i]);
            }
        }

        // Within one wait shared with the rounds each sensor moves by its steps and the
        // subsystem follows their average.
        const auto walkedOn = [&] {
            return walked[0].size() > 1 && walked[1].size() > 1 && !averaged.isEmpty() && averaged.last();
        };
        const bool walkedInTime = QTest::qWaitFor(walkedOn, int(qMax<qint64>(0, kWalkWindowMs - walkClock.elapsed())));
        qInfo("walk: %d and %d values, %d averages within %lld ms", int(walked[0].size()), int(walked[1].size()),
              int(averaged.size()), walkClock.elapsed());
        QVERIFY2(walkedInTime || walkedOn(), "the temperatures did not move within the wait");
        // A loaded run can leave a report unrecorded here, so only the grid of steps counts; the
        // single step is the twins' own tests' business.
        for (const QVector<unsigned short>& values : walked) {
            for (int i = 0; i < values.size(); ++i) {
                QVERIFY2(onTheWalk(values.at(i)), qPrintable(QString::number(values.at(i))));
                if (i > 0)
                    QCOMPARE(std::abs(int(values.at(i)) - int(values.at(i - 1))) % kStep, 0);
            }
            // A walk may come back to where it started, so it only has to have left it once.
            QVERIFY(std::any_of(values.cbegin(), values.cend(), [&](unsigned short v) { return v != values.first(); }));
        }
        walkContext.reset();

        // A pause and a resume: every climate channel shows again what it showed, from the start
        // state of the resumed session, and each sensor goes on from where it was.
        struct Shown
        {
            QString name;
            IStoredChannel* channel;
            std::function<QVariant()> value;
        };
        QVector<Shown> shown;
        for (int i = 0; i < 2; ++i) {
            E::ThermoregulatorObject* t = room.trs[i];
            const QString id = QString::number(kThermoregulators[i]);
            shown << Shown{id + " on", t->on(), valueOf(t->on())}
                  << Shown{id + " target", t->targetTemp(), valueOf(t->targetTemp())}
                  << Shown{id + " preset", t->preset(), valueOf(t->preset())}
                  << Shown{id + " mode", t->mode(), valueOf(t->mode())};
        }
        shown << Shown{"22 fan speed", room.trs[1]->fsMode(), valueOf(room.trs[1]->fsMode())}
              << Shown{"22 louver mode", room.trs[1]->lvMode(), valueOf(room.trs[1]->lvMode())}
              << Shown{"fan", room.fan->on(), valueOf(room.fan->on())}
              << Shown{"heated floor", room.floor->on(), valueOf(room.floor->on())};
        E::ClimateObject* c = room.climate;
        shown << Shown{"thermoregulators", c->trsOn(), valueOf(c->trsOn())}
              << Shown{"heated floors", c->hfsOn(), valueOf(c->hfsOn())}
              << Shown{"fans", c->fansOn(), valueOf(c->fansOn())}
              << Shown{"group target", c->targetTemp(), valueOf(c->targetTemp())}
              << Shown{"group preset", c->preset(), valueOf(c->preset())}
              << Shown{"group mode", c->mode(), valueOf(c->mode())}
              << Shown{"group fan speed", c->fsMode(), valueOf(c->fsMode())}
              << Shown{"group louver mode", c->lvMode(), valueOf(c->lvMode())};
        QVector<QVariant> before;
        for (const Shown& s : shown) {
            QVERIFY2(s.channel->storedValue()->isValid(), qPrintable(s.name));
            before << s.value();
        }
        int lastWalked[2];
        for (int i = 0; i < 2; ++i)
            lastWalked[i] = room.sensors[i]->temperature()->stored().value();

        QVector<QVariant> resumed(shown.size());
        int resumedWalk[2] = {-1, -1};
        QObject context;
        QElapsedTimer paused;
        paused.start();
        session().pause(true);
        for (int i = 0; i < shown.size(); ++i)
            connect(shown.at(i).channel, &IStoredChannel::permanent, &context,
                    [&resumed, &shown, i](bool final, const QDateTime&) {
                        if (final && shown.at(i).channel->storedValue()->isValid() && !resumed.at(i).isValid())
                            resumed[i] = shown.at(i).value();
                    });
        for (int i = 0; i < 2; ++i)
            connect(room.sensors[i]->temperature(), &IStoredChannel::permanent, &context,
                    [&resumedWalk, i, channel = room.sensors[i]->temperature()](bool final, const QDateTime&) {
                        if (final && channel->stored().isValid() && resumedWalk[i] < 0)
                            resumedWalk[i] = channel->stored().value();
                    });
        session().pause(false);
        QTRY_VERIFY(session().session().isReady());
        for (int i = 0; i < shown.size(); ++i) {
            QTRY_VERIFY2(resumed.at(i).isValid(), qPrintable(shown.at(i).name));
            QVERIFY2(resumed.at(i) == before.at(i), qPrintable(shown.at(i).name));
        }
        for (int i = 0; i < 2; ++i) {
            QTRY_VERIFY(resumedWalk[i] >= 0);
            // At most the steps of the ticks while paused, never a new start.
            const int ticks = int(paused.elapsed() / 1000) + 1;
            qInfo("sensor %d: %d before the pause, %d after it", kSensors[i], lastWalked[i], resumedWalk[i]);
            QVERIFY(onTheWalk(static_cast<unsigned short>(resumedWalk[i])));
            QVERIFY2(std::abs(resumedWalk[i] - lastWalked[i]) <= ticks * kStep,
                     qPrintable(QStringLiteral("sensor %1 jumped").arg(kSensors[i])));
        }
        windows.print(items);
    }
};

BELVO_TEST_MAIN(TestUiSessionClimate)
#include "tst_uisessionclimate.moc"
