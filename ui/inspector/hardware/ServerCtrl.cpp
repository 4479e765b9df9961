/*
 * Holds one server for the page by the same scheme as the manager pages: one reference added at
 * completion, one released in releaseEntity(). It fills no rows by itself; a derived page calls
 * updateEntityInfo() after this completion.
 */
#include "ui/inspector/hardware/ServerCtrl.h"

#include "app/json/JsonEnum.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/ServerObject.h"
#include "ui/inspector/base/InspectorSession.h"

namespace Vesk::Orvel::Logic::HardwareControls {

ServerCtrl::ServerCtrl(QQuickItem* parent) : EntityCtrl(parent) {}

ServerCtrl::~ServerCtrl()
{
    releaseEntity();
}

void ServerCtrl::releaseEntity()
{
    // Emptying the member first makes a second call do nothing.
    if (const QSharedPointer<Entities::ServerObject> held = std::exchange(m_server, {}))
        releaseUnderLock(*held);
}

void ServerCtrl::componentComplete()
{
    EntityCtrl::componentComplete();
    // The call is virtual, so a derived page also drops its own pointers to the earlier server
    // before the new lookup.
    releaseEntity();
    m_server = lookupServer();
    if (m_server)
        addRefUnderLock(*m_server);
    // Emitted for a failed lookup too, so a handler has to test server() for null.
    emit serverReady();
}

QSharedPointer<Entities::ServerObject> ServerCtrl::lookupServer() const
{
    const QSharedPointer<Entities::OVLEntities> registry = inspectorRegistry();
    return registry ? registry->getServer(entityId()) : QSharedPointer<Entities::ServerObject>();
}

void ServerCtrl::updateEntityInfo()
{
    if (m_server) {
        addInfo("barInspectorType", enumToStr<Zir::ServerType>(m_server->record()->get_type()));
        addInfo("barInspectorName", m_server->name());
        addInfo("barInspectorId", m_server->devId());
    }
    EntityCtrl::updateEntityInfo();
}

} // namespace Vesk::Orvel::Logic::HardwareControls
