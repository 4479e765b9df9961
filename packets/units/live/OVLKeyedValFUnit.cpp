/*
 * Collects records that arrive one per address tag and shows them as one list. ExecuteProcess
 * filters in order: the tag, the holder type, then the record itself. Only an item that passes all
 * three changes the sender entry and is merged by applyKeyed.
 */
#include "packets/units/live/OVLKeyedValFUnit.h"

#include "app/ListMetaType.h"
#include "packets/holders/AtomData.h"
#include "packets/units/live/KeyedUnitSteps.h"

namespace Vesk::Orvel::Rozodu {

namespace {

// Has no general definition, so a record type without its own specialization fails to link.
template<typename R>
void registerList();

template<>
void registerList<NamedValue>()
{
    registerListMetaType<NamedValue>("QList<Vesk::Orvel::Rozodu::NamedValue>");
}

template<>
void registerList<GenericSurface>()
{
    registerListMetaType<GenericSurface>("QList<Vesk::Orvel::Rozodu::GenericSurface>");
}

} // namespace

template<typename T, typename K, typename R, int ch>
OVLKeyedValFUnit<T, K, R, ch>::OVLKeyedValFUnit()
    : OVLFUnitBase<ch>(&m_stored)
{
    // QML iterates the stored list only once the list type is known under its name.
    registerList<R>();
    this->init();
}

template<typename T, typename K, typename R, int ch>
OVLKeyedValFUnit<T, K, R, ch>::~OVLKeyedValFUnit() = default;

template<typename T, typename K, typename R, int ch>
void OVLKeyedValFUnit<T, K, R, ch>::ExecuteProcess(const SynDataBase* data, const QString& tag, const QUuid& key,
                                                   const QDateTime& timestamp, const Auth::Sender* sender,
                                                   const QFlags<ActionMode::Enum>& flags)
{
    // Value-initialised because K may be char, which would otherwise start indeterminate.
    K k{};
    // Tested before the holder, since holderAs invalidates the whole list on a mismatch and a
    // foreign tag must not cause that.
    if (!R::toKey(tag, &k) || !m_tags.contains(tag))
        return;
    const auto* holder = this->template holderAs<AtomData<T>>(data, key, timestamp);
    // A value that is no record of the kind is dropped like an item of a foreign tag.
    if (!holder || !holder->isRecord())
        return;
    // Comes after the checks so that a dropped item leaves the sender entry as it was.
    this->takeSender(tag, sender, timestamp);
    Detail::applyKeyed<K, R>(*this, m_stored,
                             {m_records, m_inconsistent, m_preliminary, m_invalid, &m_lastTag, &m_shown}, k,
                             holder->value(), key, timestamp, flags, tag);
}

template class OVLKeyedValFUnit<QJsonValue, QString, NamedValue, 1>;
// Records are keyed by char here, but accepted tags and sender entries still use the full tag
// string.
template class OVLKeyedValFUnit<QGenericSurface, char, GenericSurface, 1>;

} // namespace Vesk::Orvel::Rozodu
