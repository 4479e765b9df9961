// Written by hand from the label rules of the device types; checked by tests/ui/scene/tst_labels.cpp
// and, against the label controls the program registers, by tests/ui/registration/tst_labelrows.cpp.
#include "ui/scene/labels/LabelTable.h"

namespace Vesk::Orvel::Engine {

namespace {

// A type's numeric value is its index here, so lookup needs no search: index 32 gives the Shutter
// row and its ShadingLabelControl. hasLabel() tests the third field for null, so a type without a
// label must have nullptr there; an empty string would count as a label. A new device type needs
// its row at its own value and kLabelRowCount raised with it.
constexpr std::array<LabelRow, kLabelRowCount> kRows{{
    {0, "SwitchingLight", "LightingLabelControl"},
    {1, "DimmingLight", "LightingLabelControl"},
    {2, "TunableWhiteLight", "LightingLabelControl"},
    {3, "RgbLight", "LightingLabelControl"},
    {4, "RgbwLight", "LightingLabelControl"},
    {5, "DynamicLight", nullptr},
    {6, "LightSensor", "SensorLabelControl"},
    {7, "PresenceSensor", "SensorLabelControl"},
    {8, "LightingArea", "LightAreaLabelControl"},
    {9, "EmergencyUnit", "LightingLabelControl"},
    {10, "Door", nullptr},
    {11, "Turnstile", nullptr},
    {12, "AudioRenderer", nullptr},
    {13, "VideoRenderer", nullptr},
    {14, "Pool", nullptr},
    {15, "ColdWaterMeter", "WaterLabelControl"},
    {16, "HotWaterMeter", "WaterLabelControl"},
    {17, "WasteWaterMeter", "WaterLabelControl"},
    {18, "TemperatureSensor", "ClimateLabelControl"},
    {19, "Thermoregulator", nullptr},
    {20, "Fan", nullptr},
    {21, "HeatedFloor", nullptr},
    {22, "Stove", nullptr},
    {23, "Panel", nullptr},
    {24, "Camera", nullptr},
    {25, "DoorPhone", nullptr},
    {26, "Scenario", nullptr},
    {27, "PushSensor", nullptr},
    {28, "FireSensor", nullptr},
    {29, "IntruderSensor", nullptr},
    {30, "LeakageSensor", nullptr},
    {31, "MotionSensor", nullptr},
    {32, "Shutter", "ShadingLabelControl"},
    {33, "Curtain", "ShadingLabelControl"},
    {34, "Blind", "ShadingLabelControl"},
    {35, "Screen", nullptr},
    {36, "MeetingRoom", "CoworkingLabelControl"},
    {37, "Workplace", nullptr},
    {38, "VentilationUnit", "VentilationUnitLabelControl"},
    {39, "ElectricAirHeater", "AirLabelControl"},
    {40, "WaterAirHeater", "AirLabelControl"},
    {41, "WaterAirCooler", "AirLabelControl"},
    {42, "PlateRecuperator", "AirLabelControl"},
    {43, "RotorRecuperator", "AirLabelControl"},
    {44, "CoolantRecuperator", "AirLabelControl"},
    {45, "BypassRecuperator", "AirLabelControl"},
    {46, "InflowDuctFan", "AirLabelControl"},
    {47, "OutflowDuctFan", "AirLabelControl"},
    {48, "InflowAirFilter", "AirLabelControl"},
    {49, "OutflowAirFilter", "AirLabelControl"},
    {50, "InflowAirValve", "AirLabelControl"},
    {51, "OutflowAirValve", "AirLabelControl"},
    {52, "HeaterWaterValve", "AirLabelControl"},
    {53, "CoolerWaterValve", "AirLabelControl"},
    {54, "HeaterWaterPump", "AirLabelControl"},
    {55, "CoolerWaterPump", "AirLabelControl"},
    {56, "DuctTemperatureSensor", "AirLabelControl"},
    {57, "ImmersionTemperatureSensor", "AirLabelControl"},
    {58, "DuctHumidifier", "AirLabelControl"},
    {59, "DuctHumiditySensor", "AirLabelControl"},
    {60, "AirDifferentialPressureSensor", "AirLabelControl"},
    {61, "CapillaryThermostat", "AirLabelControl"},
    {62, "InflowAirPipe", nullptr},
    {63, "OutflowAirPipe", nullptr},
    {64, "Dashboard", "DashboardLabelControl"},
    {65, "Portal", "PortalLabelControl"},
    {66, "Button", "ButtonLabelControl"},
    {67, "Selector", "SelectorLabelControl"},
    {68, "Indicator", "IndicatorLabelControl"},
    {69, "Regulator", "RegulatorLabelControl"},
    {70, "Editor", nullptr},
}};

// Runs at compile time and looks at the type field alone; the two names in a row are not checked.
constexpr bool ordered()
{
    for (int t = 0; t < kLabelRowCount; ++t) {
        // With rows 5 and 6 swapped, t = 5 meets type 6 and the check fails. A missing last row is
        // caught too: index 70 would hold a zeroed row, whose type 0 is not 70.
        if (kRows[size_t(t)].type != t)
            return false;
    }
    return true;
}
// A misplaced row stops the build here; code that indexes by type would otherwise read another
// type's label control without any sign of it.
static_assert(ordered(), "the row of each type is at its value");

} // namespace

// Returns a reference to constant static storage, so a pointer to a row stays valid for the life
// of the program. Indexing is unchecked, so a caller must first test that the type is from 0 to
// 70.
const std::array<LabelRow, kLabelRowCount>& labelTable()
{
    return kRows;
}

} // namespace Vesk::Orvel::Engine
