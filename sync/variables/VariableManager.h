#pragma once

#include "sync/variables/HeldItemPairs.h"
#include "sync/variables/HeldStore.h"
#include "sync/variables/Variable.h"
#include "sync/variables/VarId.h"

#include <QMap>
#include <QPair>
#include <QObject>
#include <QRecursiveMutex>
#include <QSet>
#include <QTimer>

namespace Vesk::Orvel::Rozodu {
class AckItem;
class JIItemReader;
class SynItem;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Synchronizer {

class IVariableProcessor;

// Routes incoming legacy variables to the processor registered for their id, and items to the
// reader registered for their address (entity id, class id). Values and items that arrive
// before their receiver are held (the latest value per id, one acknowledgement and one state
// item per address tag) and delivered by a pass every 500 ms once the receiver is there.
class VariableManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int maxHeldVariables = 65536;
    static constexpr int maxHeldItemPairs = 16384;
    using ItemKey = QPair<int, int>;

    explicit VariableManager(QObject* parent = nullptr);
    ~VariableManager() override;

    // Held by the session managers around each dispatch and by entities around their first
    // subscription; the delivery pass takes it itself.
    QRecursiveMutex& mutex() { return m_mutex; }

    void registerVariable(uint id, IVariableProcessor* processor);
    void unregisterVariable(uint id);
    void processVariable(const Variable& variable);

    void registerClassId(const ItemKey& key, Rozodu::JIItemReader* reader);
    void unregisterClassId(const ItemKey& key);
    // Items without an address are dropped.
    void processItem(const Rozodu::SynItem* item);
    void processItem(const Rozodu::AckItem* item);

    void reset();
    void clear();
    void purge();

    // Who receives an id or a key now; null when nobody does.
    IVariableProcessor* variableProcessor(uint id) const { return m_processors.value(id); }
    Rozodu::JIItemReader* classIdReader(const ItemKey& key) const { return m_readers.value(key); }

    int heldVariableCount() const { return m_heldVariables.size(); }
    int heldItemPairCount() const { return m_heldItems.size(); }

private Q_SLOTS:
    void processExtraMaps();

private:
    template<typename Item>
    void dispatchItem(const Item* item);
    void deliverHeld(Rozodu::JIItemReader* reader, const ItemKey& key);

    QRecursiveMutex m_mutex;
    QTimer m_timer;
    bool m_registeredSincePass = false;
    QMap<ItemKey, Rozodu::JIItemReader*> m_readers;
    HeldItemPairs m_heldItems{maxHeldItemPairs};
    QSet<uint> m_waiting;
    QMap<uint, IVariableProcessor*> m_processors;
    HeldStore<uint, Variable> m_heldVariables{maxHeldVariables, "variables"};
};

} // namespace Vesk::Orvel::Synchronizer
