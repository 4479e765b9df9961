#include "packets/units/live/OVLGroupAlertFUnit.h"

#include "app/ListMetaType.h"
#include "packets/alerts/AlertStateData.h"
#include "packets/alerts/AlertStateValue.h"
#include "packets/units/live/KeyedUnitSteps.h"

namespace Vesk::Orvel::Rozodu {

OVLGroupAlertFUnit::OVLGroupAlertFUnit()
    : OVLFUnitBase<1>(&m_stored)
{
    // QML iterates the stored list only once the list type is known under its name.
    registerListMetaType<NamedAlert>("QList<Vesk::Orvel::Rozodu::NamedAlert>");
    init();
}

OVLGroupAlertFUnit::~OVLGroupAlertFUnit() = default;

void OVLGroupAlertFUnit::ExecuteProcess(const SynDataBase* data, const QString& tag, const QUuid& key,
                                        const QDateTime& timestamp, const Auth::Sender* sender,
                                        const QFlags<ActionMode::Enum>& flags)
{
    QString k;
    if (!NamedAlert::toKey(tag, &k) || !m_tags.contains(tag))
        return;
    const auto* state = holderAs<AlertStateData>(data, key, timestamp);
    // A member without a state value keeps its last record and flags.
    if (!state || !state->get_value())
        return;
    takeSender(tag, sender, timestamp);
    Detail::applyKeyed<QString, NamedAlert>(*this, m_stored,
                                            {m_records, m_inconsistent, m_preliminary, m_invalid, &m_lastTag}, k,
                                            state->get_value()->save(), key, timestamp, flags, tag);
}

} // namespace Vesk::Orvel::Rozodu
