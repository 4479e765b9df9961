/*
 * Stores a number that may be absent by putting a reserved value in its place, so the channel
 * always deals with a plain T.
 */
#include "packets/units/live/OVLNValFUnit.h"

#include "packets/holders/NValData.h"

#include <limits>

namespace Vesk::Orvel::Rozodu {

template<typename T, int ch>
OVLNValFUnit<T, ch>::OVLNValFUnit()
    : OVLFUnitBase<ch>(&m_stored)
{
    this->init();
}

template<typename T, int ch>
OVLNValFUnit<T, ch>::~OVLNValFUnit() = default;

template<typename T, int ch>
T OVLNValFUnit<T, ch>::getDefault() const
{
    // For unsigned char, a received 255 and an absent number both end up stored as 255.
    return std::numeric_limits<T>::max();
}

template<typename T, int ch>
void OVLNValFUnit<T, ch>::ExecuteProcess(const SynDataBase* data, const QString&, const QUuid& key,
                                         const QDateTime& timestamp, const Auth::Sender* sender,
                                         const QFlags<ActionMode::Enum>& flags)
{
    // get_value() is followed only after hasValue() confirms it. An absent number still goes
    // through storeValue with its sender and flags.
    if (const auto* holder = this->template holderAs<NValData<T>>(data, key, timestamp))
        this->storeValue(holder->hasValue() ? holder->get_value()->value() : getDefault(), key, timestamp, sender,
                         flags);
}

template class OVLNValFUnit<unsigned char, 0>;
template class OVLNValFUnit<unsigned short, 1>;

} // namespace Vesk::Orvel::Rozodu
