// The shading twins that move, in one run, each against the bare parts beneath it doing the same
// work, the figures printed with the goal each should meet:
// - motion: 200 blinds and 200 curtains of a file project sent a level at once, served by the
//   in-process gateway to the live entities the UI would build over the same project on the
//   session's side. Per 100 ms conveyor tick, the gateway's conveyor pass and the client's
//   dispatch of what it wrote (everything on the GUI thread); no item lost (each live level moves
//   one motor step per dispatch and ends at the level sent); against the same stream, step and
//   state reports of as many bare motors sent through replySyn of the same (idle) twins, at most
//   1.3 times per tick. The shades run to 2000 and then back to 0; each half is measured from
//   300 ms after its commands (their acknowledgements are due by then), so that both sides carry
//   the motor stream alone.
// - mechanics: the first-generation group twin over 1,000 member twins (blinds and curtains)
//   given its close variable, until every member's motor runs, against the same motors started
//   by 1,000 direct routeTo calls; each round on a freshly built group, its build untimed.
#include "GatewayTicks.h"
#include "SideBySide.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/registration/EntityRegistration.h"
#include "entities/shading/live/BlindObject_.h"
#include "entities/shading/live/CurtainObject_.h"
#include "entities/shading/simulated/BlindCouple.h"
#include "entities/shading/simulated/BlindCouple_.h"
#include "entities/shading/simulated/CurtainCouple.h"
#include "entities/shading/simulated/MechanicsCouple.h"
#include "entities/shading/simulated/ShadeMotor.h"
#include "entities/shading/simulated/VeilCouple_.h"
#include "history/HistoryRegistration.h"
#include "history/demo/LoopbackEngine.h"
#include "model/Duvovodaz.h"
#include "model/Enginery.h"
#include "model/Linker.h"
#include "packets/enums/MotionShadingState.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "sync/gateway/PnxClient.h"
#include "sync/loader/CvpDataLoader.h"
#include "sync/loader/FirmwareParts.h"
#include "sync/session/LNavoSession.h"
#include "sync/variables/Value.h"

#include "support/RecordingNavoManager.h"
#include "support/ZipArchive.h"

#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using namespace Vesk::Orvel::Synchronizer;
namespace R = Vesk::Orvel::Rozodu;
using R::ClassId;
using BelvoBench::Faults;
using BelvoBench::HalfFigures;
using BelvoBench::measureHalf;
using BelvoBench::mean;
using BelvoBench::percentile;
using BelvoBench::runFor;
using BelvoBench::waitFor;

namespace {

constexpr int kBlinds = 200;
constexpr int kCurtains = 200;
constexpr int kShades = kBlinds + kCurtains;
constexpr int kMembers = 1000;

constexpr double kMotionGoal = 1.3;
constexpr double kMechanicsGoal = 1.5;

// The level of the first half (20 steps of the travel motor, longer than settle and window), 0
// in the second.
constexpr int kTarget = 2000;
constexpr int kSettleMs = 300;
constexpr int kWindowMs = 3500;

// (a) ---------------------------------------------------------------------------------------

// Blinds 1..200, curtains 201..400.
bool isBlind(int id)
{
    return id <= kBlinds;
}

ClassId::Enum motionOf(int id)
{
    return isBlind(id) ? ClassId::Blind_Motion : ClassId::Curtain_Motion;
}

ClassId::Enum levelOf(int id)
{
    return isBlind(id) ? ClassId::Blind_PositionLevel : ClassId::Curtain_PositionLevel;
}

QString keyOf(int id)
{
    return QStringLiteral("{00000000-0000-4000-8000-%1}").arg(id, 12, 10, QLatin1Char('0'));
}

QByteArray shadingProject()
{
    QJsonArray engineries;
    for (int id = 1; id <= kShades; ++id)
        engineries.append(QJsonObject{{"id", id},
                                      {"key", keyOf(id)},
                                      {"name", QStringLiteral("Shade %1").arg(id)},
                                      {"type", isBlind(id) ? "Blind" : "Curtain"}});
    QMap<QString, QByteArray> members;
    members["header.json"] = R"({"header": {"version": "4.2", "project": {"id": 1, "name": "Shading motion"}}})";
    members["engineries.json"] =
        QJsonDocument(QJsonObject{{"engineries", engineries}}).toJson(QJsonDocument::Compact);
    return BelvoTest::zipArchive(members);
}

// The project served by the in-process gateway to a protocol session, with the live entities
// over it.
class ShadingRoad : public BelvoBench::ServedProject
{
public:
    ShadingRoad()
        : ServedProject(QStringLiteral("shadingmotion.cvp"), shadingProject())
    {
        for (int id = 1; id <= kShades; ++id) {
            const QSharedPointer<EngineryObject> live = m_live->getEnginery(id);
            const StoredValue<unsigned short>* stored = nullptr;
            if (auto* blind = dynamic_cast<BlindObject_*>(live.data()))
                stored = &blind->positionLevel()->stored();
            else if (auto* curtain = dynamic_cast<CurtainObject_*>(live.data()))
                stored = &curtain->positionLevel()->stored();
            if (!stored || !motor(id))
                qFatal("shade %d has no live entity or no twin of its kind", id);
            m_stored.push_back(stored);
        }
        m_last.assign(size_t(kShades), -1);
        // The initial state reaches the live entities.
        runFor(600);
    }


