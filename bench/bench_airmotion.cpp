// The ventilation twins that move and measure, in one run, each against the bare parts beneath it
// doing the same work, the figures printed with the goal each should meet:
// - motion: 500 air valves and 500 duct fans of a file project running at once, served by the
//   in-process gateway to the live entities the UI would build over the same project on the
//   session's side. Per 100 ms conveyor tick, the gateway's conveyor pass and the client's
//   dispatch of what it wrote (everything on the GUI thread): the p99 under 10 ms; no item lost
//   or reordered (each live value moves one motor step per dispatch, the way its motor runs, and
//   ends where its motor stands); against the same stream, step reports of as many bare motors
//   sent through replySyn of the same (idle) twins, at most 1.3 times per tick. The valves close
//   and the fans stop, then both are turned back; each half is measured from 300 ms after its
//   commands (their own answers are due by then), so that both sides carry the motor stream
//   alone.
// - walk: 200 sensor twins (duct and immersion temperature, duct humidity, pressure drop; 50 of
//   each) walking 60 s, the walk driven through each resource's onSingleShot with a clock the
//   bench advances by a second per step: processor time per walk second and the bytes the
//   history holds per point (its capacity over its points; the heap besides is checked to stay
//   flat), against bare ticks that take the same step, append the same point to a copy of the
//   same series and publish it through the same twin's replySyn (at most 2 times).
#include "GatewayTicks.h"
#include "SideBySide.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/registration/EntityRegistration.h"
#include "entities/ventilation/live/AirValveObject.h"
#include "entities/ventilation/live/DuctFanObject.h"
#include "entities/ventilation/simulated/AirPressureSensorCouple.h"
#include "entities/ventilation/simulated/AirValveCouple.h"
#include "entities/ventilation/simulated/DuctFanCouple.h"
#include "entities/ventilation/simulated/DuctHumiditySensorCouple.h"
#include "entities/ventilation/simulated/ThermoSensorCouple.h"
#include "history/HistoryRegistration.h"
#include "history/demo/EngLbkResource.h"
#include "history/demo/LoopbackEngine.h"
#include "history/demo/SeriesBuilders.h"
#include "model/Enginery.h"
#include "model/Linker.h"
#include "packets/enums/MotionFlapCommand.h"
#include "packets/enums/MotionFlapState.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "sync/gateway/PnxClient.h"
#include "sync/gateway/QPnxService.h"
#include "sync/loader/CvpDataLoader.h"
#include "sync/loader/FirmwareParts.h"
#include "sync/session/LNavoSession.h"
#include "sync/session/ProjectType.h"

#include "support/RecordingNavoManager.h"
#include "support/ZipArchive.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count; its header is not installed everywhere.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using namespace Vesk::Orvel::Synchronizer;
namespace R = Vesk::Orvel::Rozodu;
using R::ClassId;

