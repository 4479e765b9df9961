/*
 * Hands an incoming variable to the processor of its id, or stores it until the timer's pass finds
 * a processor there. Registration and reset put ids into a waiting set, and the next value of such
 * an id is delivered marked as the first.
 */
#include "sync/VariableManager.h"

#include "sync/IVariableProcessor.h"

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
    // A second registration of an id is ignored: the processor already there stays until it is
    // unregistered.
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
    // QSet::remove tells whether the id was still waiting, so the mark is true once after
    // registration or reset and false for later values.
    const bool isFirst = m_waiting.remove(id);
    processor->ProcessVariable(variable, isFirst);
}

void VariableManager::reset()
{
    for (auto it = m_processors.constBegin(); it != m_processors.constEnd(); ++it)
        m_waiting.insert(it.key());
}

void VariableManager::clear()
{
    m_waiting.clear();
}

void VariableManager::purge()
{
    m_waiting.clear();
    m_processors.clear();
    m_heldVariables.clear();
}

void VariableManager::processExtraMaps()
{
    QMutexLocker locker(&m_mutex);
    // A value is held only while its id has no processor; only a registration since can change that.
    if (!m_registeredSincePass)
        return;
    // Lowered before the walk, so that a registration made by a processor during it raises the
    // flag again for the next pass.
    m_registeredSincePass = false;
    // A processor may register, unregister or dispatch while it is called: walk a snapshot.
    for (quint64 arrival : m_heldVariables.arrivals()) {
        if (!m_heldVariables.contains(arrival) || !m_processors.contains(m_heldVariables.keyAt(arrival)))
            continue;
        processVariable(m_heldVariables.take(arrival));
    }
}

} // namespace Vesk::Orvel::Synchronizer
