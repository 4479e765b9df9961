#pragma once

#include "packets/classid/ClassId.h"
#include "sync/variables/Variable.h"

#include <QVector>

class QObject;

namespace Vesk::Orvel::Rozodu {
class LbkFUnitBase;
}

namespace Vesk::Orvel::Synchronizer {
class INavoManager;
class Value;
} // namespace Vesk::Orvel::Synchronizer

namespace Vesk::Orvel::Logic::Entities {

class EquipmentShell;

// The plumbing the climate twins share.
namespace ClimateTwin {

// Whether the twins answer with items (else with legacy variables); read at every call, as the
// option changes only while no project runs.
bool speaksItems();

// Every unit belongs to its twin in both protocols, so that it follows the twin to the
// gateway's thread.
void adopt(Rozodu::LbkFUnitBase& unit, QObject* owner);
// The item protocol's answer settings: the unit acknowledges after 10 ms and leaves the state
// answer to its twin.
void setUp(Rozodu::LbkFUnitBase& unit, Rozodu::ClassId::Enum cls, Synchronizer::INavoManager* writer);

// Registers (on) or removes what the twin receives: the units' readers in item mode, the
// legacy command variables otherwise.
void subscribe(EquipmentShell& twin, const QVector<Rozodu::LbkFUnitBase*>& units, const QVector<int>& commands,
               bool on);

// Drops the units' reader registrations under the session's lock: the units are members, so
// they die before the entity base would take its registrations back.
void dropReaders(EquipmentShell& twin, const QVector<Rozodu::LbkFUnitBase*>& units);

// Hundredths of a kelvin as the unsigned 16 bits of the wire, held within 0..65535.
unsigned short wireTemperature(double kelvin);

// A valid legacy state variable of the device, stamped now.
Synchronizer::Variable boolVariable(int deviceId, int index, bool on);
Synchronizer::Variable intVariable(int deviceId, int index, int number);

// A legacy command value read as int (int or untyped); false, with the warning the devices
// give, when it holds another type.
bool readInt(const Synchronizer::Value& value, int& out);

} // namespace ClimateTwin

} // namespace Vesk::Orvel::Logic::Entities
