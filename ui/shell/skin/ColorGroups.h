#pragma once

#include <QColor>
#include <QMetaObject>
#include <QVariant>
#include <QtGlobal>

// The colour groups of the skin: value types that QML copies as a whole when it reads or writes
// a group, and that code reads member by member. Each group's members are listed once, in the
// BELVO_..._COLORS table before its class, as C(colour) and R(border thickness) entries; the
// class turns the table into QML-visible members.

// One QML-visible member of a group, also a plain public member for code.
#define BELVO_SKIN_COLOR_MEMBER(name) \
    Q_PROPERTY(QColor name MEMBER name) \
public: \
    QColor name;
#define BELVO_SKIN_REAL_MEMBER(name) \
    Q_PROPERTY(qreal name MEMBER name) \
public: \
    qreal name = 0;

// A Gradient object of the skin file (a child of the skin), for the QML items that fill with it.
#define BELVO_SKIN_GRADIENT_MEMBER(name) \
    Q_PROPERTY(QObject* name MEMBER name) \
public: \
    QObject* name = nullptr;

// A group reaches its own members and its base's through the meta-object of its most derived
// class, which a reference to the base cannot name statically.
#define BELVO_COLORS_BLOCK_META \
public: \
    const QMetaObject* getActualStaticMetaObject() const override { return &staticMetaObject; }

#define BELVO_APPLICATION_COLORS(C, R) \
    C(background) C(vignette) C(common) C(gray) C(system1) C(system2) C(system3)

#define BELVO_WINDOW_COLORS(C, R) \
    C(background) C(main) C(accent) C(disabled) C(controls) C(controlsDisabled)

#define BELVO_DUVOVODAZ_COLORS(C, R) \
    C(lighting) C(access) C(multiroom) C(water) C(climate) C(handling) C(alarm) C(mechanics) \
    C(common) C(gray) C(coworking) C(air) C(shading) C(generics) C(heating) C(cooling) \
    C(electricity) C(gas)

#define BELVO_COMMON_BAR_COLORS(C, R) \
    C(eventsBarBackground) C(eventsBarTopBorder) C(eventsBarDivider) C(eventsBarLCT3) \
    C(eventsBarLCT4) C(eventsBarLCT5) C(centerModalBarBackground) C(centerModalBarWorkspace) \
    C(centerModalBarText) C(preferencesBarSectionDivider) C(preferencesBarSelectedTabName) \
    C(pinpadProgressUnknown) C(pinpadProgressCorrect) C(pinpadProgressWrong) \
    C(sliderCtrlBorder)

#define BELVO_LIGHTING_COLORS(C, R) \
    C(lightInvalid) C(flyLight) C(switchingLightInvisible) C(switchingLightFill) \
    C(switchingLightBorder) C(switchingLightBorderPressed) R(switchingLightBorderThickness) \
    R(switchingLightBorderThicknessPressed) C(dimmingLightInvisible) C(dimmingLightFill) \
    C(dimmingLightBorder) C(dimmingLightBorderPressed) R(dimmingLightBorderThickness) \
    R(dimmingLightBorderThicknessPressed) C(rgbLightInvisible) C(rgbLightFill) \
    C(rgbLightBorder) C(rgbLightBorderPressed) R(rgbLightBorderThickness) \
    R(rgbLightBorderThicknessPressed) C(dynamicLightInvisible) C(dynamicLightFill) \
    C(dynamicLightBorder) C(dynamicLightBorderPressed) R(dynamicLightBorderThickness) \
    R(dynamicLightBorderThicknessPressed) C(twLightInvisible) C(twLightFill) C(twLightBorder) \
    C(twLightBorderPressed) R(twLightBorderThickness) R(twLightBorderThicknessPressed) \
    C(lightSensorFill0) C(lightSensorFill1) R(lightSensorBorderThickness) \
    R(lightSensorBorderThicknessPressed) C(presenceSensorFill0) C(presenceSensorFill1) \
    R(presenceSensorBorderThickness) R(presenceSensorBorderThicknessPressed) \
    C(lightingAreaFill) C(lightingAreaBorder) C(lightingAreaBorderPressed) \
    R(lightingAreaBorderThickness) R(lightingAreaBorderThicknessPressed) \
    C(lightingAreaGraphIsOn) C(lightingAreaGraphIsOff) C(emergencyBarTableHeader) \
    C(emergencyBarTableRow) C(emergencyUnitChargeLevelHi) C(emergencyUnitChargeLevelNormal) \
    C(emergencyUnitChargeLevelLow) C(emergencyUnitChargeLevelUndefined) \
    C(emergencyUnitModeRest) C(emergencyUnitModeNormal) C(emergencyUnitModeInhibit) \
    C(emergencyUnitModeHardwiredInhibit) C(emergencyUnitModeEmergency) \
    C(emergencyUnitModeExtendedEmergency) C(emergencyUnitModeFunctionTest) \
    C(emergencyUnitModeDurationTest) C(emergencyUnitModeUnknown) C(emergencyUnitBorder) \
    C(emergencyUnitTestResultFailed) C(emergencyUnitTestResultFailedAndTimeOut) \
    C(emergencyUnitTestResultInterrupted) C(emergencyUnitTestResultInterruptedAndTimeOut) \
    C(emergencyUnitTestResultPending) C(emergencyUnitTestResultPendingAndTimeOut) \
    C(emergencyUnitTestResultInProgress) C(emergencyUnitTestResultInProgressAndTimeOut) \
    C(emergencyUnitTestResultPassed) C(emergencyUnitTestResultPassedAndTimeOut) \
    C(emergencyUnitTestResultUnknown)

