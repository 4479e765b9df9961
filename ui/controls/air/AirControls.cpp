/*
 * Ties each ventilation device kind to the code that draws it. registerAirControls first makes the
 * compiled-in QML available, then sets the side bar's source, then gives each kind a maker for its
 * control and, for all but the pipes, one for its balloon. The makers only run later, when they
 * are handed an entity, and a control maker returns null if that entity is not of the class its
 * control expects. A new air device kind needs its control row here, and its balloon row too
 * unless the range at the end already covers it.
 */
#include "ui/controls/air/AirControls.h"

#include "entities/ventilation/live/AirFilterObject.h"
#include "entities/ventilation/live/AirPipeObject.h"
#include "entities/ventilation/live/AirPressureSensorObject.h"
#include "entities/ventilation/live/AirValveObject.h"
#include "entities/ventilation/live/CapillaryThermostatObject.h"
#include "entities/ventilation/live/DuctFanObject.h"
#include "entities/ventilation/live/DuctHumidifierObject.h"
#include "entities/ventilation/live/DuctHumiditySensorObject.h"
#include "entities/ventilation/live/ElectricAirHeaterObject.h"
#include "entities/ventilation/live/RecuperatorObject.h"
#include "entities/ventilation/live/ThermoSensorObject.h"
#include "entities/ventilation/live/VentilationUnitObject.h"
#include "entities/ventilation/live/WaterAirCoolerObject.h"
#include "entities/ventilation/live/WaterAirHeaterObject.h"
#include "entities/ventilation/live/WaterPumpObject.h"
#include "entities/ventilation/live/WaterValveObject.h"
#include "ui/controls/ControlMakerOf.h"
#include "ui/controls/air/AirFilterControl.h"
#include "ui/controls/air/AirPipeControl.h"
#include "ui/controls/air/AirPressureSensorControl.h"
#include "ui/controls/air/AirValveControl.h"
#include "ui/controls/air/CapillaryThermostatControl.h"
#include "ui/controls/air/DuctFanControl.h"
#include "ui/controls/air/DuctHumidifierControl.h"
#include "ui/controls/air/DuctHumiditySensorControl.h"
#include "ui/controls/air/ElectricAirHeaterControl.h"
#include "ui/controls/air/RecuperatorControl.h"
#include "ui/controls/air/ThermoSensorControl.h"
#include "ui/controls/air/VentilationUnitControl.h"
#include "ui/controls/air/WaterAirCoolerControl.h"
#include "ui/controls/air/WaterAirHeaterControl.h"
#include "ui/controls/air/WaterPumpControl.h"
#include "ui/controls/air/WaterValveControl.h"
#include "ui/controls/air/labels/AirLabelControl.h"
#include "ui/controls/air/labels/VentilationUnitLabelControl.h"
#include "ui/controls/labels/LabelMakerOf.h"
#include "ui/shell/groups/SideBarSources.h"

#include <QUrl>

// Q_INIT_RESOURCE names a function in the global namespace.
static void initAirControlsQrc()
{
    // The argument is the base name of the .qrc file and must follow it if that is renamed. The
    // explicit call matters when the resource is linked from a static library, where its automatic
    // initialisation can be dropped.
    Q_INIT_RESOURCE(aircontrols);
}

namespace Vesk::Orvel::Engine::Controls {

void registerAirControls()
{
    using T = Zir::EngineryType;
    // Comes first so that the qrc: address handed out below can already be resolved, however early
    // the side bar is loaded.
    initAirControlsQrc();
    setSideBarSource(Zir::DuvovodazType::Air, QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/Air/AirSideBar.qml")));
    // The entity class is not named in these rows: makerOf takes it from the control's EntityType,
    // so a control has to declare the class it is built over.
    setControlMaker(T::VentilationUnit, makerOf<VentilationUnitControl>());
    setControlMaker(T::ElectricAirHeater, makerOf<ElectricAirHeaterControl>());
    setControlMaker(T::WaterAirHeater, makerOf<WaterAirHeaterControl>());
    setControlMaker(T::WaterAirCooler, makerOf<WaterAirCoolerControl>());
    // Kinds that share a control class are listed together. The maker receives nothing but the
    // entity, so whatever differs between these kinds has to be read from the entity by the
    // control.
    for (T::Enum type : {T::PlateRecuperator, T::RotorRecuperator, T::CoolantRecuperator, T::BypassRecuperator})
        setControlMaker(type, makerOf<RecuperatorControl>());
    // Inflow and outflow kinds get the same maker; the side is not passed along here.
    for (T::Enum type : {T::InflowDuctFan, T::OutflowDuctFan})
        setControlMaker(type, makerOf<DuctFanControl>());
    for (T::Enum type : {T::InflowAirFilter, T::OutflowAirFilter})
        setControlMaker(type, makerOf<AirFilterControl>());
    for (T::Enum type : {T::InflowAirValve, T::OutflowAirValve})
        setControlMaker(type, makerOf<AirValveControl>());
    for (T::Enum type : {T::HeaterWaterValve, T::CoolerWaterValve})
        setControlMaker(type, makerOf<WaterValveControl>());
    for (T::Enum type : {T::HeaterWaterPump, T::CoolerWaterPump})
        setControlMaker(type, makerOf<WaterPumpControl>());
    for (T::Enum type : {T::DuctTemperatureSensor, T::ImmersionTemperatureSensor})
        setControlMaker(type, makerOf<ThermoSensorControl>());
    setControlMaker(T::DuctHumidifier, makerOf<DuctHumidifierControl>());
    setControlMaker(T::DuctHumiditySensor, makerOf<DuctHumiditySensorControl>());
    setControlMaker(T::AirDifferentialPressureSensor, makerOf<AirPressureSensorControl>());
    setControlMaker(T::CapillaryThermostat, makerOf<CapillaryThermostatControl>());
    // Pipes get a control like the other members but no balloon row below.
    for (T::Enum type : {T::InflowAirPipe, T::OutflowAirPipe})
        setControlMaker(type, makerOf<AirPipeControl>());
    // The unit's balloon, and its members' while it is full screen; the pipes keep none.
    setLabelControlMaker(T::VentilationUnit, labelMakerOf<VentilationUnitLabelControl>());
    // Runs over enum values, both ends included, so it relies on the members' kinds lying together
    // between these two. A kind inserted between them gets this balloon without a row of its own,
    // while one placed outside gets none. Reordering the enum changes the set silently. The
    // counter is an int because a plain enum has no increment, hence the cast back.
    for (int type = T::ElectricAirHeater; type <= T::CapillaryThermostat; ++type)
        setLabelControlMaker(T::Enum(type), labelMakerOf<AirLabelControl>());
}

} // namespace Vesk::Orvel::Engine::Controls