namespace {

constexpr int kValves = 500;
constexpr int kFans = 500;
constexpr int kSensors = 200;
constexpr int kWalkSeconds = 60;

constexpr double kTickGoalMs = 10.0;
constexpr double kMotionGoal = 1.3;
constexpr double kWalkGoal = 2.0;

// The settle before a half's window and the window itself.
constexpr int kSettleMs = 300;
constexpr int kWindowMs = 3500;

// The twins' motors and their report lead.
const LoopbackEngine::Bounds kFlapTravel{100, 0, 10000, 216, true};
const LoopbackEngine::Bounds kFanMotor{1000, 0, 10000, 360, true};
constexpr qint64 kReportMs = 15;
constexpr int kPressureDropLimit = 6999;

// Heap bytes in use; the address sanitizer keeps its own heap, which malloc's counters miss.
size_t heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    // Large blocks (a long series) are mapped apart from the arena.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

using BelvoBench::BenchApplication;
using BelvoBench::DemoOptions;
using BelvoBench::Faults;
using BelvoBench::HalfFigures;
using BelvoBench::measureHalf;
using BelvoBench::mean;
using BelvoBench::percentile;
using BelvoBench::runFor;
using BelvoBench::threadSeconds;
using BelvoBench::Tick;
using BelvoBench::TickProbe;
using BelvoBench::waitFor;
using BelvoBench::g_probe;

// (a) ---------------------------------------------------------------------------------------

enum class Kind { InflowValve, OutflowValve, InflowFan, OutflowFan };

Kind kindOf(int id)
{
    if (id <= kValves)
        return id % 2 ? Kind::InflowValve : Kind::OutflowValve;
    return id % 2 ? Kind::InflowFan : Kind::OutflowFan;
}

bool isValve(Kind kind)
{
    return kind == Kind::InflowValve || kind == Kind::OutflowValve;
}

const char* typeOf(Kind kind)
{
    switch (kind) {
    case Kind::InflowValve:
        return "InflowAirValve";
    case Kind::OutflowValve:
        return "OutflowAirValve";
    case Kind::InflowFan:
        return "InflowDuctFan";
    case Kind::OutflowFan:
        return "OutflowDuctFan";
    }
    return "";
}

// The command function and the reported level and state or alert functions of each kind.
struct Functions
{
    ClassId::Enum command, level, report;
};

Functions functionsOf(Kind kind)
{
    switch (kind) {
    case Kind::InflowValve:
        return {ClassId::InflowAirValve_Motion, ClassId::InflowAirValve_PositionLevel, ClassId::InflowAirValve_Motion};
    case Kind::OutflowValve:
        return {ClassId::OutflowAirValve_Motion, ClassId::OutflowAirValve_PositionLevel,
                ClassId::OutflowAirValve_Motion};
    case Kind::InflowFan:
        return {ClassId::InflowDuctFan_On, ClassId::InflowDuctFan_VelocityLevel, ClassId::InflowDuctFan_NoPressureDrop};
    case Kind::OutflowFan:
        return {ClassId::OutflowDuctFan_On, ClassId::OutflowDuctFan_VelocityLevel,
                ClassId::OutflowDuctFan_NoPressureDrop};
    }
    return {};
}

// Valves 1..500 (odd inflow, even outflow), fans 501..1000 alike.
QByteArray motionProject()
{
    QJsonArray engineries;
    for (int id = 1; id <= kValves + kFans; ++id)
        engineries.append(QJsonObject{{"id", id},
                                      {"key", QStringLiteral("{00000000-0000-4000-8000-%1}").arg(id, 12, 10, QLatin1Char('0'))},
                                      {"name", QStringLiteral("Mover %1").arg(id)},
                                      {"type", typeOf(kindOf(id))}});
    QMap<QString, QByteArray> members;
    members["header.json"] = R"({"header": {"version": "4.2", "project": {"id": 1, "name": "Air motion"}}})";
    members["engineries.json"] =
        QJsonDocument(QJsonObject{{"engineries", engineries}}).toJson(QJsonDocument::Compact);
    return BelvoTest::zipArchive(members);
}

// One live value as the client holds it, and how it has moved.
struct Watched
{
    const StoredValue<unsigned short>* stored = nullptr;
    int step = 0;
    int last = 0;
};


// The project served by the in-process gateway to a protocol session, with the live entities
// over it.
class MotionRoad : public BelvoBench::ServedProject
{
public:
    MotionRoad()
        : ServedProject(QStringLiteral("airmotion.cvp"), motionProject())
    {
        for (int id = 1; id <= kValves + kFans; ++id) {
            const QSharedPointer<EngineryObject> live = m_live->getEnginery(id);
            Watched w;
            if (isValve(kindOf(id))) {
                auto* valve = dynamic_cast<AirValveObject*>(live.data());
                w.stored = valve ? &valve->positionLevel()->stored() : nullptr;
                w.step = kFlapTravel.step;
            } else {
                auto* fan = dynamic_cast<DuctFanObject*>(live.data());
                w.stored = fan ? &fan->velocityLevel()->stored() : nullptr;
                w.step = kFanMotor.step;
            }
            if (!w.stored || !twin(id))
                qFatal("device %d has no live entity or no twin of its kind", id);
            m_watched.push_back(w);
        }
        // The initial state reaches the live entities.
        runFor(600);
    }


