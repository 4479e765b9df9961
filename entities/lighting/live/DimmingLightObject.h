#pragma once

#include "entities/lighting/live/GLightingObject.h"
#include "model/attributes/DimmingLightAttributes.h"
#include "packets/interfaces/live/generic/JIOVLPowerMeter.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"
#include "packets/interfaces/live/lighting/JIOVLRawDimmer.h"

namespace Vesk::Orvel::Logic::Entities {

// A dimmable light: on state and level, switched and dimmed alone or with its group, and the
// power its meter reports. Levels are bytes in the device's own scale between the attributes'
// limits; a level below the lower limit is sent as 0.
class DimmingLightObject : public GLightingObject<Zir::DimmingLightAttributes, unsigned int>,
                           public Rozodu::JIOVLOn,
                           public Rozodu::JIOVLRawDimmer,
                           public Rozodu::JIOVLPowerMeter
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLOn Vesk::Orvel::Rozodu::JIOVLRawDimmer Vesk::Orvel::Rozodu::JIOVLPowerMeter)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* on READ on CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* level READ level CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* power READ power CONSTANT FINAL)
    Q_PROPERTY(uint lowerLimit READ lowerLimit CONSTANT FINAL)
    Q_PROPERTY(uint upperLimit READ upperLimit CONSTANT FINAL)
    Q_PROPERTY(uint positionCount READ positionCount CONSTANT FINAL)

public:
    DimmingLightObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~DimmingLightObject() override;

    Rozodu::OVLFUnit<bool, 1>* on() override { return &m_on; }
    Rozodu::OVLFUnit<unsigned char, 1>* level() override { return &m_level; }
    Rozodu::OVLFUnit<int, 1>* power() override { return &m_power; }

    Q_INVOKABLE void switchOn(bool singleAction) override { GLightingObject::switchOn(singleAction); }
    // Nothing when level equals the stored level.
    Q_INVOKABLE void setLevel(uint level, bool isSingleAction) { levelIfChanged(m_level, level, isSingleAction); }

    unsigned int getLevel() const { return m_level.stored().value(); }
    // The stored level above the lower limit, else 0: the brightness a scene control draws.
    unsigned int getLevelLimit() const { return getLevel() > lowerLimit() ? getLevel() : 0u; }
    unsigned int lowerLimit() const { return brightness(&Zir::BrightnessLimitsDesc::get_lowerLimit); }
    unsigned int upperLimit() const { return brightness(&Zir::BrightnessLimitsDesc::get_upperLimit); }
    unsigned int positionCount() const { return brightness(&Zir::BrightnessLimitsDesc::get_positionCount); }

protected:
    OnUnit& onChannel() override { return m_on; }

private:
    Rozodu::OVLFUnit<bool, 1> m_on;
    Rozodu::OVLFUnit<unsigned char, 1> m_level;
    Rozodu::OVLFUnit<int, 1> m_power;
};

} // namespace Vesk::Orvel::Logic::Entities
