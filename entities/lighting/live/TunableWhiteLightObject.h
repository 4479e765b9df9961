/*
 * Joins a tunable white light's channels, limits and invokable commands in one object for QML.
 * Requests enter through switchOn(), setLevel() and setColor() or through a direct write to a
 * channel. The getters read back the stored channel values, which are also what setLevel() and
 * setColor() compare with. Limits and colour bounds come from the light's attributes instead.
 */
#pragma once

#include "app/values/QTWPair.h"
#include "entities/lighting/live/GLightingObject.h"
#include "model/attributes/TunableWhiteLightAttributes.h"
#include "packets/interfaces/live/generic/JIOVLPowerMeter.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"
#include "packets/interfaces/live/lighting/JIOVLTWDimmer.h"

namespace Vesk::Orvel::Logic::Entities {

// A dimmable white light with a colour temperature in kelvin. The temperature is commanded for
// the light alone, as a bare value; the coolest and warmest colours bound only what the user
// interface offers.
class TunableWhiteLightObject : public GLightingObject<Zir::TunableWhiteLightAttributes, QTWPair>,
                                public Rozodu::JIOVLOn,
                                public Rozodu::JIOVLTWDimmer,
                                public Rozodu::JIOVLPowerMeter
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLOn Vesk::Orvel::Rozodu::JIOVLTWDimmer Vesk::Orvel::Rozodu::JIOVLPowerMeter)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* on READ on CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* level READ level CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* temperature READ temperature CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* power READ power CONSTANT FINAL)
    Q_PROPERTY(uint lowerLimit READ lowerLimit CONSTANT FINAL)
    Q_PROPERTY(uint upperLimit READ upperLimit CONSTANT FINAL)
    Q_PROPERTY(uint positionCount READ positionCount CONSTANT FINAL)
    Q_PROPERTY(uint coolestColor READ coolestColor CONSTANT FINAL)
    Q_PROPERTY(uint warmestColor READ warmestColor CONSTANT FINAL)

public:
    TunableWhiteLightObject(const Zir::Enginery* record, const Providers& providers,
                            Synchronizer::INavoManager* manager);
    ~TunableWhiteLightObject() override;

    // The four accessors return addresses of members, so the pointers live as long as the light
    // and must not be deleted by the caller.
    Rozodu::OVLFUnit<bool, 1>* on() override { return &m_on; }
    Rozodu::OVLFUnit<unsigned char, 1>* level() override { return &m_level; }
    Rozodu::OVLFUnit<unsigned short, 1>* temperature() override { return &m_temperature; }
    Rozodu::OVLFUnit<int, 1>* power() override { return &m_power; }

    // Repeated here because the base is a class template, which cannot carry Q_OBJECT; this
    // declaration is what makes the method invokable from QML.
    Q_INVOKABLE void switchOn(bool singleAction) override { GLightingObject::switchOn(singleAction); }
    // Nothing when level equals the stored level.
    Q_INVOKABLE void setLevel(uint level, bool singleAction) { levelIfChanged(m_level, level, singleAction); }
    // Nothing when kelvin equals the stored temperature; a write of temperature.value always sends.
    Q_INVOKABLE void setColor(uint kelvin);

    unsigned int getLevel() const { return m_level.stored().value(); }
    // At most 65535, the range of the channel, though it is returned as a wider type.
    unsigned int getColor() const { return m_temperature.stored().value(); }
    // A level at or below the lower limit counts as 0: with a limit of 10, a stored 10 gives 0 and
    // a stored 11 gives 11.
    unsigned int getLevelLimit() const { return getLevel() > lowerLimit() ? getLevel() : 0u; }
    unsigned int lowerLimit() const { return brightness(&Zir::BrightnessLimitsDesc::get_lowerLimit); }
    unsigned int upperLimit() const { return brightness(&Zir::BrightnessLimitsDesc::get_upperLimit); }
    unsigned int positionCount() const { return brightness(&Zir::BrightnessLimitsDesc::get_positionCount); }
    // Without attributes the two colour bounds read as 0, which then means unknown rather than a
    // temperature.
    unsigned int coolestColor() const { return attributes() ? attributes()->get_coolestColor() : 0u; }
    unsigned int warmestColor() const { return attributes() ? attributes()->get_warmestColor() : 0u; }

protected:
    // Hands the base the channel that its shared switching code works on.
    OnUnit& onChannel() override { return m_on; }

private:
    Rozodu::OVLFUnit<bool, 1> m_on;
    Rozodu::OVLFUnit<unsigned char, 1> m_level;
    Rozodu::OVLFUnit<unsigned short, 1> m_temperature;
    // Has this light as QObject parent although it is a plain member. That is sound because
    // members are destroyed before the QObject base, so the channel leaves the child list before
    // the base deletes its children.
    Rozodu::OVLFUnit<int, 1> m_power;
};

} // namespace Vesk::Orvel::Logic::Entities
