#pragma once

namespace Vesk::Orvel::Logic::Entities {

// The meeting-room family's QML types; none yet, the mail managers reach QML through their bases.
// Safe to call more than once.
void registerMeetingQmlTypes();

} // namespace Vesk::Orvel::Logic::Entities
