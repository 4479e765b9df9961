/*
 * Gives the inspector its way to the loaded project and to the rights and references of an entity.
 * The accessors all start from inspectorSession(), which resolves the current configurator afresh
 * on each call, so no result outlives a change of session here. The two reference helpers share
 * underLock().
 */
#include "ui/inspector/base/InspectorSession.h"

#include "entities/core/base/IEntity.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/shells/EngineryShell.h"
#include "sync/session/INavoManager.h"
#include "sync/variables/VariableManager.h"

#include <QMutexLocker>

namespace Vesk::Orvel::Logic::HardwareControls {

namespace {

// Runs the step with the variable manager's mutex held until it returns. An entity without a
// session manager has no such mutex, and the step then runs unlocked.
template<typename Step>
void underLock(Entities::IEntity& entity, Step step)
{
    if (Synchronizer::INavoManager* manager = entity.navoManager()) {
        QMutexLocker lock(&manager->variableManager().mutex());
        step(entity);
        return;
    }
    step(entity);
}

} // namespace

LNavoUISession* inspectorSession()
{
    const ZirConfigurator* configurator = ZirConfigurator::m_current;
    // The session is found as the configurator's QObject parent; a parent of another class, or
    // none, gives null.
    return configurator ? qobject_cast<LNavoUISession*>(configurator->parent()) : nullptr;
}

QSharedPointer<Entities::OVLEntities> inspectorRegistry()
{
    const LNavoUISession* session = inspectorSession();
    return session ? session->entities() : QSharedPointer<Entities::OVLEntities>();
}

Entities::Project* inspectorProject()
{
    const LNavoUISession* session = inspectorSession();
    // A raw pointer that keeps nothing alive: use it at once and ask again next time.
    return session ? session->project().data() : nullptr;
}

const Zir::Root* inspectorRoot()
{
    const LNavoUISession* session = inspectorSession();
    return session ? session->root() : nullptr;
}

Auth::AccessRights::Enum editRights(const Entities::IEntity& entity, const Entities::Project* project)
{
    // Tested first, so an enginery's right is known even when `project` is null; for other
    // entities a null project means None.
    if (const auto* enginery = qobject_cast<const Entities::EngineryShell*>(&entity))
        return enginery->absAccessRights();
    return project ? project->getAccessRights(project->rootLocId()) : Auth::AccessRights::None;
}

void addRefUnderLock(Entities::IEntity& entity)
{
    underLock(entity, [](Entities::IEntity& e) { e.addRef(); });
}

void releaseUnderLock(Entities::IEntity& entity)
{
    underLock(entity, [](Entities::IEntity& e) { e.release(); });
}

} // namespace Vesk::Orvel::Logic::HardwareControls
