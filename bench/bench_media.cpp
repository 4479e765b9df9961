// The security family's access, water and media devices against the parts beneath them or the
// registry's generic classes, each pair in the same run, the ratios printed with the goal each
// should meet:
// - switches: 10,000 scenario switches (on and off in turn, so that each changes its scenario)
//   through the in-process gateway to 1,000 scenario twins, from the packets written to the
//   gateway to every answer queued in its conveyors, against the same commands to as many bare
//   simulated units of feedback mode 1 with the twin's acknowledgement delay, registered under
//   the same keys (goal: at most 1.5 times);
// - build: a live registry of 1,000 cameras, 1,000 door phones each linked to its camera, 1,000
//   wall panels and 1,000 water meters built on a loader thread and moved, against the same
//   project built from generic registry-test classes (goal: at most 1.5 times).
#include "FileGateway.h"
#include "RegistryBuilds.h"
#include "SideBySide.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/registration/EntityRegistration.h"
#include "entities/security/SecurityEntities.h"
#include "entities/security/live/DoorPhoneObject.h"
#include "entities/security/live/PanelObject.h"
#include "history/HistoryRegistration.h"
#include "packets/holders/AtomData.h"
#include "packets/items/Address.h"
#include "packets/units/simulated/LbkFUnit.h"
#include "sync/variables/VariableManager.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;

