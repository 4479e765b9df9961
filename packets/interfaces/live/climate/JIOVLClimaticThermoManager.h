/*
 * Offers the same method names as JIOVLClimaticThermoControl, but its units take 2 as their last
 * template argument instead of 1. Neither interface derives from the other, so a cast must name
 * the one that is wanted.
 */
#pragma once

#include "packets/units/live/OVLEnumFUnit.h"
#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLClimaticThermoManager
{
public:
    virtual OVLFUnit<unsigned short, 2>* targetTemp() = 0;
    virtual OVLEnumFUnit<Zir::Preset::Enum, 2>* preset() = 0;
    virtual OVLEnumFUnit<Zir::Mode::Enum, 2>* mode() = 0;
    virtual OVLEnumFUnit<Zir::FanSpeedMode::Enum, 2>* fsMode() = 0;
    virtual OVLEnumFUnit<Zir::LouverMode::Enum, 2>* lvMode() = 0;
    virtual ~JIOVLClimaticThermoManager() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLClimaticThermoManager, "Rozodu::JIOVLClimaticThermoManager")
