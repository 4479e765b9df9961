/*
 * Lets a tap toggle a device's on channel and paints the surface from that same channel. OnClick
 * writes to the channel without repainting; repaintAt reads it back later through on(). Both go
 * through on(), so an entity without the channel ignores taps and is painted as off.
 */
#include "ui/controls/climate/ClimateSwitchControl.h"

#include "app/channels/IStoredChannelProp.h"
#include "entities/core/tiers/EngineryObject.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"
#include "packets/units/live/OVLFUnit.h"
#include "ui/scene/render/RenderGlobals.h"

namespace Vesk::Orvel::Engine::Controls {

ClimateSwitchControl::ClimateSwitchControl(Logic::Entities::EngineryObject* entity)
    : BaseClimateControl(entity)
{
}

ClimateSwitchControl::~ClimateSwitchControl() = default;

IStoredChannelProp* ClimateSwitchControl::on() const
{
    // The channel belongs to an interface, not to the entity base, so the cast must be checked at
    // run time.
    auto* device = dynamic_cast<Rozodu::JIOVLOn*>(object());
    return device ? device->on() : nullptr;
}

void ClimateSwitchControl::registerSurfaces()
{
    addRenderSurface('S');
    addClickSurface('S');
    addClickSurface('C');
}

void ClimateSwitchControl::OnClick(int)
{
    IStoredChannelProp* channel = on();
    if (!channel || workState() != WorkState::Normal || !valid())
        return;
    channel->setValue(QVariant(!channel->value().toBool()));
}

void ClimateSwitchControl::repaint_Editor()
{
    repaintAt(blinkTimer);
}

void ClimateSwitchControl::repaintAt(qint64 t)
{
    const IStoredChannelProp* channel = on();
    apply(ClimateLooks::switchLook(keys(), valid(), channel && channel->value().toBool(), t));
}

} // namespace Vesk::Orvel::Engine::Controls
