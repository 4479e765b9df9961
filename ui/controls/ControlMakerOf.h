#pragma once

#include "ui/scene/controls/ControlMakers.h"

namespace Vesk::Orvel::Engine::Controls {

// A row's maker for the scene's seam: the control of its class over an entity of the row's class
// (by default the one the control names), none over any other (a wrong cast would be worse than a
// device left undrawn).
template<class Control, class Entity = typename Control::EntityType>
ControlMaker makerOf()
{
    return [](Logic::Entities::EngineryObject* entity) -> DadodControl* {
        auto* device = dynamic_cast<Entity*>(entity);
        return device ? new Control(device) : nullptr;
    };
}

} // namespace Vesk::Orvel::Engine::Controls
