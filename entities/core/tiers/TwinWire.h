#pragma once

#include "sync/variables/Variable.h"

#include <QVector>

namespace Vesk::Orvel::Rozodu {
class LbkFUnitBase;
}

namespace Vesk::Orvel::Synchronizer {
class Value;
}

namespace Vesk::Orvel::Logic::Entities {

class EquipmentShell;

// What every family's twins do the same way on the wire: the protocol choice, what they listen
// to, and the legacy variables they read and write.
namespace Twin {

// Whether the twins answer with items (else with legacy variables); read at every call, as the
// option changes only while no project runs.
bool speaksItems();

// Registers (on) or removes what the twin receives: the units' readers in item mode, the
// legacy command variables otherwise.
void subscribe(EquipmentShell& twin, const QVector<Rozodu::LbkFUnitBase*>& units, const QVector<int>& commands,
               bool on);

// Drops the units' reader registrations under the session's lock, for twins whose units are
// members: they die before the entity base would take its registrations back.
void dropReaders(EquipmentShell& twin, const QVector<Rozodu::LbkFUnitBase*>& units);

// A valid legacy state variable of the device, stamped now.
Synchronizer::Variable variable(int deviceId, int index, const Synchronizer::Value& value);
Synchronizer::Variable boolVariable(int deviceId, int index, bool on);
Synchronizer::Variable intVariable(int deviceId, int index, int number);
Synchronizer::Value intValue(int number);

// A legacy command value read with its type's getter; false, with the warning the devices
// give, when it holds another type.
bool readInt(const Synchronizer::Value& value, int& out);
bool readBool(const Synchronizer::Value& value, bool& out);
// The warning itself, for readers of other types.
void warnWrongType(int actual);

} // namespace Twin

} // namespace Vesk::Orvel::Logic::Entities
