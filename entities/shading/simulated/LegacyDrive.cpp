#include "entities/shading/simulated/LegacyDrive.h"

#include "entities/core/shells/EquipmentShell.h"
#include "entities/core/tiers/TwinWire.h"
#include "entities/shading/ShadingLayouts.h"

#include <QUuid>

namespace Vesk::Orvel::Logic::Entities::LegacyDrive {

namespace L = ShadingLegacy;

namespace {

// The unused slot between the stopped flag and the level.
constexpr int kUnused = 8;

} // namespace

QVector<int> commands(int base)
{
    return {base + L::Open, base + L::Close, base + L::Stop, base + kUnused};
}

bool route(unsigned int index, int base, LoopbackEngine* drive)
{
    LoopbackEngine::State state;
    if (index == unsigned(base + L::Open))
        state = LoopbackEngine::Down;
    else if (index == unsigned(base + L::Close))
        state = LoopbackEngine::Up;
    else if (index == unsigned(base + L::Stop))
        state = LoopbackEngine::Rest;
    else
        return false;
    if (drive)
        drive->routeTo(QUuid(), state);
    return true;
}

void publishState(EquipmentShell& twin, const LoopbackEngine& drive, int base, LoopbackEngine::State from,
                  LoopbackEngine::State to, int value)
{
    switch (to) {
    case LoopbackEngine::Rest:
        if (from == LoopbackEngine::Down)
            twin.sendBool(base + L::Opening, false);
        else if (from == LoopbackEngine::Up)
            twin.sendBool(base + L::Closing, false);
        if (drive.isMinimum(value))
            twin.sendBool(base + L::Opened, true);
        if (drive.isMaximum(value))
            twin.sendBool(base + L::Closed, true);
        twin.sendBool(base + L::Stopped, true);
        return;
    case LoopbackEngine::Up:
        if (from == LoopbackEngine::Down)
            twin.sendBool(base + L::Opening, false);
        else if (from == LoopbackEngine::Rest)
            twin.sendBool(base + L::Stopped, false);
        twin.sendBool(base + L::Closing, true);
        return;
    case LoopbackEngine::Down:
        if (from == LoopbackEngine::Rest)
            twin.sendBool(base + L::Stopped, false);
        else if (from == LoopbackEngine::Up)
            twin.sendBool(base + L::Closing, false);
        twin.sendBool(base + L::Opening, true);
        return;
    }
}

void publishValue(EquipmentShell& twin, const LoopbackEngine& drive, int base, int from, int to)
{
    // An end flag falls only once the drive has really left the end, with its first step.
    if (drive.isMinimum(from))
        twin.sendBool(base + L::Opened, false);
    if (drive.isMaximum(from))
        twin.sendBool(base + L::Closed, false);
    twin.sendInt(base + L::Closeness, to);
}

QVector<Synchronizer::Variable> initialState(int deviceId, const LoopbackEngine& drive, int base)
{
    // A resumed session asks again while the drives stand where the last one left them: what it
    // is told has to be where they are, or a closed blind would show open.
    const int value = drive.value();
    return {Twin::boolVariable(deviceId, base + L::Opening, drive.state() == LoopbackEngine::Down),
            Twin::boolVariable(deviceId, base + L::Opened, drive.isMinimum(value)),
            Twin::boolVariable(deviceId, base + L::Closing, drive.state() == LoopbackEngine::Up),
            Twin::boolVariable(deviceId, base + L::Closed, drive.isMaximum(value)),
            Twin::boolVariable(deviceId, base + L::Stopped, drive.state() == LoopbackEngine::Rest),
            Twin::intVariable(deviceId, base + L::Closeness, value)};
}

} // namespace Vesk::Orvel::Logic::Entities::LegacyDrive
