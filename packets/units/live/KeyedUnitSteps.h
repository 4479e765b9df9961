#pragma once

// The part of a keyed unit's item handling that every keyed unit shares. Included only by the
// units' own source files.

#include "app/channels/IStoredChannel.h"
#include "app/channels/StoredValue.h"
#include "packets/items/ActionMode.h"

#include <QFlags>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <iterator>

namespace Vesk::Orvel::Rozodu::Detail {

template<typename K, typename R>
struct KeyedRecords
{
    QMap<K, R>& records;
    QSet<K>& inconsistent;
    QSet<K>& preliminary;
    QSet<K>& invalid;
    // Where the unit keeps the tag of the last item it took; null for a unit that keeps none.
    QString* lastTag = nullptr;
    // Where the unit keeps the list it showed last; null for a unit that rebuilds every list.
    QList<R>* shown = nullptr;
};

// Files the record of key k (from the item's tag), rebuilds the list and opens or closes the
// change window. The tag is kept before the channel announces anything, so that a listener of
// the change reads the tag of the item that caused it.
template<typename K, typename R, typename V>
void applyKeyed(IStoredChannel& channel, StoredValue<QList<R>>& stored, KeyedRecords<K, R> state, const K& k,
                const V& value, const QUuid& key, const QDateTime& timestamp, const QFlags<ActionMode::Enum>& flags,
                const QString& tag = QString())
{
    if (state.lastTag)
        *state.lastTag = tag;
    const auto mark = [&](QSet<K>& set, ActionMode::Enum flag) {
        if (flags.testFlag(flag))
            set.insert(k);
        else
            set.remove(k);
    };
    mark(state.inconsistent, ActionMode::inconsistent);
    mark(state.preliminary, ActionMode::preliminary);
    mark(state.invalid, ActionMode::invalid);

    R record;
    record.fill(k, value, flags.testFlag(ActionMode::invalid), timestamp);
    // While the shown list is the one built last, a key it holds changes in place; a list a
    // change window reverted or a reset emptied is built again from the records.
    const auto found = state.records.find(k);
    QList<R> list;
    if (found != state.records.end() && state.shown && stored.value().isSharedWith(*state.shown)) {
        list = stored.value();
        list[int(std::distance(state.records.begin(), found))] = record;
        *found = record;
    } else {
        state.records.insert(k, record);
        list = state.records.values();
    }

    const bool open = !state.preliminary.isEmpty();
    if (open)
        stored.push();
    stored.setFlags(timestamp, state.invalid.isEmpty(), !state.inconsistent.isEmpty());
    if (list != stored.value())
        stored.setValue(list);
    if (state.shown)
        *state.shown = stored.value();
    if (open)
        channel.startChanges(timestamp);
    else
        channel.unsetActionPending(key, timestamp);
}

} // namespace Vesk::Orvel::Rozodu::Detail
