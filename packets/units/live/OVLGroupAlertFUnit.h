#pragma once

#include "app/channels/StoredValue.h"
#include "packets/alerts/NamedAlert.h"
#include "packets/units/live/OVLFUnitBase.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

namespace Vesk::Orvel::Rozodu {

// The alert states of several named members as one list, in tag order. Only the tags given are
// taken; a member's record stays once received.
class OVLGroupAlertFUnit : public OVLFUnitBase<1>
{
public:
    OVLGroupAlertFUnit();
    ~OVLGroupAlertFUnit() override;

    void setTags(const QSet<QString>& tags) { m_tags = tags; }
    const QSet<QString>& tags() const { return m_tags; }

    // The tag (alarm name) of the last state item taken with a value; empty before the first.
    const QString& lastTag() const { return m_lastTag; }

    StoredValue<QList<NamedAlert>>& stored() { return m_stored; }
    const StoredValue<QList<NamedAlert>>& stored() const { return m_stored; }

    void ExecuteProcess(const SynDataBase* data, const QString& tag, const QUuid& key, const QDateTime& timestamp,
                        const Auth::Sender* sender, const QFlags<ActionMode::Enum>& flags) override;

private:
    StoredValue<QList<NamedAlert>> m_stored;
    QMap<QString, NamedAlert> m_records;
    QSet<QString> m_inconsistent;
    QSet<QString> m_preliminary;
    QSet<QString> m_invalid;
    QSet<QString> m_tags;
    QString m_lastTag;
};

} // namespace Vesk::Orvel::Rozodu
