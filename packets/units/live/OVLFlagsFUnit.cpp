/*
 * Stores a whole flag set from a state item, replacing the set as one value and not merging single
 * bits.
 */
#include "packets/units/live/OVLFlagsFUnit.h"

#include "packets/holders/FlagsData.h"

namespace Vesk::Orvel::Rozodu {

template<typename E, int ch>
OVLFlagsFUnit<E, ch>::OVLFlagsFUnit()
    : OVLFUnitBase<ch>(&m_stored)
{
    // Needs the constructed m_stored, hence the body and not the initializer list.
    this->init();
}

template<typename E, int ch>
OVLFlagsFUnit<E, ch>::~OVLFlagsFUnit() = default;

template<typename E, int ch>
void OVLFlagsFUnit<E, ch>::ExecuteProcess(const SynDataBase* data, const QString&, const QUuid& key,
                                          const QDateTime& timestamp, const Auth::Sender* sender,
                                          const QFlags<ActionMode::Enum>& flags)
{
    // The holder's value is the unit's content, while flags describes the item itself:
    // inconsistent, preliminary or invalid.
    if (const auto* holder = this->template holderAs<FlagsData<E>>(data, key, timestamp))
        this->storeValue(holder->value(), key, timestamp, sender, flags);
}

// The argument is the nested Enum; the class wraps it in QFlags itself.
template class OVLFlagsFUnit<BtnEventFilter::Enum, 0>;
template class OVLFlagsFUnit<ELEmergencyStatus::Enum, 0>;
template class OVLFlagsFUnit<ELFailureStatus::Enum, 0>;
template class OVLFlagsFUnit<ELHardwiredSettings::Enum, 0>;
template class OVLFlagsFUnit<LSEventFilter::Enum, 0>;
template class OVLFlagsFUnit<PSEventFilter::Enum, 0>;
template class OVLFlagsFUnit<MeetingRoomEquipment::Enum, 1>;

} // namespace Vesk::Orvel::Rozodu
