#pragma once

#include "history/demo/LoopbackEngine.h"
#include "packets/enums/MotionShadingCommand.h"
#include "packets/enums/MotionShadingState.h"
#include "packets/enums/RotationShadingCommand.h"
#include "packets/enums/RotationShadingState.h"

#include <QUuid>

namespace Vesk::Orvel::Logic::Entities {

// The simulated motors of the shades and how commands drive them, alike for both generations:
// the travel runs 0 (open) to 10000 (closed), the slats -9000 to 9000, one step of 100 per tick,
// every step reported.
namespace ShadeMotor {

// 100 ticks of 216 ms for a full travel; 180 ticks of 120 ms for a full turn of the slats.
extern const LoopbackEngine::Bounds kTravel;
extern const LoopbackEngine::Bounds kSlats;
constexpr int kTravelStart = 0;
constexpr int kSlatsStart = -9000;
// The units acknowledge a command this far ahead.
constexpr qint64 kAckMs = 10;
// What the motors cause is reported this far ahead.
constexpr qint64 kReportMs = 15;

// Open runs towards 0, Close towards 10000, Stop stops a moving run; any other value calls no
// motor. Null motors are skipped.
void driveTravel(LoopbackEngine* motor, const QUuid& key, Rozodu::MotionShadingCommand::Enum command);
// CW runs towards -9000, CCW towards 9000, Stop stops a moving run; any other value calls no
// motor.
void driveSlats(LoopbackEngine* motor, const QUuid& key, Rozodu::RotationShadingCommand::Enum command);
// A run to the target, clamped by the motor.
void driveTo(LoopbackEngine* motor, const QUuid& key, int target);

// What a direction of the motor shows on the command functions.
Rozodu::MotionShadingState::Enum travelState(LoopbackEngine::State direction);
Rozodu::RotationShadingState::Enum slatsState(LoopbackEngine::State direction);
inline Rozodu::MotionShadingState::Enum travelState(const LoopbackEngine* motor)
{
    return motor ? travelState(motor->state()) : Rozodu::MotionShadingState::Stopped;
}
inline Rozodu::RotationShadingState::Enum slatsState(const LoopbackEngine* motor)
{
    return motor ? slatsState(motor->state()) : Rozodu::RotationShadingState::Stopped;
}

} // namespace ShadeMotor

} // namespace Vesk::Orvel::Logic::Entities
