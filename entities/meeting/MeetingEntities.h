#pragma once

namespace Vesk::Orvel::Logic::Entities {

class EntityFactory;

// Adds the meeting-room family's classes (the mail managers) to the two factories, once, before
// any load.
void registerMeetingEntities(EntityFactory& live, EntityFactory& simulated);

} // namespace Vesk::Orvel::Logic::Entities
