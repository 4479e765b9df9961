#pragma once

#include "app/values/QGenericSurface.h"
#include "app/channels/StoredValue.h"
#include "packets/holders/GenericSurface.h"
#include "packets/holders/NamedValue.h"
#include "packets/units/live/OVLFUnitBase.h"

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

namespace Vesk::Orvel::Rozodu {

// A live unit over a collection of records, one per accepted address tag, shown as one list in
// key order. The list is valid while no record's last item was invalid, inconsistent while any
// was, and its change window stays open while any record's last item was preliminary.
template<typename T, typename K, typename R, int ch>
class OVLKeyedValFUnit : public OVLFUnitBase<ch>
{
public:
    OVLKeyedValFUnit();
    ~OVLKeyedValFUnit() override;

    // The tags whose items the unit takes; records already collected stay.
    void setTags(const QSet<QString>& tags) { m_tags = tags; }
    const QSet<QString>& tags() const { return m_tags; }

    // The tag of the last item taken with a value; empty before the first. The owner reads it
    // when the channel reports, to learn which record changed.
    const QString& lastTag() const { return m_lastTag; }

    StoredValue<QList<R>>& stored() { return m_stored; }
    const StoredValue<QList<R>>& stored() const { return m_stored; }

    void ExecuteProcess(const SynDataBase* data, const QString& tag, const QUuid& key, const QDateTime& timestamp,
                        const Auth::Sender* sender, const QFlags<ActionMode::Enum>& flags) override;

private:
    StoredValue<QList<R>> m_stored;
    QMap<K, R> m_records;
    QSet<K> m_inconsistent;
    QSet<K> m_preliminary;
    QSet<K> m_invalid;
    QSet<QString> m_tags;
    QString m_lastTag;
    QList<R> m_shown;
};

extern template class OVLKeyedValFUnit<QJsonValue, QString, NamedValue, 1>;
extern template class OVLKeyedValFUnit<QGenericSurface, char, GenericSurface, 1>;

} // namespace Vesk::Orvel::Rozodu
