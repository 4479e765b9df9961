// Extracted once from the device table of the scene's control factory; edit by hand; checked by
// tests/ui/scene/tst_controlfactory.cpp and, against the controls the program registers, by
// tests/ui/registration/tst_controlrows.cpp.
#include "ui/scene/controls/ControlTable.h"

namespace Vesk::Orvel::Engine {

namespace {

// Fields stand in the order of ControlRow: type, type name, legacy control and entity, items
// control and entity. Callers index the array directly with the type, so a row's position matters
// as much as its content. Null control makes hasControl() false: for 22, Stove, setControlMaker()
// warns and createControl() returns null. A filled itemsControl makes twoGenerations() true, as in
// rows 32 to 34, and needs the legacy control filled too, because createControl() tests that one
// first. One class may serve several rows, as WaterMeterControl does for 15, 16 and 17, yet each
// row has its own maker slot.
constexpr std::array<ControlRow, kControlRowCount> kRows{{
    {0, "SwitchingLight", "SwitchingLightControl", "SwitchingLightObject", nullptr, nullptr},
    {1, "DimmingLight", "DimmingLightControl", "DimmingLightObject", nullptr, nullptr},
    {2, "TunableWhiteLight", "TunableWhiteLightControl", "TunableWhiteLightObject", nullptr, nullptr},
    {3, "RgbLight", "RgbLightControl", "RgbLightObject", nullptr, nullptr},
    {4, "RgbwLight", "RgbwLightControl", "RgbwLightObject", nullptr, nullptr},
    {5, "DynamicLight", "DynamicLightControl", "DynamicLightObject", nullptr, nullptr},
    {6, "LightSensor", "LightSensorControl", "LightSensorObject", nullptr, nullptr},
    {7, "PresenceSensor", "PresenceSensorControl", "PresenceSensorObject", nullptr, nullptr},
    {8, "LightingArea", "LightingAreaControl", "LightingAreaObject", nullptr, nullptr},
    {9, "EmergencyUnit", "EmergencyUnitControl", "EmergencyUnitObject", nullptr, nullptr},
    {10, "Door", "DoorControl", "DoorObject", nullptr, nullptr},
    {11, "Turnstile", "TurnstileControl", "TurnstileObject", nullptr, nullptr},
    // Renderers and pools have no entity class of their own: their controls take the live base.
    {12, "AudioRenderer", "AudioRendererControl", "EngineryObject", nullptr, nullptr},
    {13, "VideoRenderer", "VideoRendererControl", "EngineryObject", nullptr, nullptr},
    {14, "Pool", "PoolControl", "EngineryObject", nullptr, nullptr},
    {15, "ColdWaterMeter", "WaterMeterControl", "WaterMeterObject", nullptr, nullptr},
    {16, "HotWaterMeter", "WaterMeterControl", "WaterMeterObject", nullptr, nullptr},
    {17, "WasteWaterMeter", "WaterMeterControl", "WaterMeterObject", nullptr, nullptr},
    {18, "TemperatureSensor", "TemperatureSensorControl", "TmpSensorObject", nullptr, nullptr},
    {19, "Thermoregulator", "ThermoregulatorControl", "ThermoregulatorObject", nullptr, nullptr},
    {20, "Fan", "FanControl", "FanObject", nullptr, nullptr},
    {21, "HeatedFloor", "HeatedFloorControl", "HeatedFloorObject", nullptr, nullptr},
    {22, "Stove", nullptr, nullptr, nullptr, nullptr},
    {23, "Panel", nullptr, nullptr, nullptr, nullptr},
    {24, "Camera", "CameraControl", "CameraObject", nullptr, nullptr},
    {25, "DoorPhone", "DoorPhoneControl", "DoorPhoneObject", nullptr, nullptr},
    {26, "Scenario", nullptr, nullptr, nullptr, nullptr},
    {27, "PushSensor", nullptr, nullptr, nullptr, nullptr},
    {28, "FireSensor", "FireSensorControl", "FireSensorObject", nullptr, nullptr},
    {29, "IntruderSensor", "IntruderSensorControl", "IntruderSensorObject", nullptr, nullptr},
    {30, "LeakageSensor", "LeakageSensorControl", "LeakageSensorObject", nullptr, nullptr},
    {31, "MotionSensor", nullptr, nullptr, nullptr, nullptr},
    {32, "Shutter", "ShutterControl", "ShutterObject", "ShutterControl_", "ShutterObject_"},
    {33, "Curtain", "CurtainControl", "CurtainObject", "CurtainControl_", "CurtainObject_"},
    {34, "Blind", "BlindControl", "BlindObject", "BlindControl_", "BlindObject_"},
    {35, "Screen", nullptr, nullptr, nullptr, nullptr},
    {36, "MeetingRoom", "MeetingRoomControl", "CoworkingResObject", nullptr, nullptr},
    {37, "Workplace", "WorkplaceControl", "CoworkingResObject", nullptr, nullptr},
    {38, "VentilationUnit", "VentilationUnitControl", "VentilationUnitObject", nullptr, nullptr},
    {39, "ElectricAirHeater", "ElectricAirHeaterControl", "ElectricAirHeaterObject", nullptr, nullptr},
    {40, "WaterAirHeater", "WaterAirHeaterControl", "WaterAirHeaterObject", nullptr, nullptr},
    {41, "WaterAirCooler", "WaterAirCoolerControl", "WaterAirCoolerObject", nullptr, nullptr},
    {42, "PlateRecuperator", "RecuperatorControl", "RecuperatorObject", nullptr, nullptr},
    {43, "RotorRecuperator", "RecuperatorControl", "RecuperatorObject", nullptr, nullptr},
    {44, "CoolantRecuperator", "RecuperatorControl", "RecuperatorObject", nullptr, nullptr},
    {45, "BypassRecuperator", "RecuperatorControl", "RecuperatorObject", nullptr, nullptr},
    {46, "InflowDuctFan", "DuctFanControl", "DuctFanObject", nullptr, nullptr},
    {47, "OutflowDuctFan", "DuctFanControl", "DuctFanObject", nullptr, nullptr},
    {48, "InflowAirFilter", "AirFilterControl", "AirFilterObject", nullptr, nullptr},
    {49, "OutflowAirFilter", "AirFilterControl", "AirFilterObject", nullptr, nullptr},
    {50, "InflowAirValve", "AirValveControl", "AirValveObject", nullptr, nullptr},
    {51, "OutflowAirValve", "AirValveControl", "AirValveObject", nullptr, nullptr},
    {52, "HeaterWaterValve", "WaterValveControl", "WaterValveObject", nullptr, nullptr},
    {53, "CoolerWaterValve", "WaterValveControl", "WaterValveObject", nullptr, nullptr},
    {54, "HeaterWaterPump", "WaterPumpControl", "WaterPumpObject", nullptr, nullptr},
    {55, "CoolerWaterPump", "WaterPumpControl", "WaterPumpObject", nullptr, nullptr},
    {56, "DuctTemperatureSensor", "ThermoSensorControl", "ThermoSensorObject", nullptr, nullptr},
    {57, "ImmersionTemperatureSensor", "ThermoSensorControl", "ThermoSensorObject", nullptr, nullptr},
    {58, "DuctHumidifier", "DuctHumidifierControl", "DuctHumidifierObject", nullptr, nullptr},
    {59, "DuctHumiditySensor", "DuctHumiditySensorControl", "DuctHumiditySensorObject", nullptr, nullptr},
    {60, "AirDifferentialPressureSensor", "AirPressureSensorControl", "AirPressureSensorObject", nullptr, nullptr},
    {61, "CapillaryThermostat", "CapillaryThermostatControl", "CapillaryThermostatObject", nullptr, nullptr},
    {62, "InflowAirPipe", "AirPipeControl", "AirPipeObject", nullptr, nullptr},
    {63, "OutflowAirPipe", "AirPipeControl", "AirPipeObject", nullptr, nullptr},
    {64, "Dashboard", "DashboardControl", "DashboardObject", nullptr, nullptr},
    {65, "Portal", "PortalControl", "PortalObject", nullptr, nullptr},
    {66, "Button", "ButtonControl", "ButtonObject", nullptr, nullptr},
    {67, "Selector", "SelectorControl", "SelectorObject", nullptr, nullptr},
    {68, "Indicator", "IndicatorControl", "IndicatorObject", nullptr, nullptr},
    {69, "Regulator", "RegulatorControl", "RegulatorObject", nullptr, nullptr},
    {70, "Editor", "EditorControl", "EditorObject", nullptr, nullptr},
}};

// The row of type t is entry t.
constexpr bool ordered()
{
    // Covers the whole array, including rows the list above might leave out. With kControlRowCount
    // raised to 72 and no row added, the last entry is value-initialised to type 0 with null
    // names; at t = 71 the comparison 0 != 71 then fails the check. A list longer than the count
    // does not compile in the first place.
    for (int t = 0; t < kControlRowCount; ++t) {
        // Only the number is compared. If rows 10 and 11 changed places, t = 10 would find type 11
        // and the result would be false; a wrong class name in a row at its right place passes
        // unnoticed here.
        if (kRows[size_t(t)].type != t)
            return false;
    }
    // Reached only when each entry carries its own index, which is what lets rowOf() in the
    // factory go from a type to its row without a search.
    return true;
}
// Evaluated by the compiler, so a misplaced, repeated or forgotten row stops the build instead of
// giving a device the control of another type at run time. A new type therefore needs its row
// appended at the end and kControlRowCount raised in the same change; the makers array in the
// factory takes its size from that same constant and grows with it.
static_assert(ordered(), "the row of each type is at its value");

} // namespace

// The table is a compile-time constant, so it can be read before main() and from several threads
// without a lock, unlike the makers beside it.
const std::array<ControlRow, kControlRowCount>& controlTable()
{
    // Returned by reference to static storage: pointers to its rows, such as those rowOf() hands
    // out, and the name strings in them stay valid for the whole run.
    return kRows;
}

} // namespace Vesk::Orvel::Engine