    int twinLevel(int id) const
    {
        EngineryCouple* t = twin(id);
        if (auto* valve = dynamic_cast<AirValveCouple*>(t))
            return valve->positionLevel();
        if (auto* fan = dynamic_cast<DuctFanCouple*>(t))
            return fan->velocityLevel();
        return -1;
    }
    bool twinsAtRest() const
    {
        for (int id = 1; id <= kValves + kFans; ++id) {
            const LoopbackEngine* motor = nullptr;
            EngineryCouple* t = twin(id);
            if (auto* valve = dynamic_cast<AirValveCouple*>(t))
                motor = valve->motor();
            else if (auto* fan = dynamic_cast<DuctFanCouple*>(t))
                motor = fan->motor();
            if (motor && motor->state() != LoopbackEngine::Rest)
                return false;
        }
        return true;
    }

    // Closes every valve (or opens it) and stops every fan (or starts it), as the session
    // sends commands.
    void command(bool close)
    {
        QVector<R::SynItem*> items;
        for (int id = 1; id <= kValves + kFans; ++id) {
            const Kind kind = kindOf(id);
            const QUuid key = QUuid::createUuid();
            auto* item = new R::SynItem(&key, 0LL);
            item->setAction(R::Action::set);
            auto* address = new R::Address;
            address->setId(id);
            address->setCls(int(functionsOf(kind).command));
            item->set_address(address);
            if (isValve(kind))
                item->set_data(R::createEnum(close ? R::MotionFlapCommand::Close : R::MotionFlapCommand::Open, QString()));
            else
                item->set_data(R::createAtom(!close));
            items.append(item);
        }
        m_session.sendRozoduSynPacket(items);
    }

    // Every live value taken as it stands, as the reference of the next moves.
    void baseline()
    {
        for (Watched& w : m_watched)
            w.last = w.stored->isValid() ? int(w.stored->value()) : -1;
    }

    // Each live value that moved since the last look: one step is in order, more is a merge,
    // a move against the direction asked for (valves up when closing) is a reordering.
    void look(bool closing)
    {
        for (size_t i = 0; i < m_watched.size(); ++i) {
            Watched& w = m_watched[i];
            const int now = w.stored->isValid() ? int(w.stored->value()) : -1;
            if (now == w.last)
                continue;
            const bool valve = i < size_t(kValves);
            // Valves rise while closing; fans fall while stopping.
            const int sign = (valve == closing) ? 1 : -1;
            const int moved = (now - w.last) * sign;
            if (w.last < 0 || moved < 0 || moved % w.step != 0)
                ++m_faults.reordered;
            else if (moved > w.step)
                ++m_faults.merged;
            if (w.last >= 0 && moved > 0)
                m_faults.steps += moved / w.step;
            w.last = now;
        }
    }

    // Every live value against what its source reached.
    void settle(const std::function<int(int)>& sourceLevel)
    {
        for (int id = 1; id <= kValves + kFans; ++id) {
            const Watched& w = m_watched[size_t(id - 1)];
            if (!w.stored->isValid() || int(w.stored->value()) != sourceLevel(id))
                ++m_faults.lost;
        }
    }

