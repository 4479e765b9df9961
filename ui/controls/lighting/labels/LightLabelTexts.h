#pragma once

#include <QString>
#include <QVector>

#include <optional>

#include "model/ClimateEnums.h"
#include "model/ZirEnums.h"
#include "packets/enums/DMCurve.h"
#include "packets/enums/OccupancyAction.h"
#include "packets/enums/VacancyAction.h"
#include "packets/holders/IdxVal.h"

namespace Vesk::Orvel::Engine::Controls {

// The texts of the lighting labels (lights, sensors and lighting areas), over plain values so
// that the label controls only gather what a row needs and write what comes back. A value the
// label reads from a stored channel is an optional: empty while the channel is not valid.
//
// Language keys are resolved through the loaded language pack (the key itself while none is
// loaded); "---", "none", "MASK", "unknown", "Unknown" and the sensors' and areas' "on", "off",
// "invalid" and "Invalid" are fixed texts.

// A raw DALI arc power level as the percentage text the DALI rows show: one decimal, none at
// exactly 100; "none" for NaN. Levels above 254 are converted like any other.
QString powerValue(double level, Rozodu::DMCurve::Enum curve);

// The language texts of a lighting area's presence actions; "Invalid" for a value without one.
QString toString(Rozodu::OccupancyAction::Enum action);
QString toString(Rozodu::VacancyAction::Enum action);

namespace LabelTexts {

// What a light label reads from its light, by the light's kind. Colour channels are 0..10000:
// red, green, blue and, for an RGBW light, white.
struct LightReading
{
    Zir::EngineryType::Enum type = Zir::EngineryType::SwitchingLight;
    std::optional<bool> on;
    std::optional<int> level;
    bool simple = false;
    std::optional<QVector<int>> channels;
    std::optional<int> kelvin;
    std::optional<int> charge;
    std::optional<int> mode;
};

// Brightness or on/off state; "---" for a kind without one (an emergency unit).
QString brightness(const LightReading& light);
// "6500K" for a tunable white light, "---" for every other kind.
QString colourTemperature(const LightReading& light);
// "charge:mode" for an emergency unit, "---" for every other kind.
QString emergency(const LightReading& light);

// A DALI binding as its letter and address: G group, B broadcast, A device, U any other kind.
QString busBinder(Zir::BusBinding::Enum binding, int address);
// A KNX control's address and its state address on the next line.
QString knxAddress(const QString& control, const QString& state);
// A controller's I/O channel: R single relay, G relay group, C any other provider type.
QString ioChannel(int providerType, int channel);
// The bus line shown below a light's address: the bus of a DALI, KNX or relay controller
// manager, nothing below any other (managerType -1: no manager).
QString lightBusLine(int managerType, const QString& bus);
// The same below a sensor's address, where only a DALI manager's bus is shown.
QString sensorBusLine(int managerType, const QString& bus);

// The DALI gear a light's first provider offers: the DALI rows show "---" without one, and all
// but the groups on emergency gear.
enum class DaliGear { None, Emergency, Normal };

// Physical minimum (maskable false), power-on and system-failure level (maskable true: 255
// reads "MASK").
QString daliLevel(DaliGear gear, std::optional<int> raw, Rozodu::DMCurve::Enum curve, bool maskable);
QString daliMinMax(DaliGear gear, std::optional<int> min, std::optional<int> max, Rozodu::DMCurve::Enum curve);
// The set groups in list order joined by ";"; "none" when no flag is set.
QString daliGroups(DaliGear gear, const std::optional<QVector<Rozodu::IdxVal<bool>>>& groups);
QString daliFadeTime(DaliGear gear, std::optional<int> value);
QString daliFadeRate(DaliGear gear, std::optional<int> value);

// A lighting area's rows.
QString areaState(std::optional<bool> presence, std::optional<int> luminosity);
QString areaTuningType(std::optional<int> type);
QString areaPresenceActions(int occupancyAction, double occupancyLevel, int occupancyScene, int vacancyAction,
                            double vacancyLevel, int vacancyScene);
QString areaTargetLuminosity(int luminosity);
QString areaHysteresis(int hysteresis);
QString areaTuningSpeed(double speed);

// A sensor's rows.
// The target group of a combined sensor: "none" for 255.
QString sensorTargetGroup(std::optional<int> group);
// The groups of a DALI-2 sensor: up to three, then "...".
QString sensorGroups(const std::optional<QVector<Rozodu::IdxVal<bool>>>& groups);
QString sensorLuminosity(std::optional<int> luminosity);
QString sensorPresence(std::optional<bool> presence);
// Ten times the raw hold time.
QString sensorHoldTime(std::optional<int> raw);

} // namespace LabelTexts

} // namespace Vesk::Orvel::Engine::Controls
