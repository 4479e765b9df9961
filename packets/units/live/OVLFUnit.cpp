/*
 * Moves a plain value from its AtomData holder into the unit's stored value and channel, and
 * builds the supported combinations of type and channel kind.
 */
#include "packets/units/live/OVLFUnit.h"

#include "packets/holders/AtomData.h"

namespace Vesk::Orvel::Rozodu {

template<typename T, int ch>
OVLFUnit<T, ch>::OVLFUnit()
    : OVLFUnitBase<ch>(&m_stored)
{
    // The stored value exists only from here on; in the initializer list just its address could be
    // passed.
    this->init();
}

template<typename T, int ch>
OVLFUnit<T, ch>::~OVLFUnit() = default;

template<typename T, int ch>
void OVLFUnit<T, ch>::ExecuteProcess(const SynDataBase* data, const QString&, const QUuid& key,
                                     const QDateTime& timestamp, const Auth::Sender* sender,
                                     const QFlags<ActionMode::Enum>& flags)
{
    // T must match the holder's type exactly: an AtomData<int> reaching a double unit is refused,
    // not converted.
    if (const auto* holder = this->template holderAs<AtomData<T>>(data, key, timestamp))
        this->storeValue(holder->value(), key, timestamp, sender, flags);
}

// These lines must follow the member definitions above, and each needs its extern counterpart in
// the header.
template class OVLFUnit<bool, 0>;
template class OVLFUnit<bool, 1>;
template class OVLFUnit<bool, 2>;
template class OVLFUnit<unsigned char, 0>;
template class OVLFUnit<unsigned char, 1>;
template class OVLFUnit<signed char, 1>;
template class OVLFUnit<short, 1>;
template class OVLFUnit<unsigned short, 0>;
template class OVLFUnit<unsigned short, 1>;
// Kind 2 builds the unit on IStoredChannelPropInc, a different class from the kind 1 unit of the
// same type.
template class OVLFUnit<unsigned short, 2>;
template class OVLFUnit<int, 1>;
template class OVLFUnit<unsigned int, 0>;
template class OVLFUnit<unsigned int, 1>;
template class OVLFUnit<double, 0>;
template class OVLFUnit<double, 1>;
template class OVLFUnit<QString, 0>;
template class OVLFUnit<QString, 1>;
template class OVLFUnit<QDateTime, 1>;
template class OVLFUnit<QUrl, 1>;
template class OVLFUnit<QJsonObject, 1>;
template class OVLFUnit<QJsonArray, 1>;
template class OVLFUnit<QRGBBase, 1>;
template class OVLFUnit<QRGBWhite, 1>;
template class OVLFUnit<QTestInfo, 1>;

} // namespace Vesk::Orvel::Rozodu
