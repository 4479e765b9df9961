#pragma once

#include <QtGlobal>

#include "ui/controls/climate/ClimateLooks.h"
#include "ui/scene/controls/DadodControlTemplate.h"

namespace Vesk::Orvel::Logic::Entities {
class EngineryObject;
}

namespace Vesk::Orvel::Engine::Controls {

// What the climate devices' scene controls share: they are seen, and so taken by taps, only
// while the climate bar is full page, and they write their look into the first painted surface
// "S" alone. They keep nothing of their own: every repaint reads the device.
class BaseClimateControl : public DadodControlTemplate<Logic::Entities::EngineryObject>
{
    Q_OBJECT
public:
    explicit BaseClimateControl(Logic::Entities::EngineryObject* entity);
    ~BaseClimateControl() override;

    // The climate fading rule over the scene's layer of the device's group; the scene repaints
    // what changed. Without a layer the device is not drawn.
    void subgChanged() override;

protected:
    // The skin's keys of the device's group; the defaults without a skin.
    ClimateLooks::ClimateKeys keys() const;
    // The look into the first "S" surface; nothing without one.
    void apply(const ClimateLooks::SurfaceLook& look);
};

} // namespace Vesk::Orvel::Engine::Controls
