/*
 * Exposes the live units of a climate control: the target temperature as an unsigned short, and
 * preset, mode, fan speed mode and louver mode as enum units. All of them take 1 as their last
 * template argument.
 */
#pragma once

#include "packets/units/live/OVLEnumFUnit.h"
#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLClimaticThermoControl
{
public:
    virtual OVLFUnit<unsigned short, 1>* targetTemp() = 0;
    virtual OVLEnumFUnit<Zir::Preset::Enum, 1>* preset() = 0;
    virtual OVLEnumFUnit<Zir::Mode::Enum, 1>* mode() = 0;
    virtual OVLEnumFUnit<Zir::FanSpeedMode::Enum, 1>* fsMode() = 0;
    virtual OVLEnumFUnit<Zir::LouverMode::Enum, 1>* lvMode() = 0;
    virtual ~JIOVLClimaticThermoControl() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLClimaticThermoControl, "Rozodu::JIOVLClimaticThermoControl")
