#pragma once

#include "ui/scene/controls/DadodControlTemplate.h"

namespace Vesk::Orvel::Logic::Entities {
class EngineryObject;
}

namespace Vesk::Orvel::Engine::Controls {

// A pool of the water group: frame and zone drawn in their fixed colours, a click area beside
// them; a tap does nothing. No class of its own serves the device, so the control takes the
// plain live device.
class PoolControl : public DadodControlTemplate<Logic::Entities::EngineryObject>
{
    Q_OBJECT
public:
    explicit PoolControl(Logic::Entities::EngineryObject* entity);
    ~PoolControl() override;

    void registerSurfaces() override;
    void repaint_Editor() override;
};

} // namespace Vesk::Orvel::Engine::Controls
