#pragma once

#include "ui/scene/controls/DadodControlTemplate.h"

namespace Vesk::Orvel::Logic::Entities {
class EngineryObject;
}

namespace Vesk::Orvel::Engine::Controls {

// An audio renderer of the multiroom group: frame and state drawn in their fixed colours, a
// click area beside them; a tap does nothing. No class of its own serves the device, so the
// control takes the plain live device.
class AudioRendererControl : public DadodControlTemplate<Logic::Entities::EngineryObject>
{
    Q_OBJECT
public:
    explicit AudioRendererControl(Logic::Entities::EngineryObject* entity);
    ~AudioRendererControl() override;

    void registerSurfaces() override;
    void repaint_Editor() override;
};

} // namespace Vesk::Orvel::Engine::Controls
