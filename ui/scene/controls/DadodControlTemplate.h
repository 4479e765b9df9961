#pragma once

#include "ui/scene/controls/DadodControl.h"

namespace Vesk::Orvel::Engine {

// A scene control over one entity class: its entity typed as that class. The factory hands each
// control the entity the live registry built for the device's type, so the cast holds.
template<class Entity>
class DadodControlTemplate : public DadodControl
{
public:
    using EntityType = Entity;

    explicit DadodControlTemplate(Entity* entity)
        : DadodControl(entity)
    {
    }

    Entity* object() const { return static_cast<Entity*>(entity()); }
};

} // namespace Vesk::Orvel::Engine
