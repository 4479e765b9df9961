#include "entities/ventilation/VentilationQml.h"

#include "app/QmlTypes.h"
#include "entities/ventilation/live/AirFilterObject.h"
#include "entities/ventilation/live/AirObject.h"
#include "entities/ventilation/live/AirValveObject.h"
#include "entities/ventilation/live/VentilationUnitObject.h"

namespace Vesk::Orvel::Logic::Entities {

void registerVentilationQmlTypes()
{
    static const bool once = [] {
        using namespace QmlTypes;
        uncreatable<VentilationUnitObject>("VentilationUnitObject");
        uncreatable<AirObject>("AirObject");
        uncreatable<AirValveObject>("AirValveObject");
        uncreatable<AirFilterObject>("AirFilterObject");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Logic::Entities
