#pragma once

#include "ui/controls/lighting/BaseSensorControl.h"

namespace Vesk::Orvel::Engine::Controls {

// A sensor control over one sensor class: the entity typed as that class. The maker hands it
// the entity the live registry built for the device's type.
template<class Entity>
class BaseSensorControlTemplate : public BaseSensorControl
{
public:
    using EntityType = Entity;

    explicit BaseSensorControlTemplate(Entity* entity)
        : BaseSensorControl(entity)
    {
    }

    Entity* object() const { return static_cast<Entity*>(BaseSensorControl::object()); }
};

} // namespace Vesk::Orvel::Engine::Controls
