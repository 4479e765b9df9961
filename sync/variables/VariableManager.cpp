#include "sync/variables/VariableManager.h"

#include "packets/items/JIItemReader.h"
#include "sync/variables/IVariableProcessor.h"
#include "sync/variables/ReceiverGuard.h"

#include <QMutexLocker>

namespace Vesk::Orvel::Synchronizer {

VariableManager::VariableManager(QObject* parent)
    : QObject(parent)
{
    m_timer.setInterval(500);
    connect(&m_timer, &QTimer::timeout, this, &VariableManager::processExtraMaps);
    m_timer.start();
}

VariableManager::~VariableManager()
{
    m_timer.stop();
}

void VariableManager::registerVariable(uint id, IVariableProcessor* processor)
{
    if (m_processors.contains(id))
        return;
    m_waiting.insert(id);
    m_processors.insert(id, processor);
    m_registeredSincePass = true;
}

void VariableManager::unregisterVariable(uint id)
{
    if (m_processors.remove(id) > 0)
        m_waiting.remove(id);
}

void VariableManager::processVariable(const Variable& variable)
{
    const uint id = variable.getId();
    IVariableProcessor* processor = m_processors.value(id);
    if (!processor) {
        m_heldVariables.put(id, variable);
        return;
    }
    const bool isFirst = m_waiting.remove(id);
    processor->ProcessVariable(variable, isFirst);
}

void VariableManager::registerClassId(const ItemKey& key, Rozodu::JIItemReader* reader)
{
    if (m_readers.contains(key))
        return;
    // Held items are delivered by the next pass, never inside the reader's own registration.
    m_readers.insert(key, reader);
    m_registeredSincePass = true;
}

void VariableManager::unregisterClassId(const ItemKey& key)
{
    m_readers.remove(key);
}

void VariableManager::processItem(const Rozodu::SynItem* item)
{
    dispatchItem(item);
}

void VariableManager::processItem(const Rozodu::AckItem* item)
{
    dispatchItem(item);
}

namespace {

void deliver(Rozodu::JIItemReader* reader, const Rozodu::SynItem* item)
{
    reader->ProcessSynItem(item);
}

void deliver(Rozodu::JIItemReader* reader, const Rozodu::AckItem* item)
{
    reader->ProcessAckItem(item);
}

} // namespace

template<typename Item>
void VariableManager::dispatchItem(const Item* item)
{
    if (!item || !item->get_address())
        return;
    const Rozodu::Address& address = *item->get_address();
    const ItemKey key(address.id(), address.cls());
    Rozodu::JIItemReader* reader = m_readers.value(key);
    if (!reader) {
        m_heldItems.hold(key, address.tag(), *item);
        return;
    }
    // Whatever the key still holds is older than this item: every tag goes first.
    if (m_heldItems.contains(key))
        deliverHeld(reader, key);
    deliver(reader, item);
}

void VariableManager::deliverHeld(Rozodu::JIItemReader* reader, const ItemKey& key)
{
    const HeldItemPairs::Tags tags = m_heldItems.take(key);
    for (const HeldItemPairs::Pair& pair : tags) {
        if (pair.ack)
            reader->ProcessAckItem(pair.ack.constData());
        if (pair.syn)
            reader->ProcessSynItem(pair.syn.constData());
    }
}

void VariableManager::reset()
{
    for (auto it = m_processors.constBegin(); it != m_processors.constEnd(); ++it)
        m_waiting.insert(it.key());
}

void VariableManager::clear()
{
    // A reader may unregister while it resets: call the ones registered when this began.
    const QMap<ItemKey, Rozodu::JIItemReader*> readers = m_readers;
    for (auto it = readers.constBegin(); it != readers.constEnd(); ++it)
        if (m_readers.value(it.key()) == it.value())
            it.value()->generalReset();
    m_waiting.clear();
}

void VariableManager::purge()
{
    m_waiting.clear();
    m_processors.clear();
    m_heldVariables.clear();
    m_readers.clear();
    m_heldItems.clear();
}

void VariableManager::processExtraMaps()
{
    QMutexLocker locker(&m_mutex);
    // A value is held only while its id has no processor; only a registration since can change that.
    if (!m_registeredSincePass)
        return;
    m_registeredSincePass = false;
    // A processor may register, unregister or dispatch while it is called: walk a snapshot.
    // Each delivery is a receiver's like any other, in a guard of its own.
    for (quint64 arrival : m_heldVariables.arrivals()) {
        if (!m_heldVariables.contains(arrival) || !m_processors.contains(m_heldVariables.keyAt(arrival)))
            continue;
        const Variable variable = m_heldVariables.take(arrival);
        guardedReceive([&] { processVariable(variable); });
    }
    for (const ItemKey& key : m_heldItems.keys()) {
        Rozodu::JIItemReader* reader = m_readers.value(key);
        if (reader && m_heldItems.contains(key))
            guardedReceive([&] { deliverHeld(reader, key); });
    }
}

} // namespace Vesk::Orvel::Synchronizer
