#pragma once

#include <QString>

#include <optional>
#include <vector>

// The rows of the air-handling members' and the ventilation units' balloons from their channels'
// values, each row only for a valid value, in the order the balloon shows them.
namespace Vesk::Orvel::Engine::Controls::AirLabelTexts {

struct Row
{
    QString caption;
    QString value;
    QString state;
    bool operator==(const Row& other) const
    {
        return caption == other.caption && value == other.value && state == other.state;
    }
};
using Rows = std::vector<Row>;

// Number texts: whole percent of hundredths (halves up), hundredths with two decimals in the
// current locale, a signed whole number, hundredths of a kelvin in degrees Celsius with one
// decimal.
QString percent(int raw);
QString hundredths(int raw);
QString whole(int value);
QString celsius(int raw);

template<class T>
using V = std::optional<T>;

Rows ductFan(V<bool> on, V<bool> overheat, V<bool> noPressureDrop, V<int> runningTime, V<int> frequency,
             V<int> amperage, V<int> velocity);
Rows ductHumiditySensor(V<int> humidity, V<bool> failure);
Rows ductHumidifier(V<bool> on);
Rows airPressureSensor(V<int> pressureDrop, V<bool> failure);
Rows capillaryThermostat(V<bool> triggered);
Rows airFilter(V<bool> dirty);
// rawLevel: the level's stored value whatever its validity, which marks an opened valve.
Rows airValve(V<int> motion, V<int> level, int rawLevel);
Rows waterAirHeater(V<int> status, V<bool> freezingThreat);
Rows waterAirCooler(V<int> status, V<bool> freezingThreat);
Rows waterPump(V<bool> on, V<bool> overheat, V<int> runningTime);
Rows waterValve(V<int> level);
Rows electricAirHeater(V<bool> on, V<bool> overheat, V<int> powerLevel);
Rows thermoSensor(V<int> temperature, V<bool> failure);
// type: the recuperator's equipment type; the active part's values count for the rotor and
// coolant types, the bypass level for the bypass type.
Rows recuperator(int type, V<bool> on, V<int> recuperationLevel, V<int> bypassLevel, V<bool> freezingThreat);
Rows ventilationUnit(V<bool> on, V<bool> failure, V<bool> noInputVoltage);

} // namespace Vesk::Orvel::Engine::Controls::AirLabelTexts
