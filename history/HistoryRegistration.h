#pragma once

namespace Vesk::Orvel::Logic::Entities {

// Hands the history entity the makers of its journal storage, journal assistant and simulated
// resource, which live in this layer above it. Called first by the entity registration.
void registerHistoryMakers();

} // namespace Vesk::Orvel::Logic::Entities
