/*
 * Keeps a process-wide list of the live panels and picks one by the index held in the client
 * settings. Construction appends and destruction removes under one mutex, which the readers take
 * too. Setting the index touches only the settings, so the bounds are checked at each lookup
 * instead.
 */
#include "entities/security/live/PanelObject.h"

#include "app/settings/CoreOptions.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

namespace Vesk::Orvel::Logic::Entities {

namespace {

struct PanelPool
{
    QMutex mutex;
    std::vector<PanelObject*> panels;
};

PanelPool& panelPool()
{
    static PanelPool pool;
    return pool;
}

} // namespace

PanelObject::PanelObject(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                         Synchronizer::INavoManager* manager)
    : DoorPhoneObject(record, providers, QString(), QString(), QSharedPointer<CameraObject>(), manager)
    , m_panelAttributes(record->attributesAs<Zir::PanelAttributes>())
{
    PanelPool& pool = panelPool();
    QMutexLocker lock(&pool.mutex);
    pool.panels.push_back(this);
}

PanelObject::~PanelObject()
{
    PanelPool& pool = panelPool();
    QMutexLocker lock(&pool.mutex);
    // Closing the gap moves later panels down: with index 1 and panels A, B, C, the current panel
    // is B, and after A goes it is C.
    pool.panels.erase(std::remove(pool.panels.begin(), pool.panels.end(), this), pool.panels.end());
}

std::vector<PanelObject*> PanelObject::PanelPoll()
{
    PanelPool& pool = panelPool();
    QMutexLocker lock(&pool.mutex);
    return pool.panels;
}

int PanelObject::currentPanelIndex()
{
    const System::CoreOptions* options = GetCoreOptions();
    return options ? options->PanelIndex() : -2;
}

void PanelObject::setCurrentPanelIndex(int index)
{
    if (System::CoreOptions* options = GetCoreOptions())
        options->setPanelIndex(index);
}

PanelObject* PanelObject::CurrentPanel()
{
    const int index = currentPanelIndex();
    // Also catches the -2 that stands for absent options, before the lock is taken.
    if (index < 0)
        return nullptr;
    PanelPool& pool = panelPool();
    QMutexLocker lock(&pool.mutex);
    return size_t(index) < pool.panels.size() ? pool.panels[size_t(index)] : nullptr;
}

} // namespace Vesk::Orvel::Logic::Entities
