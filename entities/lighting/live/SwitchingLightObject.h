#pragma once

#include "entities/lighting/live/GLightingObject.h"
#include "model/attributes/BasicLightAttributes.h"
#include "packets/interfaces/live/generic/JIOVLPowerMeter.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"

namespace Vesk::Orvel::Logic::Entities {

// A light that is only switched, alone or with its group, and the power its meter reports.
class SwitchingLightObject : public GLightingObject<Zir::BasicLightAttributes, bool>,
                             public Rozodu::JIOVLOn,
                             public Rozodu::JIOVLPowerMeter
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLOn Vesk::Orvel::Rozodu::JIOVLPowerMeter)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* on READ on CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* power READ power CONSTANT FINAL)

public:
    SwitchingLightObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~SwitchingLightObject() override;

    Rozodu::OVLFUnit<bool, 1>* on() override { return &m_on; }
    Rozodu::OVLFUnit<int, 1>* power() override { return &m_power; }

    Q_INVOKABLE void switchOn(bool singleAction) override { GLightingObject::switchOn(singleAction); }
    // The switching-light bar's preset sets the light's state rather than toggling it.
    Q_INVOKABLE void lightOn(bool singleAction) override { GLightingObject::lightOn(singleAction); }
    Q_INVOKABLE void lightOff(bool singleAction) override { GLightingObject::lightOff(singleAction); }

protected:
    OnUnit& onChannel() override { return m_on; }

private:
    Rozodu::OVLFUnit<bool, 1> m_on;
    Rozodu::OVLFUnit<int, 1> m_power;
};

} // namespace Vesk::Orvel::Logic::Entities
