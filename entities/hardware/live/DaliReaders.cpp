/*
 * Keeps a gear's readers as a flat list of class id and pointer, and enters or withdraws them in
 * the variable manager as one batch. listenAll remembers the id it used, so shutdownAll can
 * rebuild the same keys. The destructor takes the variable manager's mutex itself before
 * withdrawing, while the two batch calls take no lock of their own.
 */
#include "entities/hardware/live/DaliReaders.h"

#include "packets/items/JIItemReader.h"
#include "sync/session/INavoManager.h"
#include "sync/variables/VariableManager.h"

#include <QMutexLocker>

namespace Vesk::Orvel::Logic::Entities {

DaliReaders::~DaliReaders()
{
    if (!m_manager || !m_listening)
        return;
    QMutexLocker lock(&m_manager->variableManager().mutex());
    shutdownAll();
}

void DaliReaders::add(Rozodu::JIItemReader* reader)
{
    // A null reader is skipped. The class id is copied now, so a later change to the reader's id
    // does not reach the list.
    if (reader)
        m_entries.append({reader->clsId(), reader});
}

void DaliReaders::listenAll(int id)
{
    if (!m_manager)
        return;
    Synchronizer::VariableManager& vm = m_manager->variableManager();
    for (const Entry& entry : qAsConst(m_entries))
        vm.registerClassId({id, entry.cls}, entry.reader);
    m_id = id;
    m_listening = true;
}

void DaliReaders::shutdownAll()
{
    if (!m_manager || !m_listening)
        return;
    Synchronizer::VariableManager& vm = m_manager->variableManager();
    // Only a key this gear's reader still holds: one lost to another reader stays his.
    for (const Entry& entry : qAsConst(m_entries)) {
        const QPair<int, int> key(m_id, entry.cls);
        if (vm.classIdReader(key) == entry.reader)
            vm.unregisterClassId(key);
    }
    m_listening = false;
}

QVector<int> DaliReaders::classIds() const
{
    QVector<int> ids;
    ids.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        ids.append(entry.cls);
    return ids;
}

} // namespace Vesk::Orvel::Logic::Entities