    Faults takeFaults()
    {
        const Faults f = m_faults;
        m_faults = Faults();
        return f;
    }

private:
    std::vector<Watched> m_watched;
    Faults m_faults;
};

// Bare motors with the twins' bounds, their every step and state or alert change sent through
// replySyn of the twin of their device, as the twin sends it.
class BareMotors
{
public:
    explicit BareMotors(MotionRoad& road)
    {
        for (int id = 1; id <= kValves + kFans; ++id) {
            const Kind kind = kindOf(id);
            const Functions f = functionsOf(kind);
            EngineryCouple* twin = road.twin(id);
            LoopbackEngine* motor = nullptr;
            if (isValve(kind)) {
                motor = new LoopbackEngine(nullptr, kFlapTravel, 0);
                QObject::connect(motor, &LoopbackEngine::stateChanged, motor,
                                 [twin, f](const QUuid& key, LoopbackEngine::State, LoopbackEngine::State to, int) {
                                     const R::MotionFlapState::Enum state = to == LoopbackEngine::Up
                                         ? R::MotionFlapState::Closing
                                         : to == LoopbackEngine::Down ? R::MotionFlapState::Opening
                                                                      : R::MotionFlapState::Stopped;
                                     twin->replySyn(f.report, key, kReportMs, R::createEnum(state, QString()), false);
                                 });
                QObject::connect(motor, &LoopbackEngine::valueChanged, motor, [twin, f](const QUuid& key, int, int to) {
                    twin->replySyn(f.level, key, kReportMs, R::createAtom(static_cast<unsigned short>(to)), false);
                });
            } else {
                motor = new LoopbackEngine(nullptr, kFanMotor, kFanMotor.max);
                QObject::connect(motor, &LoopbackEngine::valueChanged, motor,
                                 [twin, f](const QUuid& key, int previous, int to) {
                                     twin->replySyn(f.level, key, kReportMs,
                                                    R::createAtom(static_cast<unsigned short>(to)), false);
                                     const bool lost = to <= kPressureDropLimit && previous > kPressureDropLimit;
                                     const bool back = to > kPressureDropLimit && previous <= kPressureDropLimit;
                                     if (lost || back)
                                         twin->replySyn(f.report, key, kReportMs, R::createAtom(lost), false);
                                 });
            }
            m_motors.emplace_back(motor);
        }
    }

    // As the twins' commands do: valves close (or open), fans stop (or start).
    void run(bool close)
    {
        for (size_t i = 0; i < m_motors.size(); ++i) {
            const bool valve = i < size_t(kValves);
            m_motors[i]->routeTo(QUuid(), (valve == close) ? LoopbackEngine::Up : LoopbackEngine::Down);
        }
    }

    int level(int id) const { return m_motors[size_t(id - 1)]->value(); }
    bool atRest() const
    {
        for (const auto& m : m_motors)
            if (m->state() != LoopbackEngine::Rest)
                return false;
        return true;
    }

private:
    std::vector<std::unique_ptr<LoopbackEngine>> m_motors;
};

void BM_MotionTicks(benchmark::State& state)
{
    DemoOptions options;
    auto road = std::make_unique<MotionRoad>();
    TickProbe probe;
    probe.watch(&road->gateway());
    g_probe = &probe;
    HalfFigures twins, bare;
    Faults twinFaults, bareFaults;
    for (auto _ : state) {
        // The twins: closed and stopped, then turned back, until every motor rests again.
        road->takeFaults();
        for (const bool close : {true, false})
            measureHalf(*road, probe, close, [&] { road->command(close); }, twins, kSettleMs, kWindowMs);
        waitFor([&] { return road->twinsAtRest(); }, 8000);
        runFor(kSettleMs);
        road->look(false);
        road->settle([&](int id) { return road->twinLevel(id); });
        twinFaults = road->takeFaults();

        // The same stream from bare motors through the idle twins.
        BareMotors motors(*road);
        for (const bool close : {true, false})
            measureHalf(*road, probe, close, [&] { motors.run(close); }, bare, kSettleMs, kWindowMs);
        waitFor([&] { return motors.atRest(); }, 8000);
        runFor(kSettleMs);
        road->look(false);
        road->settle([&](int id) { return motors.level(id); });
        bareFaults = road->takeFaults();
    }
    g_probe = nullptr;

    BelvoBench::countTicks(state, twins, bare, twinFaults, bareFaults);
    state.counters["twin_most_items_per_tick"] = twins.mostItems;
    state.counters["bare_most_items_per_tick"] = bare.mostItems;
    // Conveyor and client processor time per item handed over, which the per-tick figures follow.
    const auto perItem = [](const HalfFigures& f) {
        return f.items > 0 ? mean(f.totalCpu) * f.ticks * 1e3 / f.items : 0.0;
    };
    state.counters["twin_us_per_item"] = perItem(twins);
    state.counters["bare_us_per_item"] = perItem(bare);
    state.counters["twins_p99_cpu_ms"] = percentile(twins.totalCpu, 0.99);
    // Every device took steps each half.
    if (twinFaults.steps < 2 * (kValves + kFans) || bareFaults.steps < 2 * (kValves + kFans))
        state.SkipWithError("the live entities saw too few steps");
    BelvoBench::checkGoal(state, "motion tick", "twins_p99_ms", kTickGoalMs);
    BelvoBench::checkGoal(state, "motion items", "faults", 0);
    BelvoBench::checkGoal(state, "motion", "twins/bare", kMotionGoal);
    road.reset();
}

// (b) ---------------------------------------------------------------------------------------

const char* const kSensorTypes[] = {"DuctTemperatureSensor", "ImmersionTemperatureSensor", "DuctHumiditySensor",
                                    "AirDifferentialPressureSensor"};

EngineryCouple* makeSensor(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                           INavoManager* manager, int which)
{
    switch (which) {
    case 0:
    case 1:
        return new ThermoSensorCouple(record, providers, manager);
    case 2:
        return new DuctHumiditySensorCouple(record, providers, manager);
    default:
        return new AirPressureSensorCouple(record, providers, manager);
    }
}

DriftingLbkResource* resourceOf(EngineryCouple* twin)
{
    if (auto* t = dynamic_cast<ThermoSensorCouple*>(twin))
        return t->resource();
    if (auto* h = dynamic_cast<DuctHumiditySensorCouple*>(twin))
        return h->resource();
    if (auto* p = dynamic_cast<AirPressureSensorCouple*>(twin))
        return p->resource();
    return nullptr;
}

// What a walk tick of the resource does, bare: the step turning at the same bounds, the point
// appended to a copy of the same series, the value published through the same twin.
struct BareWalk
{
    EngineryCouple* twin;
    ClassId::Enum cls;
    DriftingLbkResource::Drift drift;
    int delta;
    unsigned int value;
    LbkSeries series;

