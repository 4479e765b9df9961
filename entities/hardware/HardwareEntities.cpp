#include "entities/hardware/HardwareEntities.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/hardware/live/DaliObject.h"
#include "entities/hardware/live/FerroObject.h"
#include "entities/hardware/live/KestraDaliObject.h"
#include "entities/hardware/live/SopraObject.h"
#include "entities/hardware/live/VintraObject.h"
#include "entities/hardware/simulated/FerroCouple.h"
#include "entities/hardware/simulated/SopraCouple.h"

namespace Vesk::Orvel::Logic::Entities {

void registerHardwareEntities(EntityFactory& live, EntityFactory& simulated)
{
    // The application servers.
    live.add<SopraObject>("SopraObject");
    live.add<FerroObject>("FerroObject");
    simulated.add<SopraCouple>("SopraCouple");
    simulated.add<FerroCouple>("FerroCouple");
    // The DALI bus managers.
    live.add<DaliObject>("DaliObject");
    live.add<VintraObject>("VintraObject");
    live.add<KestraDaliObject>("KestraDaliObject");
}

} // namespace Vesk::Orvel::Logic::Entities
