#pragma once

#include "packets/classid/ClassId.h"

namespace Vesk::Orvel::Logic::Entities {

// Where each climate device keeps its functions on the wire: the class id of each function in
// items, the legacy variables it is commanded through and the legacy state variables it
// reports. The live devices and their demo twins both read these rows. A legacy state index is
// also the device's validity entry for it.
namespace ClimateLayout {

using ClassId = Rozodu::ClassId::Enum;
using C = Rozodu::ClassId;

// An on/off function: legacy commands switchOn (true) and switchOn + 1 (false), both carrying
// true; the state comes back as a bool at state.
struct OnOff
{
    ClassId cls;
    int switchOn;
    int state;

    constexpr int legacyIndex(bool on) const { return switchOn + (on ? 0 : 1); }
};

// A dimension commanded at one legacy index and reported at another.
struct Dimension
{
    ClassId cls;
    int command;
    int state;
};

struct Thermoregulator
{
    static constexpr OnOff on{C::Thermoregulator_On, 0, 2};
    static constexpr Dimension target{C::Thermoregulator_TargetTemperature, 3, 4};
    static constexpr Dimension preset{C::Thermoregulator_Preset, 5, 6};
    static constexpr Dimension mode{C::Thermoregulator_Mode, 7, 8};
    static constexpr Dimension fanSpeed{C::Thermoregulator_FanSpeedMode, 9, 10};
    static constexpr Dimension louver{C::Thermoregulator_LouverMode, 11, 12};
};

struct Fan
{
    static constexpr OnOff on{C::Fan_On, 0, 2};
};

struct HeatedFloor
{
    static constexpr OnOff on{C::HeatedFloor_On, 0, 2};
};

// The measured temperature in hundredths of a kelvin, and its chart.
struct TemperatureSensor
{
    static constexpr ClassId temperatureClass = C::TemperatureSensor_Temperature;
    static constexpr ClassId chartClass = C::TemperatureSensor_Chart;
    static constexpr int temperatureState = 0;
    static constexpr int chartRequest = 1;
    static constexpr int chartAnswer = 2;
};

// A switch of all members of one kind: commanded as an on/off function, reported as two flags,
// all members on and all members off.
struct GroupOnOff
{
    ClassId cls;
    int switchOn;
    int allOnState;
    int allOffState;

    constexpr int legacyIndex(bool on) const { return switchOn + (on ? 0 : 1); }
};

// The climate subsystem: the group values of its members. The enumerated dimensions travel in
// legacy variables as the bit index of their flag.
struct Climate
{
    static constexpr GroupOnOff thermoregulatorsOn{C::Climate_ThermoregulatorsOn, 1, 3, 4};
    static constexpr GroupOnOff heatedFloorsOn{C::Climate_HeatedFloorsOn, 15, 17, 18};
    static constexpr GroupOnOff fansOn{C::Climate_FansOn, 19, 21, 22};
    static constexpr Dimension target{C::Climate_TargetTemperature, 5, 6};
    static constexpr Dimension preset{C::Climate_Preset, 7, 8};
    static constexpr Dimension mode{C::Climate_Mode, 9, 10};
    static constexpr Dimension fanSpeed{C::Climate_FanSpeedMode, 11, 12};
    static constexpr Dimension louver{C::Climate_LouverMode, 13, 14};
    static constexpr ClassId temperatureClass = C::Climate_Temperature;
    static constexpr int temperatureState = 0;
    static constexpr ClassId chartClass = C::Climate_Chart;
    static constexpr int chartRequest = 23;
    static constexpr int chartAnswer = 24;
};

} // namespace ClimateLayout

} // namespace Vesk::Orvel::Logic::Entities
