/*
 * Holds a combination of flags as the state of a live channel. It follows the same path as the
 * single-value units, from the reader base through ExecuteProcess to storeValue, but E is the
 * single flag while the stored type is QFlags<E>.
 */
#pragma once

#include "app/channels/StoredValue.h"
#include "packets/enums/BtnEventFilter.h"
#include "packets/enums/ELEmergencyStatus.h"
#include "packets/enums/ELFailureStatus.h"
#include "packets/enums/ELHardwiredSettings.h"
#include "packets/enums/LSEventFilter.h"
#include "packets/enums/MeetingRoomEquipment.h"
#include "packets/units/live/OVLFUnitBase.h"
#include "packets/enums/PSEventFilter.h"

namespace Vesk::Orvel::Rozodu {

// A live unit over a flag set, carried by a FlagsData<E> holder.
template<typename E, int ch>
class OVLFlagsFUnit : public OVLFUnitBase<ch>
{
public:
    OVLFlagsFUnit();
    ~OVLFlagsFUnit() override;

    // An empty set is an ordinary value here; whether the value is valid is tracked apart from it.
    StoredValue<QFlags<E>>& stored() { return m_stored; }
    const StoredValue<QFlags<E>>& stored() const { return m_stored; }

    void ExecuteProcess(const SynDataBase* data, const QString& tag, const QUuid& key, const QDateTime& timestamp,
                        const Auth::Sender* sender, const QFlags<ActionMode::Enum>& flags) override;

private:
    // The channel and the reader both point at this member, so it has to stay inside the unit.
    StoredValue<QFlags<E>> m_stored;
};

// Spares including files the instantiation; the one copy is built in the .cpp.
extern template class OVLFlagsFUnit<BtnEventFilter::Enum, 0>;
extern template class OVLFlagsFUnit<ELEmergencyStatus::Enum, 0>;
extern template class OVLFlagsFUnit<ELFailureStatus::Enum, 0>;
extern template class OVLFlagsFUnit<ELHardwiredSettings::Enum, 0>;
extern template class OVLFlagsFUnit<LSEventFilter::Enum, 0>;
extern template class OVLFlagsFUnit<PSEventFilter::Enum, 0>;
extern template class OVLFlagsFUnit<MeetingRoomEquipment::Enum, 1>;

} // namespace Vesk::Orvel::Rozodu
