// DALI control gear as its users drive it, each against the bare work it stands for, side by
// side in one run, the ratios printed with their goals:
// - references: the first references of 2,000 gear (22 channels each, every fourth with its
//   emergency, tunable-white or colour part) against registering the same readers under the
//   same keys with the variable manager by hand (goal: at most 1.5 times), on a session with an
//   application server; beside it, without a goal, on a broker session, where a first reference
//   also builds and subscribes the gear's state topic.
// - writes: 2,000 gear taking 20 writes each as a scan gives them all at once (the six identity
//   texts, the types, the eight levels, fades and curve, scenes and groups, then the levels of a
//   second device type) against storing the same values valid and emitting changed by hand
//   (goal: at most 1.3 times); beside them the same by hand with the permanent signal a writer
//   sends before changed, the floor of what a writer can cost.
#include "SideBySide.h"

#include "entities/hardware/live/JointDaliDmRlObject.h"
#include "model/Provider.h"
#include "support/RecordingNavoManager.h"
#include "sync/variables/VariableManager.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSet>
#include <QUuid>

#include <memory>
#include <type_traits>
#include <vector>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;

namespace {

constexpr int kGear = 2000;
constexpr double kReferenceGoal = 1.5;
constexpr double kWriteGoal = 1.3;

// Three plain gear, then one with a part, the parts in turn.
const char* gearType(int i)
{
    static const char* const plain[] = {"DaliDimmer", "KestraDaliDimmer", "DaliRelay"};
    static const char* const parted[] = {"DaliTunableWhite", "DaliRgbwaf", "DaliEmergency", "KestraDaliTunableWhite"};
    return i % 4 == 3 ? parted[(i / 4) % 4] : plain[i % 4];
}

std::vector<std::unique_ptr<E::JointDaliDmRlObject>> makeGear(BelvoTest::RecordingNavoManager& session)
{
    std::vector<std::unique_ptr<E::JointDaliDmRlObject>> gear;
    gear.reserve(kGear);
    for (int i = 0; i < kGear; ++i) {
        Zir::Provider record;
        record.fill(QJsonObject{{"id", 100 + i},
                                {"key", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                {"type", gearType(i)},
                                {"managerID", 1},
                                {"attributes", QJsonObject{{"binding", "Device"}, {"device", i % 64}}}});
        gear.push_back(std::make_unique<E::JointDaliDmRlObject>(&record, &session));
    }
    return gear;
}

using Key = Synchronizer::VariableManager::ItemKey;

// Every reader a first reference registers, with its key: read from the variable manager while
// all of them are referenced. Every id of a gear, its part's included, lies within 100 of its
// device id.
std::vector<std::pair<Key, R::JIItemReader*>> readersOf(BelvoTest::RecordingNavoManager& session,
                                                        const std::vector<std::unique_ptr<E::JointDaliDmRlObject>>& gear)
{
    std::vector<std::pair<Key, R::JIItemReader*>> readers;
    QMutexLocker lock(&session.mutex());
    for (const auto& g : gear)
        g->addRef();
    namespace L = E::HardwareLayout;
    for (const auto& g : gear) {
        const int device = int(g->self());
        const auto add = [&](int cls) {
            if (R::JIItemReader* reader = session.variableManager().classIdReader({g->devClassId(), cls}))
                readers.emplace_back(Key(g->devClassId(), cls), reader);
        };
        // In the order the gear registers them: the identity texts, the lighting channels, its
        // part's, the binding.
        QSet<int> own;
        for (int function : L::daliGearIdentityListen)
            own.insert(function);
        for (int function : L::daliLightingListen)
            own.insert(function);
        for (int function : L::daliGearBindingListen)
            own.insert(function);
        for (int function : L::daliGearIdentityListen)
            add(device + function);
        for (int function : L::daliLightingListen)
            add(device + function);
        for (int function = 0; function < 100; ++function)
            if (!own.contains(function))
                add(device + function);
        for (int function : L::daliGearBindingListen)
            add(device + function);
    }
    for (const auto& g : gear)
        g->release();
    return readers;
}

void BM_FirstReferences(benchmark::State& state)
{
    const bool broker = state.range(0) != 0;
    BelvoTest::RecordingNavoManager session(broker);
    BelvoTest::RecordingNavoManager bare;
    const auto gear = makeGear(session);
    const auto readers = readersOf(session, gear);
    Synchronizer::VariableManager& byHand = bare.variableManager();
    const auto releaseAll = [&] {
        QMutexLocker lock(&session.mutex());
        for (const auto& g : gear)
            g->release();
        if (broker) {
            session.topics()->subscribed.clear();
            session.topics()->unsubscribed.clear();
        }
    };
    const auto referenceAll = [&] {
        QMutexLocker lock(&session.mutex());
        for (const auto& g : gear)
            g->addRef();
    };
    const auto unregisterAll = [&] {
        QMutexLocker lock(&byHand.mutex());
        for (const auto& r : readers)
            byHand.unregisterClassId(r.first);
    };
    const auto registerAll = [&] {
        QMutexLocker lock(&byHand.mutex());
        for (const auto& r : readers)
            byHand.registerClassId(r.first, r.second);
    };
    BelvoBench::sideBySideRounds(state, {{"addRef", releaseAll, referenceAll}, {"registerClassId", unregisterAll, registerAll}});
    releaseAll();
    unregisterAll();
    state.counters["readers"] = double(readers.size());
    state.SetLabel(broker ? "broker session" : "application-server session");
    // The goal is the registration's; on a broker session the ratio also carries the gear's
    // state topic, built and subscribed, which registering by hand does not do.
    if (!broker)
        BelvoBench::checkGoal(state, "references", "addRef/registerClassId", kReferenceGoal);
}

// One scan's values for a gear.
struct Scan
{
    QString texts[6];
    QVector<unsigned char> types;
    unsigned char levels[5];
    QVector<R::IdxVal<unsigned char>> scenes;
    QVector<R::IdxVal<bool>> groups;
};

Scan scanOf(int i)
{
    Scan s;
    for (int t = 0; t < 6; ++t)
        s.texts[t] = QStringLiteral("%1-%2").arg(t).arg(9000000 + i);
    s.types = {6, 8};
    for (int l = 0; l < 5; ++l)
        s.levels[l] = static_cast<unsigned char>((i + 40 * l) % 255);
    for (int n = 0; n < 16; ++n)
        s.scenes.append(R::IdxVal<unsigned char>{static_cast<unsigned char>(n), static_cast<unsigned char>((i + n) % 255)});
    s.groups = {R::IdxVal<bool>{static_cast<unsigned char>(i % 16), true}, R::IdxVal<bool>{3, true}};
    return s;
}

// By hand: the value stored valid and consistent without a time, then changed(true); with
// both signals, permanent(true) first, as a writer must signal a closed change window.
template<bool bothSignals, class Unit, class T>
void storeByHand(Unit* unit, const T& value)
{
    unit->stored().setFlags(QDateTime(), true, false);
    unit->stored().setValue(value);
    if (bothSignals)
        Q_EMIT unit->permanent(true, QDateTime());
    Q_EMIT unit->changed(true);
}

void BM_ScanWrites(benchmark::State& state)
{
    BelvoTest::RecordingNavoManager session;
    const auto gear = makeGear(session);
    std::vector<Scan> scans;
    scans.reserve(kGear);
    for (int i = 0; i < kGear; ++i)
        scans.push_back(scanOf(i));
    const auto writers = [&] {
        for (int i = 0; i < kGear; ++i) {
            E::JointDaliDmRlObject& g = *gear[size_t(i)];
            const Scan& s = scans[size_t(i)];
            g.set_gtin(s.texts[0]);
            g.set_gtinOem(s.texts[1]);
            g.set_serial(s.texts[2]);
            g.set_serialOem(s.texts[3]);
            g.set_firmwareVersion(s.texts[4]);
            g.set_hardwareVersion(s.texts[5]);
            g.set_types(s.types);
            for (int type = 0; type < 2; ++type) {
                g.set_phMinLevelRaw(s.levels[0]);
                g.set_minLevelRaw(s.levels[1]);
                g.set_maxLevelRaw(s.levels[2]);
                if (type == 0) {
                    g.set_powerOnLevelRaw(s.levels[3]);
                    g.set_sysFailLevelRaw(s.levels[4]);
                    g.set_fadeTime(R::FadeTime::ft14);
                    g.set_fadeRate(R::FadeRate::fr56);
                    g.set_dimmingCurve(R::DMCurve::Linear);
                    g.set_sceneLevelsRaw(s.scenes);
                    g.set_groups(s.groups);
                }
            }
        }
    };
    const auto byHand = [&](auto bothSignals) {
        constexpr bool both = decltype(bothSignals)::value;
        for (int i = 0; i < kGear; ++i) {
            E::JointDaliDmRlObject& g = *gear[size_t(i)];
            const Scan& s = scans[size_t(i)];
            storeByHand<both>(g.gtin(), s.texts[0]);
            storeByHand<both>(g.gtinOem(), s.texts[1]);
            storeByHand<both>(g.serial(), s.texts[2]);
            storeByHand<both>(g.serialOem(), s.texts[3]);
            storeByHand<both>(g.firmwareVersion(), s.texts[4]);
            storeByHand<both>(g.hardwareVersion(), s.texts[5]);
            storeByHand<both>(g.types(), s.types);
            for (int type = 0; type < 2; ++type) {
                storeByHand<both>(g.phMinLevelRaw(), s.levels[0]);
                storeByHand<both>(g.minLevelRaw(), s.levels[1]);
                storeByHand<both>(g.maxLevelRaw(), s.levels[2]);
                if (type == 0) {
                    storeByHand<both>(g.powerOnLevelRaw(), s.levels[3]);
                    storeByHand<both>(g.sysFailLevelRaw(), s.levels[4]);
                    storeByHand<both>(g.fadeTime(), R::FadeTime::ft14);
                    storeByHand<both>(g.fadeRate(), R::FadeRate::fr56);
                    storeByHand<both>(g.dimmingCurve(), R::DMCurve::Linear);
                    storeByHand<both>(g.sceneLevelsRaw(), s.scenes);
                    storeByHand<both>(g.groups(), s.groups);
                }
            }
        }
    };
    BelvoBench::sideBySide(state, {{"set_", writers},
                                   {"byHand", [&] { byHand(std::false_type()); }},
                                   {"byHandBothSignals", [&] { byHand(std::true_type()); }}});
    state.counters["writes"] = double(kGear) * 20;
    BelvoBench::checkGoal(state, "scan writes", "set_/byHand", kWriteGoal);
}

} // namespace

BENCHMARK(BM_FirstReferences)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_ScanWrites)->Unit(benchmark::kMillisecond)->Iterations(41);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BelvoBench::printGoals();
    return 0;
}
