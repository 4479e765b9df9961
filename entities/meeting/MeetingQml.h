#pragma once

namespace Vesk::Orvel::Logic::Entities {

// The meeting-room family's QML types: the rooms, workplaces and their group, the bookings and
// what they list, with the value types they reach QML as. Safe to call more than once.
void registerMeetingQmlTypes();

} // namespace Vesk::Orvel::Logic::Entities