    const LoopbackEngine* motor(int id) const
    {
        EngineryCouple* t = twin(id);
        if (auto* blind = dynamic_cast<BlindCouple_*>(t))
            return blind->motor();
        if (auto* veil = dynamic_cast<VeilCouple_*>(t))
            return veil->motor();
        return nullptr;
    }
    int twinLevel(int id) const { return motor(id)->value(); }
    bool twinsAtRest() const
    {
        for (int id = 1; id <= kShades; ++id)
            if (motor(id)->state() != LoopbackEngine::Rest)
                return false;
        return true;
    }

    // Every shade sent its level, as the session sends a written level.
    void command(int target)
    {
        QVector<R::SynItem*> items;
        for (int id = 1; id <= kShades; ++id) {
            const QUuid key = QUuid::createUuid();
            auto* item = new R::SynItem(&key, 0LL);
            item->setAction(R::Action::set);
            auto* address = new R::Address;
            address->setId(id);
            address->setCls(int(levelOf(id)));
            item->set_address(address);
            item->set_data(R::createAtom(static_cast<unsigned short>(target)));
            items.append(item);
        }
        m_session.sendRozoduSynPacket(items);
    }

    void baseline()
    {
        for (size_t i = 0; i < m_stored.size(); ++i)
            m_last[i] = m_stored[i]->isValid() ? int(m_stored[i]->value()) : -1;
    }

    // Each live level that moved since the last look: one step is in order, more is a merge, a
    // move against the run is a reordering. The look after a window takes in every step since
    // its end at once, which is no merge.
    void look(bool closing, bool afterWindow = false)
    {
        const int step = ShadeMotor::kTravel.step;
        for (size_t i = 0; i < m_stored.size(); ++i) {
            const int now = m_stored[i]->isValid() ? int(m_stored[i]->value()) : -1;
            if (now == m_last[i])
                continue;
            const int moved = (now - m_last[i]) * (closing ? 1 : -1);
            if (m_last[i] < 0 || moved < 0 || moved % step != 0)
                ++m_faults.reordered;
            else if (moved > step && !afterWindow)
                ++m_faults.merged;
            if (m_last[i] >= 0 && moved > 0)
                m_faults.steps += moved / step;
            m_last[i] = now;
        }
    }

