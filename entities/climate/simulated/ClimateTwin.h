#pragma once

#include "entities/core/tiers/TwinWire.h"
#include "packets/classid/ClassId.h"

class QObject;

namespace Vesk::Orvel::Rozodu {
class LbkFUnitBase;
}

namespace Vesk::Orvel::Synchronizer {
class INavoManager;
}

namespace Vesk::Orvel::Logic::Entities {

// The plumbing the climate twins share, over what every family's twins share.
namespace ClimateTwin {

using Twin::boolVariable;
using Twin::dropReaders;
using Twin::intVariable;
using Twin::readInt;
using Twin::speaksItems;
using Twin::subscribe;

// Every unit belongs to its twin in both protocols, so that it follows the twin to the
// gateway's thread.
void adopt(Rozodu::LbkFUnitBase& unit, QObject* owner);
// The item protocol's answer settings: the unit acknowledges after 10 ms and leaves the state
// answer to its twin.
void setUp(Rozodu::LbkFUnitBase& unit, Rozodu::ClassId::Enum cls, Synchronizer::INavoManager* writer);

// Hundredths of a kelvin as the unsigned 16 bits of the wire, held within 0..65535.
unsigned short wireTemperature(double kelvin);

} // namespace ClimateTwin

} // namespace Vesk::Orvel::Logic::Entities
