// The live blind of the item protocol against the parts beneath it, timed in turn in the same
// run, the ratio printed as a counter: 100,000 mixed commands and writes (close, a level, a
// rotation, an angle, as the bars and scene controls send them) on a blind, against the bench
// preparing the same items and handing them to the session manager directly.
#include "entities/lighting/LightFixture.h"

#include "SideBySide.h"

#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "entities/shading/live/BlindObject_.h"
#include "packets/enums/MotionShadingCommand.h"
#include "packets/enums/RotationShadingCommand.h"
#include "packets/holders/EnumData.h"
#include "packets/items/ItemBuilders.h"
#include "support/RecordingNavoManager.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
using C = Rozodu::ClassId;

namespace {

constexpr int kCommands = 100000;
constexpr int kBlind = 34;

System::CoreOptions& options()
{
    static System::CoreOptions instance;
    return instance;
}

// A level as a bar hands it over (a number), and an angle within the slats' range.
double levelOf(int i)
{
    return double((i * 37) % 10001);
}

int angleOf(int i)
{
    return (i * 53) % 18001 - 9000;
}

void BM_BlindCommands(benchmark::State& state)
{
    LightTest::useMode(options(), LightTest::Mode::DemoItems);
    BelvoTest::RecordingNavoManager manager;
    manager.setKeepItems(false);
    auto rec = LightTest::record(QStringLiteral("Blind"), kBlind);
    E::BlindObject_ blind(&rec->enginery, rec->providers, &manager);
    blind.invalidateAccessRights(false);

    const auto live = [&] {
        for (int i = 0; i < kCommands; i += 4) {
            blind.close();
            blind.positionLevel()->setValue(levelOf(i));
            blind.rotatePlus();
            blind.positionAngle()->setValue(angleOf(i));
        }
    };
    const auto direct = [&] {
        for (int i = 0; i < kCommands; i += 4) {
            manager.sendRozoduSynPacket({Rozodu::Detail::newItem(
                Rozodu::Action::set, blind.makeAddress(C::Blind_Motion, true),
                new Rozodu::EnumData<Rozodu::MotionShadingCommand::Enum>(Rozodu::MotionShadingCommand::Close,
                                                                         QString()))});
            manager.sendRozoduSynPacket({Rozodu::prepareAtom(static_cast<unsigned short>(levelOf(i)),
                                                             blind.makeAddress(C::Blind_PositionLevel, true))});
            manager.sendRozoduSynPacket({Rozodu::Detail::newItem(
                Rozodu::Action::set, blind.makeAddress(C::Blind_Rotation, true),
                new Rozodu::EnumData<Rozodu::RotationShadingCommand::Enum>(Rozodu::RotationShadingCommand::CCW,
                                                                           QString()))});
            manager.sendRozoduSynPacket({Rozodu::prepareAtom(static_cast<short>(angleOf(i)),
                                                             blind.makeAddress(C::Blind_PositionAngle, true))});
        }
    };

    // Every write must send: a refused gate would time nothing but a warning.
    const qint64 before = manager.synItemCount;
    live();
    if (manager.synItemCount - before != kCommands)
        qFatal("the blind did not send every command");

    BelvoBench::sideBySide(state, {{"blind", live}, {"direct", direct}});
    state.SetItemsProcessed(state.iterations() * kCommands);
}

} // namespace

BENCHMARK(BM_BlindCommands)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
