/*
 * Gathers the entity classes of the program into two factories, one live and one simulated, and
 * hands the simulated one to the gateway. Registration passes both factories through the core and
 * then each family; the history makers take neither. The gateway part stores a maker that builds a
 * new registry from the simulated factory on every call.
 */
#include "entities/registration/EntityRegistration.h"

#include "entities/core/registry/CoreEntities.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/climate/ClimateEntities.h"
#include "entities/generic/GenericEntities.h"
#include "entities/hardware/HardwareEntities.h"
#include "entities/meeting/MeetingEntities.h"
#include "entities/lighting/LightingEntities.h"
#include "entities/security/SecurityEntities.h"
#include "entities/shading/ShadingEntities.h"
#include "entities/ventilation/VentilationEntities.h"
#include "history/HistoryRegistration.h"
#include "sync/gateway/ISimulatedRegistry.h"

namespace Vesk::Orvel::Logic::Entities {

void registerEntityClasses(EntityFactory& live, EntityFactory& simulated)
{
    // Lowest layer first; each family library adds its register<Family>Entities call below.
    registerHistoryMakers();
    registerCoreEntities(live, simulated);
    registerLightingEntities(live, simulated);
    registerClimateEntities(live, simulated);
    registerVentilationEntities(live, simulated);
    registerShadingEntities(live, simulated);
    registerSecurityEntities(live, simulated);
    registerGenericEntities(live, simulated);
    registerHardwareEntities(live, simulated);
    registerMeetingEntities(live, simulated);
}

void registerSimulatedRegistry(const EntityFactory& simulated)
{
    // The maker outlives this call and keeps only the factory's address; no copy is made.
    const EntityFactory* factory = &simulated;
    Synchronizer::setSimulatedRegistryMaker([factory](Synchronizer::INavoManager* manager, int projectId) {
        // Held as a QObject, so that weak pointers to the registry track it.
        return QSharedPointer<Synchronizer::ISimulatedRegistry>(
            QSharedPointer<LbkEntities>(new LbkEntities(manager, projectId, *factory)));
    });
}

void clearSimulatedRegistry()
{
    // Drops the stored maker together with the factory address it captured, so no later start can
    // follow that address.
    Synchronizer::setSimulatedRegistryMaker(nullptr);
}

} // namespace Vesk::Orvel::Logic::Entities