    void tick(const QDateTime& now)
    {
        if (value <= drift.low && delta < 0)
            delta = -delta;
        if (value >= drift.high && delta > 0)
            delta = -delta;
        value += static_cast<unsigned int>(delta);
        series.append(Logic::Loopback::validPoint(now, value));
        twin->replySyn(cls, QUuid(), 0, R::createAtom(static_cast<unsigned short>(value & 0xFFFFu)), false);
    }
};

struct Walkers
{
    Walkers()
    {
        manager.setKeepItems(false);
        for (int i = 0; i < kSensors; ++i) {
            const int id = 2000 + i;
            records.push_back(std::make_unique<Zir::Enginery>());
            records.back()->fill(QJsonObject{
                {"id", id},
                {"key", QStringLiteral("{00000000-0000-4000-8000-%1}").arg(id, 12, 10, QLatin1Char('0'))},
                {"name", QStringLiteral("Sensor %1").arg(id)},
                {"type", kSensorTypes[i % 4]}});
            twins.emplace_back(makeSensor(records.back().get(), providers, &manager, i % 4));
            DriftingLbkResource* resource = resourceOf(twins.back().get());
            if (!resource)
                qFatal("sensor %d has no walking resource", id);
            // The walk started as the session starts it, its tick left to the bench's clock.
            resource->startAutofilling(0);
            resources.push_back(resource);
            bare.push_back({twins.back().get(), ClassId::Enum(resource->entry(CurrentEntry).second), resource->drift(),
                            resource->delta(), resource->current().value(), resource->series()});
            // A copy of its own, as the resource's is since the walk's first point.
            bare.back().series.detach();
        }
        twinClock = bareClock = demoClockNow();
    }

    // One walk second of every sensor, through the resources or bare.
    void twinSecond()
    {
        twinClock = twinClock.addSecs(1);
        for (DriftingLbkResource* r : resources)
            r->onSingleShot(twinClock);
        ++seconds;
    }
    void bareSecond()
    {
        bareClock = bareClock.addSecs(1);
        for (BareWalk& b : bare)
            b.tick(bareClock);
        ++seconds;
    }

    // The bytes the series hold (their capacity) per point they hold.
    double heldBytesPerPoint(bool twin) const
    {
        double bytes = 0, points = 0;
        for (size_t i = 0; i < bare.size(); ++i) {
            const LbkSeries& s = twin ? resources[i]->seriesRef() : bare[i].series;
            bytes += double(s.capacity()) * double(sizeof(LbkPoint));
            points += double(s.size());
        }
        return points > 0 ? bytes / points : 0;
    }

