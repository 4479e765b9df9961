#pragma once

#include "sync/HeldStore.h"
#include "sync/Variable.h"
#include "sync/VarId.h"

#include <QMap>
#include <QObject>
#include <QRecursiveMutex>
#include <QSet>
#include <QTimer>

namespace Vesk::Orvel::Synchronizer {

class IVariableProcessor;

// Routes incoming legacy variables to the processor registered for their id. Values that
// arrive before their processor are held (the latest per id) and delivered by a pass every
// 500 ms once the processor is there.
class VariableManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int maxHeldVariables = 65536;

    explicit VariableManager(QObject* parent = nullptr);
    ~VariableManager() override;

    // Held by the session managers around each dispatch and by entities around their first
    // subscription; the delivery pass takes it itself.
    QRecursiveMutex& mutex() { return m_mutex; }

    void registerVariable(uint id, IVariableProcessor* processor);
    void unregisterVariable(uint id);
    void processVariable(const Variable& variable);

    void reset();
    void clear();
    void purge();

    int heldVariableCount() const { return m_heldVariables.size(); }

private Q_SLOTS:
    void processExtraMaps();

private:
    QRecursiveMutex m_mutex;
    QTimer m_timer;
    bool m_registeredSincePass = false;
    QSet<uint> m_waiting;
    QMap<uint, IVariableProcessor*> m_processors;
    HeldStore<uint, Variable> m_heldVariables{maxHeldVariables, "variables"};
};

} // namespace Vesk::Orvel::Synchronizer
