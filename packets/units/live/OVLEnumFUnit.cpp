/*
 * Stores the enumerator of a state item in a live unit, provided the item's holder carries exactly
 * that enumeration.
 */
#include "packets/units/live/OVLEnumFUnit.h"

#include "packets/holders/EnumData.h"

namespace Vesk::Orvel::Rozodu {

template<typename E, int ch>
OVLEnumFUnit<E, ch>::OVLEnumFUnit()
    : OVLFUnitBase<ch>(&m_stored)
{
    // Called from the body because m_stored is constructed after the base, which so far has only
    // its address.
    this->init();
}

template<typename E, int ch>
OVLEnumFUnit<E, ch>::~OVLEnumFUnit() = default;

template<typename E, int ch>
void OVLEnumFUnit<E, ch>::ExecuteProcess(const SynDataBase* data, const QString&, const QUuid& key,
                                         const QDateTime& timestamp, const Auth::Sender* sender,
                                         const QFlags<ActionMode::Enum>& flags)
{
    // On a mismatch holderAs has already invalidated the value and closed the command, so nothing
    // is left to do here.
    if (const auto* holder = this->template holderAs<EnumData<E>>(data, key, timestamp))
        this->storeValue(holder->value(), key, timestamp, sender, flags);
}

// X(CLMode, 0) becomes OVLEnumFUnit<CLMode::Enum, 0>.
#define BELVO_OVL_ENUM_BUILD(E, ch) template class OVLEnumFUnit<E::Enum, ch>;
BELVO_OVL_ENUM_UNITS(BELVO_OVL_ENUM_BUILD)
#undef BELVO_OVL_ENUM_BUILD

} // namespace Vesk::Orvel::Rozodu
