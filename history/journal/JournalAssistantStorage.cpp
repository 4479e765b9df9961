/*
 * Keeps at most one journal assistant per key and passes incoming journal data to the right one.
 * Stored answers arrive as packet items and live records as channel values; both end at the proxy
 * of the assistant's data source. The map holds plain pointers to objects that others may delete,
 * so each assistant's destroyed signal removes its entry.
 */
#include "history/journal/JournalAssistantStorage.h"

#include "app/ChartProxies.h"
#include "app/channels/IStoredValueBase.h"
#include "entities/core/history/IJournalAssistantMgr.h"
#include "history/journal/JournalAssistant.h"
#include "history/journal/JournalDSrcReader.h"
#include "model/HistoryResponses.h"
#include "packets/holders/AtomData.h"
#include "packets/items/SynItem.h"

#include <QJsonObject>

namespace Vesk::Orvel::Logic::Entities {

JournalAssistantStorage::JournalAssistantStorage(QObject* parent)
    : QObject(parent)
{
}

JournalAssistantStorage::~JournalAssistantStorage()
{
    // The removal handlers would outlive the maps they edit.
    for (const QMetaObject::Connection& connection : qAsConst(m_connections))
        disconnect(connection);
    for (JournalAssistant* assistant : qAsConst(m_assistants))
        assistant->detachEntity();
}

JournalAssistant* JournalAssistantStorage::update(QObject* owner, IJournalAssistantMgr* manager, const QString& key)
{
    if (owner == this)
        return nullptr;
    QObject* context = owner ? owner : this;
    if (JournalAssistant* kept = m_assistants.value(key)) {
        if (kept->parent() == context)
            return kept;
        // Its destroyed signal takes the key off.
        delete kept;
    }
    JournalAssistant* made = manager ? manager->createAssistant(context) : nullptr;
    if (!made)
        return nullptr;
    m_assistants.insert(key, made);
    // The direct connection runs the handler within the destruction itself, so no lookup can
    // return a dead assistant afterwards. Inserting replaces the handle left by an earlier
    // assistant of this key.
    m_connections.insert(key, connect(made, &QObject::destroyed, made, [this, key] { m_assistants.remove(key); },
                                      Qt::DirectConnection));
    return made;
}

void JournalAssistantStorage::updateCurrent(const IStoredValueBase& value, const QDateTime& t, const QString& key)
{
    JournalAssistant* assistant = m_assistants.value(key);
    if (!assistant)
        return;
    const QVariant variant = value.variant();
    QJsonObject record;
    if (variant.userType() == QMetaType::QJsonObject)
        record = variant.toJsonObject();
    else if (variant.canConvert<QJsonObject>())
        record = variant.value<QJsonObject>();
    else
        return;
    emit assistant->journalDS()->proxy()->updateCurrent(record, t, value.isEmpty());
}

void JournalAssistantStorage::ProcessSynItem(const Rozodu::SynItem* item)
{
    const Rozodu::Address* address = item->get_address();
    JournalAssistant* assistant = m_assistants.value(address ? address->tag() : QString());
    if (!assistant)
        return;
    // The cast gives null both for an item without data and for data of another type, so one check
    // drops both.
    const auto* holder = dynamic_cast<const Rozodu::AtomData<QJsonObject>*>(item->get_data());
    if (!holder)
        return;
    System::prosessJournalResponse(holder->value(), item->timestamp(), assistant->journalDS()->proxy());
}

} // namespace Vesk::Orvel::Logic::Entities
