/*
 * Turns the channel values of ventilation devices into balloon rows of caption, value and state
 * word, with the texts looked up by key through lang. Each kind of device has a function that
 * starts from an empty list and appends its rows in display order, mostly through a few shared
 * helpers. An empty optional passes through these helpers without leaving a row, so callers hand
 * in whatever they have, and a device with no valid value gives an empty list. No result is kept
 * between calls, so each rebuild looks up its texts and number formats afresh.
 */
#include "ui/controls/air/labels/AirLabelTexts.h"

#include <QLocale>

#include "app/values/Conversions.h"
#include "model/ZirEnums.h"
#include "packets/enums/MotionFlapState.h"
#include "packets/enums/WACStatus.h"
#include "packets/enums/WAHStatus.h"
#include "ui/controls/labels/LabelSupport.h"

namespace Vesk::Orvel::Engine::Controls::AirLabelTexts {

using Labels::lang;

namespace {

// State words for a row's third field; an empty state there marks the row as neither good nor bad.
const QString kGood = QStringLiteral("good");
const QString kBad = QStringLiteral("bad");

// A flag row: a text and a state word each way.
void flag(Rows& rows, const char* caption, V<bool> value, const char* yes, const char* no, const QString& yesState,
          const QString& noState = QString())
{
    // An invalid value adds no row, so it cannot be mistaken for a no. The caller decides what is
    // good: a running state passes kGood for yes, an overheat passes kBad. With noState left out,
    // the no side is unmarked.
    if (value)
        rows.push_back({lang(caption), lang(*value ? yes : no), *value ? yesState : noState});
}

void percentRow(Rows& rows, const char* caption, V<int> raw)
{
    if (raw)
        rows.push_back({lang(caption), percent(*raw), QString()});
}

// A value key whose %1 takes the number's text.
void templated(Rows& rows, const char* caption, const char* valueKey, V<QString> number)
{
    // The translated text has to contain %1; without it QString::arg only warns and returns the
    // text without the number.
    if (number)
        rows.push_back({lang(caption), lang(valueKey).arg(*number), QString()});
}

// Calls format only for a valid value and passes an empty one on, so that templated drops the row.
template<class F>
V<QString> textOf(V<int> value, F format)
{
    return value ? V<QString>(format(*value)) : std::nullopt;
}

// A status row: the key of a known status, an empty value for any other; working is good.
template<std::size_t N>
void status(Rows& rows, const char* caption, V<int> value, const char* const (&keys)[N], int working)
{
    // N is taken from the array, so the bound follows the table. With the heater's five keys, 0 to
    // 4 find a text, while 5 or -1 still adds the row, with its caption and a blank value.
    if (value)
        rows.push_back({lang(caption), *value >= 0 && *value < int(N) ? lang(keys[*value]) : QString(),
                        *value == working ? kGood : QString()});
}

// Shared by the humidity, pressure and temperature sensors, so that their failure rows read alike.
void sensorFailure(Rows& rows, V<bool> failure)
{
    flag(rows, "enginerySensorFailureCaption", failure, "enginerySensorIsFailure", "enginerySensorNoFailure", kBad);
}

} // namespace

QString percent(int raw)
{
    // Only %1 is replaced; the last % stays as the sign. airValve tests its range with the same
    // rawToU8, so that test and this text cannot disagree.
    return QStringLiteral("%1%").arg(rawToU8(raw));
}

QString hundredths(int raw)
{
    // Dividing by 100.0 and not by 100 keeps the fraction: 4987 gives 49.87 and 5 gives 0.05, with
    // the locale's own decimal sign.
    return QLocale().toString(raw / 100.0, 'f', 2);
}

QString whole(int value)
{
    // Uses the locale's grouping, so 1250 reads 1,250 in US English.
    return QLocale().toString(double(value), 'f', 0);
}

QString celsius(int raw)
{
    // raw must not be negative, as the cast to unsigned would wrap it round to a huge number.
    // Frost is still a positive raw, because the unit counts from absolute zero.
    return QLocale().toString(NavotoC(unsigned(raw)), 'f', 1);
}

Rows ductFan(V<bool> on, V<bool> overheat, V<bool> noPressureDrop, V<int> runningTime, V<int> frequency,
             V<int> amperage, V<int> velocity)
{
    Rows rows;
    flag(rows, "engineryDuctFanStateCaption", on, "engineryDuctFanStateOn", "engineryDuctFanStateOff", kGood);
    flag(rows, "engineryDuctFanOverheatCaption", overheat, "engineryDuctFanIsOverheat", "engineryDuctFanNoOverheat",
         kBad);
    // Yes is the bad answer here, since the flag reports that the pressure drop is missing.
    flag(rows, "engineryDuctFanNoPressureDropCaption", noPressureDrop, "engineryDuctFanNoPressureDrop",
         "engineryDuctFanPressureDrop", kBad);
    // QString::number ignores the locale, so 12500 stays 12500 without a grouping sign, unlike the
    // result of whole.
    templated(rows, "engineryDuctFanRunningTimeCaption", "engineryDuctFanRunningTimeValue",
              textOf(runningTime, [](int n) { return QString::number(n); }));
    // The frequency and the amperage both arrive in hundredths, so a raw 5000 goes into the text
    // as 50.00.
    templated(rows, "engineryDuctFanConverterFrequencyCaption", "engineryDuctFanConverterFrequencyValue",
              textOf(frequency, hundredths));
    templated(rows, "engineryDuctFanConverterAmperageCaption", "engineryDuctFanConverterAmperageValue",
              textOf(amperage, hundredths));
    percentRow(rows, "engineryDuctFanVelocityLevelCaption", velocity);
    return rows;
}

Rows ductHumiditySensor(V<int> humidity, V<bool> failure)
{
    Rows rows;
    percentRow(rows, "engineryDuctHumiditySensorHumidityCaption", humidity);
    sensorFailure(rows, failure);
    return rows;
}

Rows ductHumidifier(V<bool> on)
{
    Rows rows;
    flag(rows, "engineryDuctHumidifierStateCaption", on, "engineryDuctHumidifierOn", "engineryDuctHumidifierOff", kGood);
    return rows;
}

Rows airPressureSensor(V<int> pressureDrop, V<bool> failure)
{
    Rows rows;
    // The pressure is not scaled: a raw 120 is shown as 120.
    templated(rows, "engineryAirPressureSensorPressureDropCaption", "engineryAirPressureSensorPressureDropValue",
              textOf(pressureDrop, whole));
    sensorFailure(rows, failure);
    return rows;
}

Rows capillaryThermostat(V<bool> triggered)
{
    Rows rows;
    flag(rows, "engineryCapillaryThermostatTriggeredCaption", triggered, "engineryCapillaryThermostatTriggeredYes",
         "engineryCapillaryThermostatTriggeredNo", kGood);
    return rows;
}

Rows airFilter(V<bool> dirty)
{
    Rows rows;
    flag(rows, "engineryAirFilterIsDirtyCaption", dirty, "engineryAirFilterIsDirtyYes", "engineryAirFilterIsDirtyNo",
         kBad);
    return rows;
}

// The state row comes from the motion and, for a stopped valve, from the level as well; a percent
// row follows for a level between the ends. Stopped at 4000 gives the stopped text and a row of
// 40%, while stopped at 10000 gives the closed text alone.
Rows airValve(V<int> motion, V<int> level, int rawLevel)
{
    using M = Rozodu::MotionFlapState;
    Rows rows;
    // The level row further down does not depend on this one: without a valid motion a part-way
    // level is still shown.
    if (motion) {
        QString value;
        QString state;
        switch (*motion) {
        case M::Opening:
            value = lang("engineryAirValveStateOpening");
            break;
        case M::Closing:
            value = lang("engineryAirValveStateClosing");
            break;
        case M::Stopped:
            // level is tested before it is read, and an invalid one ends up at the stopped text.
            // Only the exact values 0 and 10000 count as ends here.
            if (level && *level == 0)
                value = lang("engineryAirValveStateOpened");
            else if (level && *level == 10000)
                value = lang("engineryAirValveStateClosed");
            else
                value = lang("engineryAirValveStateStopped");
            // rawLevel decides the mark, not level: if the level is invalid but its stored number
            // is 0, the text says stopped and the row is still marked good. A moving valve is
            // never marked.
            state = rawLevel == 0 ? kGood : QString();
            break;
        // An unknown motion keeps its row, with the caption and a blank value.
        default:
            break;
        }
        rows.push_back({lang("engineryAirValveStateCaption"), value, state});
    }
    // At either end the state row says open or closed instead.
    if (level && rawToU8(*level) >= 1 && rawToU8(*level) <= 99)
        percentRow(rows, "engineryAirValvePositionLevelCaption", level);
    return rows;
}

Rows waterAirHeater(V<int> value, V<bool> freezingThreat)
{
    // In the order of the status values.
    static const char* const keys[] = {"engineryAirHeaterStatusNone", "engineryAirHeaterStatusStopped",
                                       "engineryAirHeaterStatusWorking", "engineryAirHeaterStatusWarming",
                                       "engineryAirHeaterStatusStandby"};
    // Ties the table to the enum: the fifth key has index 4, so a change that moves Standby stops
    // the build until the keys are adapted. A status added after Standby passes this check and
    // would show a blank value.
    static_assert(Rozodu::WAHStatus::Standby == 4);
    Rows rows;
    status(rows, "engineryAirHeaterStatusCaption", value, keys, Rozodu::WAHStatus::Working);
    flag(rows, "engineryAirHeaterIsFreezingThreatCaption", freezingThreat, "engineryAirHeaterIsFreezingThreatYes",
         "engineryAirHeaterIsFreezingThreatNo", kBad);
    return rows;
}

Rows waterAirCooler(V<int> value, V<bool> freezingThreat)
{
    static const char* const keys[] = {"engineryAirCoolerStatusNone", "engineryAirCoolerStatusStopped",
                                       "engineryAirCoolerStatusWorking", "engineryAirCoolerStatusStandby"};
    // The cooler has no warming status, so its standby is 3 where the heater's is 4, and the two
    // key tables cannot be shared.
    static_assert(Rozodu::WACStatus::Standby == 3);
    Rows rows;
    status(rows, "engineryAirCoolerStatusCaption", value, keys, Rozodu::WACStatus::Working);
    flag(rows, "engineryAirCoolerIsFreezingThreatCaption", freezingThreat, "engineryAirCoolerIsFreezingThreatYes",
         "engineryAirCoolerIsFreezingThreatNo", kBad);
    return rows;
}

Rows waterPump(V<bool> on, V<bool> overheat, V<int> runningTime)
{
    Rows rows;
    flag(rows, "engineryWaterPumpStateCaption", on, "engineryWaterPumpStateOn", "engineryWaterPumpStateOff", kGood);
    flag(rows, "engineryWaterPumpIsOverheatCaption", overheat, "engineryWaterPumpIsOverheatYes",
         "engineryWaterPumpIsOverheatNo", kBad);
    templated(rows, "engineryWaterPumpRunningTimeCaption", "engineryWaterPumpRunningTimeValue",
              textOf(runningTime, [](int n) { return QString::number(n); }));
    return rows;
}

Rows waterValve(V<int> level)
{
    Rows rows;
    percentRow(rows, "engineryWaterValvePositionLevelCaption", level);
    return rows;
}

Rows electricAirHeater(V<bool> on, V<bool> overheat, V<int> powerLevel)
{
    Rows rows;
    flag(rows, "engineryElectricAirHeaterStateCaption", on, "engineryElectricAirHeaterStateOn",
         "engineryElectricAirHeaterStateOff", kGood);
    // The one member whose absence of overheat is marked good.
    flag(rows, "engineryElectricAirHeaterIsOverheatCaption", overheat, "engineryElectricAirHeaterIsOverheatYes",
         "engineryElectricAirHeaterIsOverheatNo", kBad, kGood);
    percentRow(rows, "engineryElectricAirHeaterPowerLevelCaption", powerLevel);
    return rows;
}

Rows thermoSensor(V<int> temperature, V<bool> failure)
{
    Rows rows;
    // celsius gives only the number; whatever stands around it comes from the translated value
    // text.
    templated(rows, "engineryThermoSensorTemperatureCaption", "engineryThermoSensorTemperatureValue",
              textOf(temperature, celsius));
    sensorFailure(rows, failure);
    return rows;
}

Rows recuperator(int type, V<bool> on, V<int> recuperationLevel, V<int> bypassLevel, V<bool> freezingThreat)
{
    using T = Zir::EngineryType;
    Rows rows;
    // A value for a part that the type does not have is ignored, even if it is valid. Any other
    // type, such as the plate recuperator, gets the freezing threat row alone.
    if (type == T::RotorRecuperator || type == T::CoolantRecuperator) {
        flag(rows, "engineryRecuperatorStateCaption", on, "engineryRecuperatorStateOn", "engineryRecuperatorStateOff",
             kGood);
        percentRow(rows, "engineryRecuperatorRecuperationLevelCaption", recuperationLevel);
    } else if (type == T::BypassRecuperator) {
        percentRow(rows, "engineryRecuperatorBypassLevelCaption", bypassLevel);
    }
    flag(rows, "engineryRecuperatorFreezingThreatCaption", freezingThreat, "engineryRecuperatorFreezingThreatYes",
         "engineryRecuperatorFreezingThreatNo", kBad);
    return rows;
}

Rows ventilationUnit(V<bool> on, V<bool> failure, V<bool> noInputVoltage)
{
    Rows rows;
    flag(rows, "engineryVentilationUnitStateCaption", on, "engineryVentilationUnitStateOn",
         "engineryVentilationUnitStateOff", kGood);
    flag(rows, "engineryVentilationUnitFailureCaption", failure, "engineryVentilationUnitIsFailure",
         "engineryVentilationUnitNoFailure", kBad);
    // As with the duct fan's pressure drop, yes is the bad answer, since the flag reports a
    // missing voltage.
    flag(rows, "engineryVentilationUnitNoInputVoltageCaption", noInputVoltage, "engineryVentilationUnitNoInputVoltage",
         "engineryVentilationUnitInputVoltage", kBad);
    return rows;
}

} // namespace Vesk::Orvel::Engine::Controls::AirLabelTexts
