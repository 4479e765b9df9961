#pragma once

#include "packets/dali/BusCommand.h"
#include "packets/classid/ClassId.h"

#include <QVector>

class QUuid;

namespace Vesk::Orvel::Rozodu {
class Address;
class BusActionParams;
class JILbkKestraDaliBinder;
class SynItem;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Logic::Entities {
class IEntity;
} // namespace Vesk::Orvel::Logic::Entities

namespace Vesk::Orvel::Logic {

// Small commands of the inspector controls, the lighting and hardware entities and their
// simulators. Each appends one new item, stamped now with no flags, to the caller's vector;
// the item takes the address over and the caller owns the item until it sends it.

// A set carrying the bool.
void _prepareSimpleBool(bool value, QVector<Rozodu::SynItem*>& items, Rozodu::Address* address);
// A reset without data.
void _prepareReset(QVector<Rozodu::SynItem*>& items, Rozodu::Address* address);
// A set without data.
void _prepareEmptySet(QVector<Rozodu::SynItem*>& items, Rozodu::Address* address);
// A run without data.
void _prepareSimpleRun(QVector<Rozodu::SynItem*>& items, Rozodu::Address* address);
// A run that starts a bus action under the caller's key, so the caller can match its answers.
// The request takes the parameters over; null sends none.
void _prepareBusSave(QVector<Rozodu::SynItem*>& items, Rozodu::Address* address, const QUuid& key,
                     Rozodu::BusCommand::Enum command, Rozodu::BusActionParams* parameters);
// A get of the stored bus result, under the caller's key.
void _prepareBusGet(QVector<Rozodu::SynItem*>& items, Rozodu::Address* address, const QUuid& key);

// The bus binding a simulated DALI device announces after a handshake: the binding itself,
// then the group or the device address it is bound to (nothing more for a broadcast). The
// items are states at the entity's addresses without path.
void fillInitialBinding(QVector<Rozodu::SynItem*>& items, const Rozodu::JILbkKestraDaliBinder* binder,
                        const Entities::IEntity* entity, Rozodu::ClassId::Enum groupCls,
                        Rozodu::ClassId::Enum deviceCls, Rozodu::ClassId::Enum bindingCls);

} // namespace Vesk::Orvel::Logic