    // Every live level against the level sent and what its source reached.
    void settle(int target, const std::function<int(int)>& sourceLevel)
    {
        for (int id = 1; id <= kShades; ++id) {
            const StoredValue<unsigned short>* s = m_stored[size_t(id - 1)];
            if (!s->isValid() || int(s->value()) != target || sourceLevel(id) != target)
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
    std::vector<const StoredValue<unsigned short>*> m_stored;
    std::vector<int> m_last;
    Faults m_faults;
};

// Bare motors with the twins' travel, their every step and state change sent through replySyn of
// the twin of their shade, as the twin sends them.
class BareMotors
{
public:
    explicit BareMotors(ShadingRoad& road)
    {
        for (int id = 1; id <= kShades; ++id) {
            EngineryCouple* twin = road.twin(id);
            const ClassId::Enum motion = motionOf(id), level = levelOf(id);
            auto* motor = new LoopbackEngine(nullptr, ShadeMotor::kTravel, road.twinLevel(id));
            QObject::connect(motor, &LoopbackEngine::stateChanged, motor,
                             [twin, motion](const QUuid& key, LoopbackEngine::State, LoopbackEngine::State to, int) {
                                 twin->replySyn(motion, key, ShadeMotor::kReportMs,
                                                R::createEnum(ShadeMotor::travelState(to), QString()), false);
                             });
            QObject::connect(motor, &LoopbackEngine::valueChanged, motor, [twin, level](const QUuid& key, int, int to) {
                twin->replySyn(level, key, ShadeMotor::kReportMs, R::createAtom(static_cast<unsigned short>(to)),
                               false);
            });
            m_motors.emplace_back(motor);
        }
    }

    void run(int target)
    {
        for (const auto& m : m_motors)
            m->routeTo(QUuid(), target);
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

// Both halves from one side, then every level checked against the last level sent.
Faults runSide(ShadingRoad& road, BelvoBench::TickProbe& probe, HalfFigures& figures,
               const std::function<void(int)>& start, const std::function<bool()>& atRest,
               const std::function<int(int)>& level)
{
    road.takeFaults();
    for (const int target : {kTarget, 0}) {
        measureHalf(road, probe, target > 0, [&] { start(target); }, figures, kSettleMs, kWindowMs);
        waitFor(atRest, 8000);
        runFor(kSettleMs);
        road.look(target > 0, true);
        road.settle(target, level);
    }
    return road.takeFaults();
}

void BM_ShadingTicks(benchmark::State& state)
{
    BelvoBench::DemoOptions options;
    auto road = std::make_unique<ShadingRoad>();
    BelvoBench::TickProbe probe;
    probe.watch(&road->gateway());
    BelvoBench::g_probe = &probe;
    HalfFigures twins, bare;
    Faults twinFaults, bareFaults;
    for (auto _ : state) {
        twinFaults = runSide(
            *road, probe, twins, [&](int target) { road->command(target); }, [&] { return road->twinsAtRest(); },
            [&](int id) { return road->twinLevel(id); });
        BareMotors motors(*road);
        bareFaults = runSide(
            *road, probe, bare, [&](int target) { motors.run(target); }, [&] { return motors.atRest(); },
            [&](int id) { return motors.level(id); });
    }
    BelvoBench::g_probe = nullptr;

    BelvoBench::countTicks(state, twins, bare, twinFaults, bareFaults);
    state.counters["bare_merged"] = bareFaults.merged;
    // Every shade took steps in each half.
    if (twinFaults.steps < 2 * kShades || bareFaults.steps < 2 * kShades)
        state.SkipWithError("the live entities saw too few steps");
    BelvoBench::checkGoal(state, "shading items", "faults", 0);
    BelvoBench::checkGoal(state, "shading motion", "twins/bare", kMotionGoal);
    road.reset();
}

// (b) ---------------------------------------------------------------------------------------

// The group's close variable.
constexpr unsigned int kCloseIndex = 2;

// 1,000 first-generation member twins (blinds and curtains in turn) and the mechanics group twin
// over them, on the recording manager.
struct Mechanics
{
    Mechanics()
    {
        manager.setKeepItems(false);
        for (int i = 0; i < kMembers; ++i) {
            const int id = 3000 + i;
            const bool blind = i % 2 == 0;
            records.push_back(std::make_unique<Zir::Enginery>());
            records.back()->fill(QJsonObject{{"id", id},
                                             {"key", keyOf(id)},
                                             {"name", QStringLiteral("Member %1").arg(id)},
                                             {"type", blind ? "Blind" : "Curtain"}});
            EngineryShell* member = nullptr;
            if (blind) {
                auto* b = new BlindCouple(records.back().get(), providers, &manager);
                motors.push_back(const_cast<LoopbackEngine*>(b->motionEngine()));
                member = b;
            } else {
                auto* c = new CurtainCouple(records.back().get(), providers, &manager);
                motors.push_back(const_cast<LoopbackEngine*>(c->motionEngine()));
                member = c;
            }
            members.append(QSharedPointer<EngineryShell>(member));
        }
        record.fill(QJsonObject{{"id", 9000},
                                {"key", keyOf(9000)},
                                {"name", "Mechanics"},
                                {"type", "Mechanics"}});
        group = std::make_unique<MechanicsCouple>(&record, members, &manager);
        if (group->couples().size() != kMembers)
            qFatal("the group took %d of its %d members", int(group->couples().size()), kMembers);
    }

    ~Mechanics()
    {
        // The group before its members, as the registry drops them.
        group.reset();
        members.clear();
    }

    bool allRunning() const
    {
        for (const LoopbackEngine* m : motors)
            if (!m || m->state() != LoopbackEngine::Up)
                return false;
        return true;
    }

    BelvoTest::RecordingNavoManager manager;
    QVector<QSharedPointer<ProviderShell>> providers;
    std::vector<std::unique_ptr<Zir::Enginery>> records;
    QVector<QSharedPointer<EngineryShell>> members;
    std::vector<LoopbackEngine*> motors;
    Zir::Duvovodaz record;
    std::unique_ptr<MechanicsCouple> group;
};

void BM_MechanicsClose(benchmark::State& state)
{
    BelvoBench::DemoOptions options;
    std::unique_ptr<Mechanics> set;
    int notRunning = 0;
    const auto check = [&] {
        if (!set->allRunning())
            ++notRunning;
    };
    const auto fresh = [&] {
        set.reset();
        set = std::make_unique<Mechanics>();
    };
    BelvoBench::sideBySideRounds(
        state, {{"group", fresh,
                 [&] {
                     set->group->processVariableLow(kCloseIndex, true, Value(), QDateTime::currentDateTimeUtc(), false);
                     check();
                 }},
                {"direct", fresh, [&] {
                     for (LoopbackEngine* m : set->motors)
                         m->routeTo(QUuid(), LoopbackEngine::Up);
                     check();
                 }}});
    set.reset();
    state.counters["members"] = kMembers;
    state.counters["not_running"] = notRunning;
    if (notRunning > 0)
        state.SkipWithError("a close left motors at rest");
    BelvoBench::checkGoal(state, "mechanics close", "group/direct", kMechanicsGoal);
}

} // namespace

BENCHMARK(BM_ShadingTicks)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_MechanicsClose)->Unit(benchmark::kMillisecond)->Iterations(30);

int main(int argc, char** argv)
{
    BelvoBench::BenchApplication app(argc, argv);
    // The registry's notes on the classes not built yet would bury the table, and the session's
    // packet trace would be timed with the client.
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
