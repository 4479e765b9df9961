/*
 * Fills two factories, one with the live classes of the air path and one with their demo twins,
 * each class paired with a string that spells its C++ name. No device is constructed here: the
 * class goes in as a template argument and the string beside it. The compiler does not tie the two
 * together, so renaming a class leaves its string unchanged.
 */
#include "entities/ventilation/VentilationEntities.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/ventilation/live/AirFilterObject.h"
#include "entities/ventilation/live/AirObject.h"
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
#include "entities/ventilation/simulated/AirCouple.h"
#include "entities/ventilation/simulated/AirFilterCouple.h"
#include "entities/ventilation/simulated/AirValveCouple.h"
#include "entities/ventilation/simulated/WaterValveCouple.h"
#include "entities/ventilation/simulated/DuctFanCouple.h"
#include "entities/ventilation/simulated/DuctHumidifierCouple.h"
#include "entities/ventilation/simulated/RecuperatorCouple.h"
#include "entities/ventilation/simulated/ElectricAirHeaterCouple.h"
#include "entities/ventilation/simulated/WaterAirCoolerCouple.h"
#include "entities/ventilation/simulated/WaterAirHeaterCouple.h"
#include "entities/ventilation/simulated/VentilationUnitCouple.h"
#include "entities/ventilation/simulated/WaterPumpCouple.h"
#include "entities/ventilation/simulated/ThermoSensorCouple.h"
#include "entities/ventilation/simulated/DuctHumiditySensorCouple.h"
#include "entities/ventilation/simulated/AirPressureSensorCouple.h"
#include "entities/ventilation/simulated/CapillaryThermostatCouple.h"

namespace Vesk::Orvel::Logic::Entities {

// Both parameters have the same type, so a call with the two factories swapped still compiles; the
// live one comes first.
void registerVentilationEntities(EntityFactory& live, EntityFactory& simulated)
{
    // The unit is built by the registry's link pass, after every other device exists.
    live.add<VentilationUnitObject>("VentilationUnitObject");
    // One entry covers both ducts: the constructor maps the record type to a kind, InflowAirFilter
    // to 0 and OutflowAirFilter to 1, and picks the class id of its dirty function by that kind.
    live.add<AirFilterObject>("AirFilterObject");
    live.add<AirValveObject>("AirValveObject");
    live.add<WaterValveObject>("WaterValveObject");
    live.add<ThermoSensorObject>("ThermoSensorObject");
    live.add<DuctHumiditySensorObject>("DuctHumiditySensorObject");
    // The string follows the class name, not the record type, which the layout calls
    // AirDifferentialPressureSensor.
    live.add<AirPressureSensorObject>("AirPressureSensorObject");
    live.add<CapillaryThermostatObject>("CapillaryThermostatObject");
    // The one live class here without a twin in the second list; a pipe has no functions to
    // simulate.
    live.add<AirPipeObject>("AirPipeObject");
    // A subsystem rather than a device: its constructor copies the set of ventilation units it is
    // given, so those must exist before it is built.
    live.add<AirObject>("AirObject");
    live.add<ElectricAirHeaterObject>("ElectricAirHeaterObject");
    live.add<WaterAirHeaterObject>("WaterAirHeaterObject");
    live.add<WaterAirCoolerObject>("WaterAirCoolerObject");
    live.add<DuctFanObject>("DuctFanObject");
    live.add<DuctHumidifierObject>("DuctHumidifierObject");
    // A single entry for the plate, rotor, coolant and bypass records; the layout gives each of
    // the four its own freezing threat id.
    live.add<RecuperatorObject>("RecuperatorObject");
    live.add<WaterPumpObject>("WaterPumpObject");
    // The twins of demo mode; the unit's is built by the registry's link pass too.
    simulated.add<VentilationUnitCouple>("VentilationUnitCouple");
    simulated.add<AirCouple>("AirCouple");
    simulated.add<ElectricAirHeaterCouple>("ElectricAirHeaterCouple");
    simulated.add<WaterAirHeaterCouple>("WaterAirHeaterCouple");
    simulated.add<WaterAirCoolerCouple>("WaterAirCoolerCouple");
    simulated.add<RecuperatorCouple>("RecuperatorCouple");
    simulated.add<AirFilterCouple>("AirFilterCouple");
    simulated.add<DuctHumidifierCouple>("DuctHumidifierCouple");
    simulated.add<DuctFanCouple>("DuctFanCouple");
    simulated.add<WaterPumpCouple>("WaterPumpCouple");
    simulated.add<AirValveCouple>("AirValveCouple");
    simulated.add<WaterValveCouple>("WaterValveCouple");
    // Duct and immersion sensors share this twin, as kinds 0 and 1 of the layout's ThermoSensor
    // row.
    simulated.add<ThermoSensorCouple>("ThermoSensorCouple");
    simulated.add<DuctHumiditySensorCouple>("DuctHumiditySensorCouple");
    simulated.add<AirPressureSensorCouple>("AirPressureSensorCouple");
    simulated.add<CapillaryThermostatCouple>("CapillaryThermostatCouple");
}

} // namespace Vesk::Orvel::Logic::Entities
