#pragma once

#include "packets/items/Address.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/IdxValVectorData.h"
#include "packets/holders/NValData.h"
#include "packets/items/SynItem.h"

namespace Vesk::Orvel::Rozodu {

namespace Detail {
// A new key, the current time, the address (the item takes it over), no sender, no flags.
SynItem* newItem(Action::Enum action, Address* address, SynDataBase* data);
} // namespace Detail

// The command form: action set with the value.
template<typename T>
SynItem* prepareAtom(const T& value, Address* address)
{
    return Detail::newItem(Action::set, address, createAtom(value));
}

// The state form with which simulated devices announce values.
template<typename T>
SynItem* prepareAtomSt(const T& value, Address* address)
{
    return Detail::newItem(Action::state, address, createAtom(value));
}

// A command whose holder is empty when isNone(value) holds.
template<typename T, typename Predicate>
SynItem* prepareNVal(const T& value, Address* address, Predicate isNone)
{
    auto* holder = new NValData<T>;
    if (!isNone(value))
        holder->set_value(new QValueShell<T>(value));
    return Detail::newItem(Action::set, address, holder);
}

template<typename T>
SynItem* prepareIdxValVector(const QVector<IdxVal<T>>& pairs, Address* address)
{
    return Detail::newItem(Action::set, address,
                           createIdxValVector(pairs, static_cast<unsigned char>(qMin(pairs.size(), kMaxPairs))));
}

} // namespace Vesk::Orvel::Rozodu