namespace {

constexpr int kTwins = 1000;
constexpr int kCommands = 10000;
constexpr int kEach = 1000;

constexpr double kSwitchGoal = 1.5;
constexpr double kBuildGoal = 1.5;

// (a) ---------------------------------------------------------------------------------------

QByteArray scenarios(int count)
{
    QJsonArray engineries;
    for (int i = 1; i <= count; ++i)
        engineries.append(QJsonObject{{"id", i},
                                      {"key", QStringLiteral("{00000000-0000-4000-8000-%1}").arg(i, 12, 10, QLatin1Char('0'))},
                                      {"name", QStringLiteral("Scenario %1").arg(i)},
                                      {"type", "Scenario"},
                                      {"attributes", QJsonObject{{"title", "Evening"}, {"icon", 7}}}});
    return BelvoBench::twinProject("Scenarios", engineries);
}

// Per pass over the scenarios every one on, then every one off.
QVector<QByteArray> switchPackets()
{
    QVector<QByteArray> packets;
    packets.reserve(kCommands);
    BelvoBench::SynPackets writer;
    for (int n = 0; n < kCommands; ++n) {
        const QUuid key = QUuid::createUuid();
        auto* item = new R::SynItem(&key, 0LL);
        item->setAction(R::Action::set);
        auto* address = new R::Address;
        address->setId(n % kTwins + 1);
        address->setCls(int(R::ClassId::Scenario_On));
        item->set_address(address);
        item->set_data(R::createAtom((n / kTwins) % 2 == 0));
        packets.append(writer.packet(item));
    }
    return packets;
}

// Units of feedback mode 1 with the twin's 10 ms acknowledgement under the scenarios' keys: an
// acknowledgement each and the feedback signal, which nobody hears.
class BareOnUnits : public BelvoBench::BareUnits<R::LbkFUnit<bool>>
{
public:
    explicit BareOnUnits(BelvoBench::FileGateway& gateway) : BareUnits(gateway, kTwins, R::ClassId::Scenario_On)
    {
        for (int i = 1; i <= kTwins; ++i) {
            unit(i).setFeedback(R::LbkFUnitBase::AckAndFeedback);
            unit(i).setAckDelay(10);
        }
    }
};

struct DemoOptions
{
    DemoOptions()
    {
        options.setProjectSrc(ProjectSrc::Demo);
        options.setUseJSONPacketsInDemo(true);
    }
    System::CoreOptions options;
};

void BM_ScenarioSwitches(benchmark::State& state)
{
    DemoOptions options;
    BelvoBench::FileGateway twins(scenarios(kTwins));
    BelvoBench::FileGateway bare(scenarios(0));
    BareOnUnits units(bare);
    const auto* registry = dynamic_cast<LbkEntities*>(twins.service().registry());
    if (!registry || !registry->getEnginery(kTwins))
        qFatal("the gateway built no scenario twins");
    BelvoBench::alternateCommands(state, twins, bare, switchPackets(), "switch");
    BelvoBench::checkGoal(state, "switches", "twins/bare", kSwitchGoal);
}

// (b) ---------------------------------------------------------------------------------------

RegistryTest::ProjectJson mediaProject()
{
    const char* meters[] = {"ColdWaterMeter", "HotWaterMeter", "WasteWaterMeter"};
    RegistryTest::ProjectJson json;
    for (int i = 0; i < kEach; ++i) {
        json.enginery(10000 + i, "Camera", {},
                      QJsonObject{{"url", QStringLiteral("rtsp://127.0.0.1:8554/cam%1").arg(i)},
                                  {"codec", "Mjpeg"},
                                  {"player", "FFmpeg"}});
        json.enginery(20000 + i, "DoorPhone", {},
                      QJsonObject{{"sip", QJsonObject{{"address", QStringLiteral("sip:door%1@127.0.0.1").arg(i)}}},
                                  {"video", QJsonObject{{"source", "Camera"}, {"id", 10000 + i}}}});
        json.enginery(30000 + i, "Panel", {}, QJsonObject{{"type", "Indoor"}, {"serial", QStringLiteral("P-%1").arg(i)}});
        json.enginery(40000 + i, meters[i % 3]);
    }
    return json;
}

void BM_RegistryBuild(benchmark::State& state)
{
    const QSharedDataPointer<Zir::Root> root = mediaProject().root();
    BelvoTest::RecordingNavoManager mediaManager;
    BelvoTest::RecordingNavoManager genericManager;
    const EntityFactory& media = BelvoBench::liveFactoryWith<registerSecurityEntities>();
    QSharedPointer<OVLEntities> built;
    QSharedPointer<OVLEntities> generic;

    // One build of each first, to see that every device was built, the door phones with their
    // cameras, and moved.
    built = BelvoBench::buildOnLoader(root, mediaManager, nullptr, media);
    generic = BelvoBench::buildOnLoader(root, genericManager, nullptr, BelvoBench::genericFactory());
    const size_t expected = size_t(4 * kEach);
    if (built->engineries().size() != expected || generic->engineries().size() != expected)
        qFatal("the builds hold %zu and %zu devices, not %zu", built->engineries().size(),
               generic->engineries().size(), expected);
    const auto* phone = qobject_cast<DoorPhoneObject*>(built->getEnginery(20000 + kEach - 1).data());
    if (!phone || !phone->camera() || phone->camera()->devId() != 10000 + kEach - 1
        || phone->thread() != QThread::currentThread() || PanelObject::PanelPoll().size() != size_t(kEach))
        qFatal("the last door phone was not built with its camera and moved, or the panels are not pooled");
    BelvoBench::drop(built);
    BelvoBench::drop(generic);

    BelvoBench::sideBySideRounds(
        state, {{"media", [&] { BelvoBench::drop(built); },
                 [&] { built = BelvoBench::buildOnLoader(root, mediaManager, nullptr, media); }},
                {"generic", [&] { BelvoBench::drop(generic); },
                 [&] { generic = BelvoBench::buildOnLoader(root, genericManager, nullptr, BelvoBench::genericFactory()); }}});
    BelvoBench::drop(built);
    BelvoBench::drop(generic);
    state.SetItemsProcessed(state.iterations() * int64_t(expected) * 2);
    BelvoBench::checkGoal(state, "build", "media/generic", kBuildGoal);
}

BENCHMARK(BM_ScenarioSwitches)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RegistryBuild)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    registerEntityClasses(EntityFactory::live(), EntityFactory::simulated());
    registerSimulatedRegistry(EntityFactory::simulated());
    registerHistoryMakers();
    // The registries' notes on the classes not built yet would bury the table.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\nbelvo.*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    BelvoBench::printGoals();
    return 0;
}
