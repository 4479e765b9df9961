/*
 * Ties one manager to the page's life: a shared pointer keeps the object alive, and the reference
 * added at completion is matched by one release. Completion of an info page then runs in a fixed
 * order, lookup, gather(), rows.
 */
#include "ui/inspector/hardware/ManagerCtrl.h"

#include "app/json/JsonEnum.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/ManagerObject.h"
#include "ui/inspector/base/InspectorSession.h"

namespace Vesk::Orvel::Logic::HardwareControls {

ManagerCtrl::ManagerCtrl(QQuickItem* parent) : EntityCtrl(parent) {}

ManagerCtrl::~ManagerCtrl()
{
    // In a destructor the call stays with this class's version; a derived override no longer runs.
    releaseEntity();
}

void ManagerCtrl::releaseEntity()
{
    // The member is emptied before the release, so a repeated call finds nothing and cannot
    // release twice. The local pointer keeps the object alive meanwhile.
    if (const QSharedPointer<Entities::ManagerObject> held = std::exchange(m_manager, {}))
        releaseUnderLock(*held);
}

void ManagerCtrl::componentComplete()
{
    EntityCtrl::componentComplete();
    releaseEntity();
    m_manager = lookupManager();
    if (m_manager)
        addRefUnderLock(*m_manager);
    emit managerReady();
}

QSharedPointer<Entities::ManagerObject> ManagerCtrl::lookupManager() const
{
    const QSharedPointer<Entities::OVLEntities> registry = inspectorRegistry();
    return registry ? registry->getManager(entityId()) : QSharedPointer<Entities::ManagerObject>();
}

const Zir::Attributes* ManagerCtrl::managerAttributes() const
{
    // There is no null test here; attributesAs() makes it before calling.
    return m_manager->record()->get_attributes();
}

void ManagerCtrl::updateEntityInfo()
{
    if (m_manager) {
        addInfo("barInspectorType", enumToStr<Zir::ManagerType>(m_manager->record()->get_type()));
        addInfo("barInspectorName", m_manager->name());
        addInfo("barInspectorId", m_manager->devId());
    }
    EntityCtrl::updateEntityInfo();
}

void ManagerInfoCtrl::componentComplete()
{
    ManagerCtrl::componentComplete();
    // managerReady() has already been emitted, so a handler of it cannot count on gathered data.
    gather();
    updateEntityInfo();
}

} // namespace Vesk::Orvel::Logic::HardwareControls
