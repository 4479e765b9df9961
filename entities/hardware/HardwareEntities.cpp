/*
 * Enters the hardware classes into two factories, one for live entities and one for their demo
 * twins, each under its own class name as text. The text and the template argument are written
 * separately, so a misspelt name still compiles and the two must be kept equal by hand. Names do
 * not collide between the factories, as live ones end in Object and twins in Couple. Nothing is
 * built here; the calls pass only types and names.
 */
#include "entities/hardware/HardwareEntities.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/hardware/live/AnimeoObject.h"
#include "entities/hardware/live/AnimeoRemoteObject.h"
#include "entities/hardware/live/DaliObject.h"
#include "entities/hardware/live/DefaultMqttMgrObject.h"
#include "entities/hardware/live/EwsResourceObject.h"
#include "entities/hardware/live/FerroObject.h"
#include "entities/hardware/live/JointDali2BtnObject.h"
#include "entities/hardware/live/JointDali2LSObject.h"
#include "entities/hardware/live/JointDali2PSObject.h"
#include "entities/hardware/live/JointDaliDmRlObject.h"
#include "entities/hardware/live/KestraDaliCLObject.h"
#include "entities/hardware/live/KestraDaliCPObject.h"
#include "entities/hardware/live/KestraDaliObject.h"
#include "entities/hardware/live/KestraIOChannelObject.h"
#include "entities/hardware/live/KnxDmRlObject.h"
#include "entities/hardware/live/KnxMotorObject.h"
#include "entities/hardware/live/KnxTmpSensorObject.h"
#include "entities/hardware/live/ModbusGenericObject.h"
#include "entities/hardware/live/ModbusObject.h"
#include "entities/hardware/live/SopraObject.h"
#include "entities/hardware/live/UbroDmObject.h"
#include "entities/hardware/live/UbroObject.h"
#include "entities/hardware/live/VintraCLObject.h"
#include "entities/hardware/live/VintraCPObject.h"
#include "entities/hardware/live/VintraDmRlObject.h"
#include "entities/hardware/live/VintraObject.h"
#include "entities/hardware/simulated/DaliMgrCouple.h"
#include "entities/hardware/simulated/FerroCouple.h"
#include "entities/hardware/simulated/JointDali2BtnCouple.h"
#include "entities/hardware/simulated/JointDali2LSCouple.h"
#include "entities/hardware/simulated/JointDali2PSCouple.h"
#include "entities/hardware/simulated/JointDaliDmRlCouple.h"
#include "entities/hardware/simulated/KestraDaliCLCouple.h"
#include "entities/hardware/simulated/KestraDaliCPCouple.h"
#include "entities/hardware/simulated/SopraCouple.h"
#include "entities/hardware/simulated/UbroDmCouple.h"
#include "entities/hardware/simulated/VintraCLCouple.h"
#include "entities/hardware/simulated/VintraCPCouple.h"
#include "entities/hardware/simulated/VintraDmRlCouple.h"

namespace Vesk::Orvel::Logic::Entities {

// Both parameters have the same type, so a caller that swaps them still compiles and fills each
// factory with the other's classes. A new class needs its header included above and one line for
// the factory it belongs to; a twin is a separate line and is not derived from the live one.
void registerHardwareEntities(EntityFactory& live, EntityFactory& simulated)
{
    // The application servers.
    live.add<SopraObject>("SopraObject");
    live.add<FerroObject>("FerroObject");
    // A twin's name is the live name with Couple in place of Object, here and for every pair
    // below.
    simulated.add<SopraCouple>("SopraCouple");
    simulated.add<FerroCouple>("FerroCouple");
    // The DALI bus managers.
    live.add<DaliObject>("DaliObject");
    live.add<VintraObject>("VintraObject");
    live.add<KestraDaliObject>("KestraDaliObject");
    // No include is named after these three twins; they come in through DaliMgrCouple.h, so that
    // include has to stay although no class of that name is used.
    simulated.add<DaliCouple>("DaliCouple");
    simulated.add<VintraCouple>("VintraCouple");
    simulated.add<KestraDaliCouple>("KestraDaliCouple");
    // The managers without functions: tier nodes and their providers' topic family. One class
    // serves the KNX and the relay-controller managers.
    live.add<DefaultMqttMgrObject>("DefaultMqttMgrObject");
    live.add<AnimeoObject>("AnimeoObject");
    live.add<UbroObject>("UbroObject");
    // The only twin among these four managers; the other three are entered as live classes alone.
    simulated.add<UbroCouple>("UbroCouple");
    live.add<ModbusObject>("ModbusObject");
    // Providers that demo mode shows live, without a twin of their own here: the mailboxes under
    // the demo mail manager, the street-light dimmer's twin comes with the provider twins.
    live.add<KnxDmRlObject>("KnxDmRlObject");
    // One class for two record types again: the layout's KnxDimmerRelay gives the dimmer and the
    // relay a family each.
    live.add<KnxMotorObject>("KnxMotorObject");
    live.add<KnxTmpSensorObject>("KnxTmpSensorObject");
    live.add<UbroDmObject>("UbroDmObject");
    live.add<EwsResourceObject>("EwsResourceObject");
    live.add<AnimeoRemoteObject>("AnimeoRemoteObject");
    live.add<ModbusGenericObject>("ModbusGenericObject");
    // The instances of DALI-2 input devices.
    live.add<JointDali2LSObject>("JointDali2LSObject");
    // Registration goes by class, not by family: the layout knows two families of light sensor and
    // two of presence sensor, yet each kind takes one live line and one twin line.
    live.add<JointDali2PSObject>("JointDali2PSObject");
    live.add<JointDali2BtnObject>("JointDali2BtnObject");
    simulated.add<JointDali2LSCouple>("JointDali2LSCouple");
    simulated.add<JointDali2PSCouple>("JointDali2PSCouple");
    simulated.add<JointDali2BtnCouple>("JointDali2BtnCouple");
    // Live only. The layout counts the relay channel among the attribute-only providers, with one
    // family for a single relay and another for a group.
    live.add<KestraIOChannelObject>("KestraIOChannelObject");
    // The DALI control gear of both families, with their device-type parts.
    live.add<JointDaliDmRlObject>("JointDaliDmRlObject");
    // The layout's daliGears table and VintraGear name ten provider types between them, while
    // control gear takes just two live classes. A further type that one of these classes serves
    // therefore needs a row in the layout, not a line here.
    live.add<VintraDmRlObject>("VintraDmRlObject");
    simulated.add<JointDaliDmRlCouple>("JointDaliDmRlCouple");
    simulated.add<VintraDmRlCouple>("VintraDmRlCouple");
    // The combined light and presence sensors of both families.
    live.add<VintraCLObject>("VintraCLObject");
    // Unlike the DALI-2 instances, each family has a class of its own here, because a combined
    // sensor's channel ids follow the class and not the record's type. Two kinds in two families
    // make four live classes and four twins.
    live.add<KestraDaliCLObject>("KestraDaliCLObject");
    live.add<VintraCPObject>("VintraCPObject");
    live.add<KestraDaliCPObject>("KestraDaliCPObject");
    simulated.add<VintraCLCouple>("VintraCLCouple");
    simulated.add<KestraDaliCLCouple>("KestraDaliCLCouple");
    simulated.add<VintraCPCouple>("VintraCPCouple");
    simulated.add<KestraDaliCPCouple>("KestraDaliCPCouple");
    // The street-light dimmer's twin.
    simulated.add<UbroDmCouple>("UbroDmCouple");
}

} // namespace Vesk::Orvel::Logic::Entities
