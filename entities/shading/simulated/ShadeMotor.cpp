/*
 * Translates shading commands into motor directions, and motor directions back into the states
 * that are reported. The two translations have to stay inverses of each other, or a run would be
 * reported as going the other way. No run is tracked here: the caller brings the motor and the
 * key, and the motor carries both from there.
 */
#include "entities/shading/simulated/ShadeMotor.h"

namespace Vesk::Orvel::Logic::Entities::ShadeMotor {

// A full travel lasts 100 × 216 ms = 21.6 s, and so does a full turn of the slats at 180 × 120 ms.
const LoopbackEngine::Bounds kTravel{100, 0, 10000, 216, true};
const LoopbackEngine::Bounds kSlats{100, -9000, 9000, 120, true};

void driveTravel(LoopbackEngine* motor, const QUuid& key, Rozodu::MotionShadingCommand::Enum command)
{
    if (!motor)
        return;
    switch (command) {
    case Rozodu::MotionShadingCommand::Open:
        motor->routeTo(key, LoopbackEngine::Down);
        break;
    case Rozodu::MotionShadingCommand::Stop:
        motor->routeTo(key, LoopbackEngine::Rest);
        break;
    case Rozodu::MotionShadingCommand::Close:
        motor->routeTo(key, LoopbackEngine::Up);
        break;
    }
}

// CW lowers the angle, so it shares Down with the travel's Open, as CCW shares Up with Close.
void driveSlats(LoopbackEngine* motor, const QUuid& key, Rozodu::RotationShadingCommand::Enum command)
{
    if (!motor)
        return;
    switch (command) {
    case Rozodu::RotationShadingCommand::CW:
        motor->routeTo(key, LoopbackEngine::Down);
        break;
    case Rozodu::RotationShadingCommand::Stop:
        motor->routeTo(key, LoopbackEngine::Rest);
        break;
    case Rozodu::RotationShadingCommand::CCW:
        motor->routeTo(key, LoopbackEngine::Up);
        break;
    }
}

void driveTo(LoopbackEngine* motor, const QUuid& key, int target)
{
    if (motor)
        motor->routeTo(key, target);
}

Rozodu::MotionShadingState::Enum travelState(LoopbackEngine::State direction)
{
    switch (direction) {
    case LoopbackEngine::Down:
        return Rozodu::MotionShadingState::Opening;
    case LoopbackEngine::Up:
        return Rozodu::MotionShadingState::Closing;
    // Rest comes through here, so a motor that stands still reads as Stopped wherever it stands.
    default:
        return Rozodu::MotionShadingState::Stopped;
    }
}

Rozodu::RotationShadingState::Enum slatsState(LoopbackEngine::State direction)
{
    switch (direction) {
    case LoopbackEngine::Down:
        return Rozodu::RotationShadingState::CW;
    case LoopbackEngine::Up:
        return Rozodu::RotationShadingState::CCW;
    default:
        return Rozodu::RotationShadingState::Stopped;
    }
}

} // namespace Vesk::Orvel::Logic::Entities::ShadeMotor
