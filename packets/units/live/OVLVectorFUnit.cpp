/*
 * Converts list holders into a single stored QVector. The common base embeds the vector and runs
 * init(); the derived units only copy their holder's entries into a fresh vector and pass it to
 * storeValue, which replaces the former list. The two treat null entries differently, because one
 * list relies on position and the other carries its own indexes.
 */
#include "packets/units/live/OVLVectorFUnit.h"

#include "packets/holders/IdxValVectorData.h"
#include "packets/holders/ValVectorData.h"

#include <limits>

namespace Vesk::Orvel::Rozodu {

template<typename T, int ch>
OVLVectorFUnit<T, ch>::OVLVectorFUnit()
    : OVLFUnitBase<ch>(&m_stored)
{
    // Runs while the object is still the abstract base, so a virtual call made from here would not
    // reach a derived override.
    this->init();
}

template<typename T, int ch>
OVLVectorFUnit<T, ch>::~OVLVectorFUnit() = default;

template<typename T, int ch>
OVLValVectorFUnit<T, ch>::OVLValVectorFUnit() = default;

template<typename T, int ch>
OVLValVectorFUnit<T, ch>::~OVLValVectorFUnit() = default;

template<typename T, int ch>
void OVLValVectorFUnit<T, ch>::ExecuteProcess(const SynDataBase* data, const QString&, const QUuid& key,
                                              const QDateTime& timestamp, const Auth::Sender* sender,
                                              const QFlags<ActionMode::Enum>& flags)
{
    const auto* holder = this->template holderAs<ValVectorData<T>>(data, key, timestamp);
    // holderAs has already closed the item; an empty list, by contrast, passes and is stored as an
    // empty vector.
    if (!holder)
        return;
    QVector<T> values;
    values.reserve(holder->values().size());
    // A null entry becomes T() to keep later numbers in place: 7, null, 9 is stored as 7, 0, 9.
    for (const auto& element : holder->values())
        values.append(element ? element->value() : T());
    this->storeValue(values, key, timestamp, sender, flags);
}

template<typename T, int ch>
OVLIdxValVectorFUnit<T, ch>::OVLIdxValVectorFUnit() = default;

template<typename T, int ch>
OVLIdxValVectorFUnit<T, ch>::~OVLIdxValVectorFUnit() = default;

template<typename T, int ch>
void OVLIdxValVectorFUnit<T, ch>::ExecuteProcess(const SynDataBase* data, const QString&, const QUuid& key,
                                                 const QDateTime& timestamp, const Auth::Sender* sender,
                                                 const QFlags<ActionMode::Enum>& flags)
{
    const auto* holder = this->template holderAs<IdxValVectorData<T>>(data, key, timestamp);
    if (!holder)
        return;
    QVector<IdxVal<T>> pairs;
    // An upper bound, as null entries are skipped: three entries with one null give two pairs.
    pairs.reserve(holder->pairs().size());
    // A null entry (a JSON null in the list) names no position.
    for (const auto& pair : holder->pairs()) {
        if (pair)
            pairs.append(pair->pair());
    }
    this->storeValue(pairs, key, timestamp, sender, flags);
}

template<typename T, int ch>
T OVLNValVectorFUnit<T, ch>::getDefault() const
{
    // NaN compares unequal even to itself, so callers need std::isnan to detect it. T must be a
    // floating type; for an integer this would yield 0.
    return std::numeric_limits<T>::quiet_NaN();
}

template class OVLVectorFUnit<unsigned char, 0>;
// Base of OVLIdxValVectorFUnit<bool, 0>, whose element type is the pair and not bool.
template class OVLVectorFUnit<IdxVal<bool>, 0>;
template class OVLVectorFUnit<IdxVal<unsigned char>, 0>;
template class OVLValVectorFUnit<unsigned char, 0>;
template class OVLIdxValVectorFUnit<bool, 0>;
template class OVLIdxValVectorFUnit<unsigned char, 0>;
template class OVLNValVectorFUnit<double, 0>;
template class OVLNValVectorFUnit<double, 1>;

} // namespace Vesk::Orvel::Rozodu