#define BELVO_ACCESS_COLORS(C, R) \
    C(doorGreen) C(doorRed) C(doorRed2) C(turnstileGreen) C(turnstileRed) C(turnstileRed2) \
    C(turnstileGateGreen) C(turnstileGateRed)

#define BELVO_MULTIROOM_COLORS(C, R) \
    C(audioRendererFrame) C(audioRendererState) C(audioRendererLabel) C(audioRendererClick) \
    C(videoRendererFrame) C(videoRendererState) C(videoRendererLabel) C(videoRendererClick) \
    C(videoRendererZone)

#define BELVO_WATER_COLORS(C, R) \
    C(poolControlFrame) C(poolControlClick) C(poolControlZone) C(waterMeterColdFill) \
    C(waterMeterHotFill) C(waterMeterWasteFill)

#define BELVO_CLIMATE_COLORS(C, R) \
    C(barCurrentTemperature) C(barTargetTemperature) C(barPresetBackground) \
    C(thermoLegendBackground) C(thermoLegendBorder)

#define BELVO_HANDLING_COLORS(C, R) \
    C(cameraFrame) C(cameraBeam) C(doorPhoneFrame) C(doorPhoneBeam) C(doorPhoneInvalid)

#define BELVO_ALARM_COLORS(C, R) \
    C(fireSensorFill) C(fireSensorBorder) C(fireSensorSign) C(intruderSensorFill) \
    C(intruderSensorBorder) C(intruderSensorSign) C(intruderSensorInvisible) \
    C(leakageSensorFill) C(leakageSensorBorder) C(leakageSensorSign)

#define BELVO_MOTION_COLORS(C, R) \
    C(shutterFrame) C(shutterRoll) C(shutterClick) C(curtainFrame) C(curtainRoll) \
    C(curtainClick) C(blindFrame) C(blindRoll) C(blindClick)

#define BELVO_COWORKING_COLORS(C, R) \
    C(barStatusFree) C(barStatusTentative) C(barStatusBusy) C(barStatusNoData) \
    C(barStatusUnknown) C(meetingRoomFree) C(meetingRoomTentative) C(meetingRoomBusy) \
    C(meetingRoomNoData) C(meetingRoomUnknown)

#define BELVO_AIR_COLORS(C, R) \
    C(inFlow) C(outFlow) C(inDisabled) C(inError) C(ventilationUnitSurfaceFill) \
    C(ventilationUnitPipeFill) C(airFilterFill) C(airFilterBorder) C(airValveFill) \
    C(airValveBorder) C(airRecuperatorFill) C(airRecuperatorBorder) C(ductFanFill) \
    C(ductFanBorder) C(ductHumiditySensorFill) C(ductHumiditySensorBorder) \
    C(ductHumidifierFill) C(ductHumidifierBorder) C(airPressureSensorFill) \
    C(airPressureSensorBorder) C(capillaryThermostatFill) C(capillaryThermostatBorder) \
    C(electricAirHeaterFill) C(electricAirHeaterBorder) C(waterAirCoolerFill) \
    C(waterAirCoolerBorder) C(waterAirHeaterFill) C(waterAirHeaterBorder)

