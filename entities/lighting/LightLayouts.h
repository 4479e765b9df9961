#pragma once

#include "packets/classid/ClassId.h"

namespace Vesk::Orvel::Logic::Entities {

// Where each lighting device keeps its functions on the wire: the class id of each function in
// items, the legacy variables it is commanded through and the legacy state variables it
// reports. The live devices and their demo twins both read these rows, so that the two sides
// cannot drift apart. A legacy state index is also the device's validity entry for it.
namespace LightLayout {

using ClassId = Rozodu::ClassId::Enum;
using C = Rozodu::ClassId;

// The legacy command index of a device's own switch-on: the next index switches it off.
inline constexpr int kSwitchOn = 0;

// Switching a light alone (single action) or with its group.
struct OnOff
{
    ClassId single;
    ClassId group;
    // The group command carries the wanted state itself instead of a level of 100 or 0.
    bool groupCarriesState;
    // The group's legacy switch-on; the next index switches the group off.
    int legacyGroup;

    // The legacy command variable of a switch, which always carries true: its index alone tells
    // on from off, and the light alone from its group.
    constexpr int legacyIndex(bool on, bool singleAction) const
    {
        return (singleAction ? kSwitchOn : legacyGroup) + (on ? 0 : 1);
    }
};

// A brightness level of one light or of its group.
struct Level
{
    ClassId single;
    ClassId group;
    int legacySingle;
    int legacyGroup;
};

struct DimmingLight
{
    static constexpr OnOff onOff{C::DimmingLight_On, C::DimmingLight_GroupLevel, false, 5};
    static constexpr Level level{C::DimmingLight_BrightnessLevel, C::DimmingLight_GroupLevel, 3, 7};
    static constexpr ClassId powerClass = C::DimmingLight_Power;
    static constexpr int onState = 2;
    static constexpr int levelState = 4;
    static constexpr int powerState = 8;
};

// The group switches with the group level, 100 and 0, as the dimmable light's does.
struct SwitchingLight
{
    static constexpr OnOff onOff{C::SwitchingLight_On, C::SwitchingLight_GroupLevel, false, 3};
    static constexpr ClassId powerClass = C::SwitchingLight_Power;
    static constexpr int onState = 2;
    static constexpr int powerState = 5;
};

struct DynamicLight
{
    static constexpr OnOff onOff{C::DynamicLight_On, C::DynamicLight_GroupOn, true, 5};
    static constexpr ClassId indexClass = C::DynamicLight_ScenarioIndex;
    static constexpr int indexCommand = 3;
    static constexpr int onState = 2;
    static constexpr int indexState = 4;
};

// The colour lights: the colour of the tunable-white light is its temperature in kelvin.
struct RgbLight
{
    static constexpr OnOff onOff{C::RgbLight_On, C::RgbLight_GroupLevel, false, 5};
    static constexpr Level level{C::RgbLight_BrightnessLevel, C::RgbLight_GroupLevel, 7, 9};
    static constexpr ClassId colourClass = C::RgbLight_Color;
    static constexpr ClassId powerClass = C::RgbLight_Power;
    static constexpr int colourCommand = 3;
    static constexpr int onState = 2;
    static constexpr int levelState = 8;
    static constexpr int colourState = 4;
    static constexpr int powerState = 10;
};

struct RgbwLight
{
    static constexpr OnOff onOff{C::RgbwLight_On, C::RgbwLight_GroupLevel, false, 7};
    static constexpr Level level{C::RgbwLight_BrightnessLevel, C::RgbwLight_GroupLevel, 3, 9};
    static constexpr ClassId colourClass = C::RgbwLight_Color;
    static constexpr ClassId powerClass = C::RgbwLight_Power;
    static constexpr int colourCommand = 5;
    static constexpr int onState = 2;
    static constexpr int levelState = 4;
    static constexpr int colourState = 6;
    static constexpr int powerState = 10;
};

struct TunableWhiteLight
{
    static constexpr OnOff onOff{C::TunableWhiteLight_On, C::TunableWhiteLight_GroupLevel, false, 7};
    static constexpr Level level{C::TunableWhiteLight_BrightnessLevel, C::TunableWhiteLight_GroupLevel, 3, 9};
    static constexpr ClassId colourClass = C::TunableWhiteLight_Temperature;
    static constexpr ClassId powerClass = C::TunableWhiteLight_Power;
    static constexpr int colourCommand = 5;
    static constexpr int onState = 2;
    static constexpr int levelState = 4;
    static constexpr int colourState = 6;
    static constexpr int powerState = 10;
};

// The lamp switches with the group level, 100 and 0, as the dimmable light's does. A test
// command carries its flag itself: true starts the test, false stops it.
struct EmergencyUnit
{
    static constexpr OnOff onOff{C::EmergencyUnit_On, C::EmergencyUnit_GroupLevel, false, 3};
    static constexpr ClassId chargeClass = C::EmergencyUnit_ChargeLevel;
    static constexpr ClassId modeClass = C::EmergencyUnit_Mode;
    static constexpr ClassId functionTestClass = C::EmergencyUnit_FunctionTest;
    static constexpr ClassId functionAutoTestClass = C::EmergencyUnit_FunctionAutoTestOn;
    static constexpr ClassId functionRecordClass = C::EmergencyUnit_LastFunctionTestInfo;
    static constexpr ClassId durationTestClass = C::EmergencyUnit_DurationTest;
    static constexpr ClassId durationAutoTestClass = C::EmergencyUnit_DurationAutoTestOn;
    static constexpr ClassId durationRecordClass = C::EmergencyUnit_LastDurationTestInfo;
    static constexpr int onState = 2;
    static constexpr int chargeState = 5;
    static constexpr int modeState = 6;
    static constexpr int functionTestCommand = 7;
    static constexpr int functionAutoTestState = 8;
    static constexpr int functionRecordState = 9;
    static constexpr int durationTestCommand = 10;
    static constexpr int durationAutoTestState = 11;
    static constexpr int durationRecordState = 12;
};

// The sensors switch by index alone, kSwitchOn on and the next index off, both carrying true.
struct LightSensor
{
    static constexpr ClassId onClass = C::LightSensor_On;
    static constexpr ClassId luminosityClass = C::LightSensor_CurrentLuminosity;
    static constexpr int onState = 2;
    static constexpr int luminosityState = 3;
};

struct PresenceSensor
{
    static constexpr ClassId onClass = C::PresenceSensor_On;
    static constexpr ClassId presenceClass = C::PresenceSensor_CurrentPresence;
    static constexpr ClassId holdTimeClass = C::PresenceSensor_HoldTime;
    static constexpr int onState = 2;
    static constexpr int presenceState = 3;
    static constexpr int holdTimeState = 4;
};

// A lighting area speaks items only: the class ids of its states, in the order its channels are
// listened to and its twin's units answer.
struct LightingArea
{
    static constexpr ClassId states[] = {
        C::LightingArea_On,
        C::LightingArea_Discovery,
        C::LightingArea_Pause,
        C::LightingArea_TuningType,
        C::LightingArea_OccupancyAction,
        C::LightingArea_OccupancyLevel,
        C::LightingArea_OccupancyScene,
        C::LightingArea_VacancyAction,
        C::LightingArea_VacancyLevel,
        C::LightingArea_VacancyScene,
        C::LightingArea_TargetLuminosity,
        C::LightingArea_Hysteresis,
        C::LightingArea_TuningSpeed,
        C::LightingArea_Presence,
        C::LightingArea_Luminosity,
        C::LightingArea_HoldTime,
        C::LightingArea_CurrentProfile,
        C::LightingArea_Profiles,
        C::LightingArea_Buttons,
    };
};

// The lighting subsystem: commands that carry true, a scene's recall and store, and the states
// of all its lights and sensors together. The chart is asked for and answered in variables of
// its own; the nominal power is reported in every protocol.
struct Lighting
{
    static constexpr int allOnCommand = 0;
    static constexpr int allOffCommand = 1;
    static constexpr int allOnState = 2;
    static constexpr int allOffState = 3;
    static constexpr int saveScene1Command = 4;
    static constexpr int recallScene1Command = 5;
    static constexpr int scene1State = 6;
    static constexpr int saveScene2Command = 7;
    static constexpr int recallScene2Command = 8;
    static constexpr int scene2State = 9;
    static constexpr int powerState = 10;
    static constexpr int chartRequest = 11;
    static constexpr int chartAnswer = 12;
    static constexpr int lightSensorsOnCommand = 13;
    static constexpr int lightSensorsOffCommand = 14;
    static constexpr int lightSensorsOnState = 15;
    static constexpr int lightSensorsOffState = 16;
    static constexpr int presenceSensorsOnCommand = 17;
    static constexpr int presenceSensorsOffCommand = 18;
    static constexpr int presenceSensorsOnState = 19;
    static constexpr int presenceSensorsOffState = 20;
    static constexpr int levelCommand = 21;
    static constexpr int levelState = 22;
    static constexpr int nominalPower = 255;
};

} // namespace LightLayout

} // namespace Vesk::Orvel::Logic::Entities
