/*
 * Feeds the base class from three channels: overheat and the missing pressure drop for the alarm,
 * and the on channel for the fill, the shake and the lever. An update of the on channel only
 * repaints; that repaint picks the fill and starts or stops the shake.
 */
#include "ui/controls/air/DuctFanControl.h"

#include "app/channels/IStoredChannelProp.h"
#include "entities/ventilation/live/DuctFanObject.h"

namespace Vesk::Orvel::Engine::Controls {

DuctFanControl::DuctFanControl(Logic::Entities::DuctFanObject* entity)
    : BaseAirControlTemplate(entity)
{
}

DuctFanControl::~DuctFanControl() = default;

std::vector<IStoredChannelProp*> DuctFanControl::alarmChannels() const
{
    return {object()->overheat(), object()->noPressureDrop()};
}

bool DuctFanControl::alarmNow() const
{
    // The base's own test reads just the first alarm channel, so both are tested here.
    if (validTrue(object()->overheat()))
        return true;
    const IStoredChannelProp* drop = object()->noPressureDrop();
    return drop->state() == StoreType::IsValid && drop->value().toBool();
}

std::vector<IStoredChannelProp*> DuctFanControl::repaintChannels() const
{
    return {object()->on()};
}

bool DuctFanControl::runningNow() const
{
    // The channel's state is not asked: the base's repaint calls this only after finding the
    // control valid.
    return object()->on()->value().toBool();
}

AirLooks::Look DuctFanControl::stillLook(const AirLooks::Keys& k) const
{
    return AirLooks::switchedLook(k, AirLooks::flowColour(k, object()->direction()), object()->on()->value().toBool());
}

IStoredChannelProp* DuctFanControl::switchChannel() const
{
    return object()->on();
}

} // namespace Vesk::Orvel::Engine::Controls