#define BELVO_SHADING_COLORS(C, R) \
    BELVO_MOTION_COLORS(C, R) C(shutterCtrlBackground) C(shutterCtrlBorder)

namespace Vesk::Orvel::Logic {

class ColorsBlock
{
    Q_GADGET

public:
    virtual ~ColorsBlock() = default;
    virtual const QMetaObject* getActualStaticMetaObject() const;

    // A member by name; an invalid QVariant when the group has none of that name.
    QVariant property(const char* name) const;
    // False when the group has no member of that name (or the value does not convert).
    bool setProperty(const char* name, const QVariant& value);

    // Always true: a group written from QML is stored and announced even when nothing in it
    // changed, so that a skin file's group block always reaches its readers.
    bool operator!=(const ColorsBlock&) const { return true; }
};

class ApplicationColors : public ColorsBlock
{
    Q_GADGET
    BELVO_APPLICATION_COLORS(BELVO_SKIN_COLOR_MEMBER, BELVO_SKIN_REAL_MEMBER)
    BELVO_COLORS_BLOCK_META
};

class WindowColors : public ColorsBlock
{
    Q_GADGET
    BELVO_WINDOW_COLORS(BELVO_SKIN_COLOR_MEMBER, BELVO_SKIN_REAL_MEMBER)
    BELVO_COLORS_BLOCK_META
};

// The identifying colour of every family, as the side bars and legends show it.
class DuvovodazColors : public ColorsBlock
{
    Q_GADGET
    BELVO_DUVOVODAZ_COLORS(BELVO_SKIN_COLOR_MEMBER, BELVO_SKIN_REAL_MEMBER)
    BELVO_COLORS_BLOCK_META
};

class CommonBarColors : public ColorsBlock
{
    Q_GADGET
    BELVO_COMMON_BAR_COLORS(BELVO_SKIN_COLOR_MEMBER, BELVO_SKIN_REAL_MEMBER)
    BELVO_SKIN_GRADIENT_MEMBER(sliderCtrlThumbGradient)
    BELVO_COLORS_BLOCK_META
};

// What every family group starts with. No skin file sets mainFill, mainBorder, invalid or
// invisible: the first two stay copies of the (invalid) initial main, the others transparent.
class BaseDuvovodazColors : public ColorsBlock
{
    Q_GADGET
    Q_PROPERTY(QColor main MEMBER main)
    Q_PROPERTY(QColor mainFill MEMBER mainFill)
    Q_PROPERTY(QColor mainBorder MEMBER mainBorder)
    Q_PROPERTY(QColor invalid MEMBER invalid)
    Q_PROPERTY(QColor invisible MEMBER invisible)

public:
    QColor main;
    QColor mainFill = main;
    QColor mainBorder = main;
    QColor invalid = QColor(Qt::transparent);
    QColor invisible = QColor(Qt::transparent);
    BELVO_COLORS_BLOCK_META
};

class LightingDuvovodazColors : public BaseDuvovodazColors
{
    Q_GADGET
    BELVO_LIGHTING_COLORS(BELVO_SKIN_COLOR_MEMBER, BELVO_SKIN_REAL_MEMBER)
    BELVO_COLORS_BLOCK_META
};

class AccessDuvovodazColors : public BaseDuvovodazColors
{
    Q_GADGET
    BELVO_ACCESS_COLORS(BELVO_SKIN_COLOR_MEMBER, BELVO_SKIN_REAL_MEMBER)
    BELVO_COLORS_BLOCK_META
};

class MultiroomDuvovodazColors : public BaseDuvovodazColors
{
    Q_GADGET
    BELVO_MULTIROOM_COLORS(BELVO_SKIN_COLOR_MEMBER, BELVO_SKIN_REAL_MEMBER)
    BELVO_COLORS_BLOCK_META
};

class WaterDuvovodazColors : public BaseDuvovodazColors
{
    Q_GADGET
    BELVO_WATER_COLORS(BELVO_SKIN_COLOR_MEMBER, BELVO_SKIN_REAL_MEMBER)
    BELVO_COLORS_BLOCK_META
};

class ClimateDuvovodazColors : public BaseDuvovodazColors
{
    Q_GADGET
    BELVO_CLIMATE_COLORS(BELVO_SKIN_COLOR_MEMBER, BELVO_SKIN_REAL_MEMBER)
    BELVO_COLORS_BLOCK_META
};

class HandlingDuvovodazColors : public BaseDuvovodazColors
{
    Q_GADGET
    BELVO_HANDLING_COLORS(BELVO_SKIN_COLOR_MEMBER, BELVO_SKIN_REAL_MEMBER)
    BELVO_COLORS_BLOCK_META
};

class AlarmDuvovodazColors : public BaseDuvovodazColors
{
    Q_GADGET
    BELVO_ALARM_COLORS(BELVO_SKIN_COLOR_MEMBER, BELVO_SKIN_REAL_MEMBER)
    BELVO_COLORS_BLOCK_META
};

class MechanicsDuvovodazColors : public BaseDuvovodazColors
{
    Q_GADGET
    BELVO_MOTION_COLORS(BELVO_SKIN_COLOR_MEMBER, BELVO_SKIN_REAL_MEMBER)
    BELVO_COLORS_BLOCK_META
};

class CoworkingDuvovodazColors : public BaseDuvovodazColors
{
    Q_GADGET
    BELVO_COWORKING_COLORS(BELVO_SKIN_COLOR_MEMBER, BELVO_SKIN_REAL_MEMBER)
    BELVO_COLORS_BLOCK_META
};

class AirDuvovodazColors : public BaseDuvovodazColors
{
    Q_GADGET
    BELVO_AIR_COLORS(BELVO_SKIN_COLOR_MEMBER, BELVO_SKIN_REAL_MEMBER)
    BELVO_COLORS_BLOCK_META
};

class ShadingDuvovodazColors : public BaseDuvovodazColors
{
    Q_GADGET
    BELVO_SHADING_COLORS(BELVO_SKIN_COLOR_MEMBER, BELVO_SKIN_REAL_MEMBER)
    BELVO_SKIN_GRADIENT_MEMBER(shutterCtrlThumbBackgroundGradient)
    BELVO_COLORS_BLOCK_META
};

// Families that have only the base members.
class GenericDuvovodazColors : public BaseDuvovodazColors
{
    Q_GADGET
    BELVO_COLORS_BLOCK_META
};

class HeatingDuvovodazColors : public BaseDuvovodazColors
{
    Q_GADGET
    BELVO_COLORS_BLOCK_META
};

class CoolingDuvovodazColors : public BaseDuvovodazColors
{
    Q_GADGET
    BELVO_COLORS_BLOCK_META
};

class ElectricityDuvovodazColors : public BaseDuvovodazColors
{
    Q_GADGET
    BELVO_COLORS_BLOCK_META
};

class GasDuvovodazColors : public BaseDuvovodazColors
{
    Q_GADGET
    BELVO_COLORS_BLOCK_META
};

template <typename... Types>
struct TypeList
{
};

// Every group class, for the registrations that apply to all of them.
using ColorGroupClasses = TypeList<AccessDuvovodazColors, AirDuvovodazColors, AlarmDuvovodazColors,
    ApplicationColors, BaseDuvovodazColors, ClimateDuvovodazColors, ColorsBlock, CommonBarColors,
    CoolingDuvovodazColors, CoworkingDuvovodazColors, ElectricityDuvovodazColors, GasDuvovodazColors,
    GenericDuvovodazColors, HandlingDuvovodazColors, HeatingDuvovodazColors, LightingDuvovodazColors,
    MechanicsDuvovodazColors, MultiroomDuvovodazColors, ShadingDuvovodazColors, DuvovodazColors,
    WaterDuvovodazColors, WindowColors>;

// The skin's properties name the groups by type name, which resolves only once the type is
// registered: before any skin file is compiled and before a skin's groups are read as QVariants.
// Safe to call more than once.
void registerColorGroupMetaTypes();

} // namespace Vesk::Orvel::Logic
