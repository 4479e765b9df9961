#pragma once

#include "entities/climate/live/GClimateDevice.h"
#include "model/ClimateEnums.h"
#include "model/attributes/ThermoregulatorAttributes.h"
#include "packets/interfaces/live/climate/JIOVLClimaticThermoControl.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"

namespace Vesk::Orvel::Zir {
class ThermoTarget;
} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel::Logic::Entities {

// A room thermoregulator: its switch, target temperature (hundredths of kelvin), preset,
// operating mode, fan speed mode and louver mode as channels, and what the project lets it
// offer: the target's range and step and the four sets. A record without attributes is a
// device with no target and empty sets. Only the functions the project gives it are
// subscribed; a missing one counts as valid.
class ThermoregulatorObject : public GClimateDevice<Zir::ThermoregulatorAttributes, void>,
                              public Rozodu::JIOVLOn,
                              public Rozodu::JIOVLClimaticThermoControl
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLOn Vesk::Orvel::Rozodu::JIOVLClimaticThermoControl)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* on READ on CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* targetTemp READ targetTemp CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* preset READ preset CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* mode READ mode CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* fsMode READ fsMode CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* lvMode READ lvMode CONSTANT FINAL)
    Q_PROPERTY(bool hasTarget READ hasTarget CONSTANT FINAL)
    Q_PROPERTY(double minTmp READ minTmp CONSTANT FINAL)
    Q_PROPERTY(double maxTmp READ maxTmp CONSTANT FINAL)
    Q_PROPERTY(double step READ step CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::Zir::Preset::Flags presets READ presets CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::Zir::Mode::Flags modes READ modes CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::Zir::FanSpeedMode::Flags fanSpeeds READ fanSpeeds CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::Zir::LouverMode::Flags louverModes READ louverModes CONSTANT FINAL)

public:
    ThermoregulatorObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~ThermoregulatorObject() override;

    Rozodu::OVLFUnit<bool, 1>* on() override { return &m_on; }
    Rozodu::OVLFUnit<unsigned short, 1>* targetTemp() override { return &m_targetTemp; }
    Rozodu::OVLEnumFUnit<Zir::Preset::Enum, 1>* preset() override { return &m_preset; }
    Rozodu::OVLEnumFUnit<Zir::Mode::Enum, 1>* mode() override { return &m_mode; }
    Rozodu::OVLEnumFUnit<Zir::FanSpeedMode::Enum, 1>* fsMode() override { return &m_fsMode; }
    Rozodu::OVLEnumFUnit<Zir::LouverMode::Enum, 1>* lvMode() override { return &m_lvMode; }

    // The attributes' target, null when there is none (or no attributes).
    const Zir::ThermoTarget* targetParams() const;
    bool hasTarget() const { return targetParams() != nullptr; }
    // Kelvin; 0 without a target.
    double minTmp() const;
    double maxTmp() const;
    double step() const;
    // Empty without attributes.
    Zir::Preset::Flags presets() const;
    Zir::Mode::Flags modes() const;
    Zir::FanSpeedMode::Flags fanSpeeds() const;
    Zir::LouverMode::Flags louverModes() const;

private:
    Rozodu::OVLFUnit<bool, 1> m_on;
    Rozodu::OVLFUnit<unsigned short, 1> m_targetTemp;
    Rozodu::OVLEnumFUnit<Zir::Preset::Enum, 1> m_preset;
    Rozodu::OVLEnumFUnit<Zir::Mode::Enum, 1> m_mode;
    Rozodu::OVLEnumFUnit<Zir::FanSpeedMode::Enum, 1> m_fsMode;
    Rozodu::OVLEnumFUnit<Zir::LouverMode::Enum, 1> m_lvMode;
};

} // namespace Vesk::Orvel::Logic::Entities
