/*
 * Fills the two factories with the shading classes, eight in each, under their class names as
 * strings. Each live name has a counterpart among the twins with Couple in place of Object.
 * Nothing ties a string to its class at compile time, so renaming a class leaves its string, and
 * any lookup by it, to be changed by hand.
 */
#include "entities/shading/ShadingEntities.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/shading/live/BlindObject.h"
#include "entities/shading/live/BlindObject_.h"
#include "entities/shading/live/CurtainObject.h"
#include "entities/shading/live/CurtainObject_.h"
#include "entities/shading/live/MechanicsObject.h"
#include "entities/shading/live/ShadingObject.h"
#include "entities/shading/live/ShutterObject.h"
#include "entities/shading/live/ShutterObject_.h"
#include "entities/shading/simulated/BlindCouple.h"
#include "entities/shading/simulated/BlindCouple_.h"
#include "entities/shading/simulated/CurtainCouple.h"
#include "entities/shading/simulated/MechanicsCouple.h"
#include "entities/shading/simulated/ShadingCouple.h"
#include "entities/shading/simulated/ShutterCouple.h"
#include "entities/shading/simulated/VeilCouple_.h"

namespace Vesk::Orvel::Logic::Entities {

// Both parameters have the same type, so swapped arguments would compile and register the live
// devices as twins.
void registerShadingEntities(EntityFactory& live, EntityFactory& simulated)
{
    // The live devices; the registry's ByGeneration cells pick between the two generations.
    live.add<ShutterObject>("ShutterObject");
    live.add<CurtainObject>("CurtainObject");
    live.add<BlindObject>("BlindObject");
    // The trailing underscore makes a class and a name of its own: ShutterObject and
    // ShutterObject_ are two separate entries.
    live.add<ShutterObject_>("ShutterObject_");
    live.add<CurtainObject_>("CurtainObject_");
    live.add<BlindObject_>("BlindObject_");
    live.add<ShadingObject>("ShadingObject");
    live.add<MechanicsObject>("MechanicsObject");
    // The twins of demo mode.
    simulated.add<ShutterCouple_>("ShutterCouple_");
    simulated.add<CurtainCouple_>("CurtainCouple_");
    simulated.add<BlindCouple_>("BlindCouple_");
    simulated.add<ShutterCouple>("ShutterCouple");
    simulated.add<CurtainCouple>("CurtainCouple");
    simulated.add<BlindCouple>("BlindCouple");
    simulated.add<ShadingCouple>("ShadingCouple");
    simulated.add<MechanicsCouple>("MechanicsCouple");
}

} // namespace Vesk::Orvel::Logic::Entities
