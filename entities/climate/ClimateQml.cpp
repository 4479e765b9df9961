/*
 * Registers the live climate classes and the lists of them with Qt's type system, so that QML can
 * name the types and read the lists. All of it happens in one function, which repeated calls pass
 * through without registering again.
 */
#include "entities/climate/ClimateQml.h"

#include "app/QmlTypes.h"
#include "entities/climate/live/ClimateObject.h"
#include "entities/climate/live/FanObject.h"
#include "entities/climate/live/HeatedFloorObject.h"
#include "entities/climate/live/ThermoregulatorObject.h"
#include "entities/climate/live/TmpSensorObject.h"

namespace Vesk::Orvel::Logic::Entities {

void registerClimateQmlTypes()
{
    // The lambda runs while the static is initialised, which C++ does once even if several threads
    // arrive together; later calls find the value already set and do nothing.
    static const bool once = [] {
        using namespace QmlTypes;
        uncreatable<ClimateObject>("ClimateObject");
        uncreatable<FanObject>("FanObject");
        uncreatable<HeatedFloorObject>("HeatedFloorObject");
        uncreatable<ThermoregulatorObject>("ThermoregulatorObject");
        // The subsystem's member lists, read as arrays in QML; the sensor has no element.
        qRegisterMetaType<std::vector<TmpSensorObject*>>("std::vector<Vesk::Orvel::Logic::Entities::TmpSensorObject*>");
        qRegisterMetaType<std::vector<FanObject*>>("std::vector<Vesk::Orvel::Logic::Entities::FanObject*>");
        qRegisterMetaType<std::vector<HeatedFloorObject*>>(
            "std::vector<Vesk::Orvel::Logic::Entities::HeatedFloorObject*>");
        qRegisterMetaType<std::vector<ThermoregulatorObject*>>(
            "std::vector<Vesk::Orvel::Logic::Entities::ThermoregulatorObject*>");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Logic::Entities
