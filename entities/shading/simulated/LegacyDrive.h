#pragma once

#include "history/demo/LoopbackEngine.h"
#include "sync/variables/Variable.h"

#include <QVector>

namespace Vesk::Orvel::Logic::Entities {

class EquipmentShell;

// One axis of a first-generation shading twin in the legacy index table: the travel starts at
// index 0 (open, opening, opened, close, closing, closed, stop, stopped, -, closeness), the
// slats of a blind at 10 with the same layout. The twin owns the drive; these only translate
// between the drive and the table.
namespace LegacyDrive {

constexpr int kTravel = 0;
constexpr int kSlats = 10;

// A full travel is 100 steps of 216 ms, the closeness level in whole percent from 0 (open) to
// 100 (closed); a full turn of the slats 180 steps of 120 ms, whole degrees from -90 to 90.
// Every step is reported.
const LoopbackEngine::Bounds kTravelBounds{1, 0, 100, 216, true};
const LoopbackEngine::Bounds kSlatBounds{1, -90, 90, 120, true};
constexpr int kTravelStart = 0;
constexpr int kSlatStart = -90;

// The command indices of the axis in the order they are subscribed: the three commands and the
// unused index 8 (18), which is subscribed and never acted upon.
QVector<int> commands(int base);

// Runs the command the index stands for on the drive (the index alone is the command; commands
// act under the null key). False, touching nothing, when the index is no command of this axis.
bool route(unsigned int index, int base, LoopbackEngine* drive);

// What the live device is told when the drive starts, turns or stops, and when it steps.
void publishState(EquipmentShell& twin, const LoopbackEngine& drive, int base, LoopbackEngine::State from,
                  LoopbackEngine::State to, int value);
void publishValue(EquipmentShell& twin, const LoopbackEngine& drive, int base, int from, int to);

// The axis's state indices as a newly connected client needs them, read from the drive: the
// running and stopped flags from its state, the end flags and the level from its value. A drive
// at rest at its start value gives the device's resting start state.
QVector<Synchronizer::Variable> initialState(int deviceId, const LoopbackEngine& drive, int base);

} // namespace LegacyDrive

} // namespace Vesk::Orvel::Logic::Entities
