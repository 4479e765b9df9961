/*
 * Declares a live unit whose value is a set of flags, kept in a StoredValue and updated through
 * ExecuteProcess. It has the same shape as the single-enumerator unit, but can hold several
 * enumerators at once.
 */
#pragma once

#include "app/StoredValue.h"
#include "packets/BtnEventFilter.h"
#include "packets/ELEmergencyStatus.h"
#include "packets/ELFailureStatus.h"
#include "packets/ELHardwiredSettings.h"
#include "packets/LSEventFilter.h"
#include "packets/MeetingRoomEquipment.h"
#include "packets/OVLFUnitBase.h"
#include "packets/PSEventFilter.h"

namespace Vesk::Orvel::Rozodu {

// A live unit over a flag set, carried by a FlagsData<E> holder.
template<typename E, int ch>
class OVLFlagsFUnit : public OVLFUnitBase<ch>
{
public:
    OVLFlagsFUnit();
    ~OVLFlagsFUnit() override;

    StoredValue<QFlags<E>>& stored() { return m_stored; }
    const StoredValue<QFlags<E>>& stored() const { return m_stored; }

    void ExecuteProcess(const SynDataBase* data, const QString& tag, const QUuid& key, const QDateTime& timestamp,
                        const Auth::Sender* sender, const QFlags<ActionMode::Enum>& flags) override;

private:
    // A zero value here means that no flag is set, not the first enumerator.
    StoredValue<QFlags<E>> m_stored;
};

// These lines take the nested Enum, not the wrapper class. MeetingRoomEquipment is the one flag
// set on channel kind 1; the others use 0. A further combination needs its own line and a matching
// instantiation.
extern template class OVLFlagsFUnit<BtnEventFilter::Enum, 0>;
extern template class OVLFlagsFUnit<ELEmergencyStatus::Enum, 0>;
extern template class OVLFlagsFUnit<ELFailureStatus::Enum, 0>;
extern template class OVLFlagsFUnit<ELHardwiredSettings::Enum, 0>;
extern template class OVLFlagsFUnit<LSEventFilter::Enum, 0>;
extern template class OVLFlagsFUnit<PSEventFilter::Enum, 0>;
extern template class OVLFlagsFUnit<MeetingRoomEquipment::Enum, 1>;

} // namespace Vesk::Orvel::Rozodu