    BelvoTest::RecordingNavoManager manager;
    QVector<QSharedPointer<ProviderShell>> providers;
    std::vector<std::unique_ptr<Zir::Enginery>> records;
    std::vector<std::unique_ptr<EngineryCouple>> twins;
    std::vector<DriftingLbkResource*> resources;
    std::vector<BareWalk> bare;
    QDateTime twinClock;
    QDateTime bareClock;
    qint64 seconds = 0;
};

// The walk of the heap figure: ten minutes of every sensor.
constexpr int kHeapWalkSeconds = 600;

// Heap bytes added per point over that walk beyond what the series' own capacity grew by: what
// a tick leaves behind besides its point (nothing, unless something leaks).
double otherHeapBytesPerPoint(const Walkers& walkers, bool twin, const std::function<void()>& second)
{
    const auto held = [&] {
        double bytes = 0;
        for (size_t i = 0; i < walkers.bare.size(); ++i)
            bytes += double((twin ? walkers.resources[i]->seriesRef() : walkers.bare[i].series).capacity());
        return bytes * double(sizeof(LbkPoint));
    };
    malloc_trim(0);
    const double heldBefore = held();
    const size_t before = heapInUse();
    for (int s = 0; s < kHeapWalkSeconds; ++s)
        second();
    malloc_trim(0);
    const double grown = double(qint64(heapInUse()) - qint64(before)) - (held() - heldBefore);
    return grown / double(kHeapWalkSeconds * kSensors);
}

void BM_SensorWalk(benchmark::State& state)
{
    DemoOptions options;
    Walkers walkers;
    state.counters["series_points_at_start"] = walkers.resources.front()->seriesRef().size();

    std::vector<double> twinCpu, bareCpu;
    bool twinFirst = true;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const bool twin = (k == 0) == twinFirst;
            const double start = threadSeconds();
            for (int s = 0; s < kWalkSeconds; ++s)
                twin ? walkers.twinSecond() : walkers.bareSecond();
            (twin ? twinCpu : bareCpu).push_back((threadSeconds() - start) * 1e6 / kWalkSeconds);
        }
        twinFirst = !twinFirst;
    }
    const double twinUs = BelvoBench::medianOf(twinCpu), bareUs = BelvoBench::medianOf(bareCpu);
    state.counters["twins_us_per_walk_s"] = twinUs;
    state.counters["bare_us_per_walk_s"] = bareUs;
    if (bareUs > 0)
        state.counters["twins/bare"] = twinUs / bareUs;
    state.counters["twin_other_heap_bytes_per_point"] =
        otherHeapBytesPerPoint(walkers, true, [&] { walkers.twinSecond(); });
    state.counters["bare_other_heap_bytes_per_point"] =
        otherHeapBytesPerPoint(walkers, false, [&] { walkers.bareSecond(); });
    state.counters["twin_held_bytes_per_point"] = walkers.heldBytesPerPoint(true);
    state.counters["bare_held_bytes_per_point"] = walkers.heldBytesPerPoint(false);
    state.counters["point_bytes"] = double(sizeof(LbkPoint));
    // One published value per sensor and walk second on both sides.
    state.counters["items_per_sensor_s"] =
        double(walkers.manager.synItemCount) / (double(walkers.seconds) * double(kSensors));
    state.SetItemsProcessed(state.iterations() * kWalkSeconds * kSensors * 2);
    BelvoBench::checkGoal(state, "walk", "twins/bare", kWalkGoal);
}

} // namespace

BENCHMARK(BM_MotionTicks)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_SensorWalk)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    BenchApplication app(argc, argv);
    // The registry's notes on the classes not built yet would bury the table, and the session's
    // packet trace (on with the sync layer's info lines) would be timed with the client.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\ndefault.info=false\nbelvo.*.debug=false\nbelvo.*.info=false"));
    registerEntityClasses(EntityFactory::live(), EntityFactory::simulated());
    registerSimulatedRegistry(EntityFactory::simulated());
    registerHistoryMakers();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    BelvoBench::printGoals();
    clearSimulatedRegistry();
    return 0;
}
