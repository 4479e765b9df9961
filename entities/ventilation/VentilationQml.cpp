/*
 * Registers the live ventilation classes that QML must be able to name, each under its C++ class
 * name and as uncreatable, so QML can refer to the types but gets the instances from C++. The demo
 * twins are not registered.
 */
#include "entities/ventilation/VentilationQml.h"

#include "app/QmlTypes.h"
#include "entities/ventilation/live/AirFilterObject.h"
#include "entities/ventilation/live/AirObject.h"
#include "entities/ventilation/live/AirValveObject.h"
#include "entities/ventilation/live/DuctFanObject.h"
#include "entities/ventilation/live/ElectricAirHeaterObject.h"
#include "entities/ventilation/live/RecuperatorObject.h"
#include "entities/ventilation/live/RecuperatorParts.h"
#include "entities/ventilation/live/VentilationUnitObject.h"
#include "entities/ventilation/live/WaterAirCoolerObject.h"
#include "entities/ventilation/live/WaterAirHeaterObject.h"
#include "entities/ventilation/live/WaterPumpObject.h"

namespace Vesk::Orvel::Logic::Entities {

void registerVentilationQmlTypes()
{
    // A function-local static is initialised on the first call only, and thread-safely, so the
    // lambda runs once and later calls skip it. The returned true merely gives the static a value.
    static const bool once = [] {
        using namespace QmlTypes;
        uncreatable<VentilationUnitObject>("VentilationUnitObject");
        uncreatable<AirObject>("AirObject");
        uncreatable<AirValveObject>("AirValveObject");
        uncreatable<AirFilterObject>("AirFilterObject");
        // The humidifier is no element: QML reaches its `on` through its meta-object alone.
        uncreatable<DuctFanObject>("DuctFanObject");
        uncreatable<ElectricAirHeaterObject>("ElectricAirHeaterObject");
        uncreatable<WaterAirHeaterObject>("WaterAirHeaterObject");
        uncreatable<WaterAirCoolerObject>("WaterAirCoolerObject");
        uncreatable<RecuperatorObject>("RecuperatorObject");
        // The three recuperator parts are types of their own beside RecuperatorObject; no factory
        // entry exists for them in registerVentilationEntities.
        uncreatable<RotorRecuperatorObject>("RotorRecuperatorObject");
        uncreatable<CoolantRecuperatorObject>("CoolantRecuperatorObject");
        uncreatable<BypassRecuperatorObject>("BypassRecuperatorObject");
        uncreatable<WaterPumpObject>("WaterPumpObject");
        return true;
    }();
    // Nothing reads the flag, so this keeps the compiler from warning about it.
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Logic::Entities
