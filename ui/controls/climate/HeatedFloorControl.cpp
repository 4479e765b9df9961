/*
 * Binds the shared switch behaviour to heated floor entities.
 */
#include "ui/controls/climate/HeatedFloorControl.h"

#include "entities/climate/live/HeatedFloorObject.h"

namespace Vesk::Orvel::Engine::Controls {

HeatedFloorControl::HeatedFloorControl(Logic::Entities::HeatedFloorObject* entity)
    : ClimateSwitchControl(entity)
{
}

HeatedFloorControl::~HeatedFloorControl() = default;

Logic::Entities::HeatedFloorObject* HeatedFloorControl::object() const
{
    // Unchecked cast: it relies on the constructor, which accepts no other entity type.
    return static_cast<Logic::Entities::HeatedFloorObject*>(entity());
}

} // namespace Vesk::Orvel::Engine::Controls
