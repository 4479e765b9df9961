/*
 * Ties the bus unit's reader and topic to the lifetime of the manager entity that owns them. The
 * constructor gives the unit its class id and its reports their parent, the first reference and
 * last release switch reader and topic on and off, and takeBack() removes the reader at
 * destruction.
 */
#include "entities/hardware/live/DaliMgrObject.h"

#include "entities/core/base/IEntity.h"
#include "sync/session/INavoManager.h"

#include <QMutexLocker>

namespace Vesk::Orvel::Logic::Entities {

DaliBusFunction::DaliBusFunction(QObject& owner, const HardwareLayout::DaliManager& row)
    : m_unit(std::make_unique<Rozodu::OVLBusFUnit>())
{
    // Destroyed with the unit, before the owner, each leaves the owner's children by itself.
    m_unit->progress().setParent(&owner);
    m_unit->found().setParent(&owner);
    m_unit->response().setParent(&owner);
    m_unit->setClsId(row.bus);
}

DaliBusFunction::~DaliBusFunction() = default;

void DaliBusFunction::firstReference(IEntity& entity)
{
    entity.listen(m_unit.get());
    entity.mqttSubsribe({QLatin1String(HardwareLayout::daliBusTail)});
}

void DaliBusFunction::lastRelease(IEntity& entity)
{
    entity.mqttUnsubsribe({QLatin1String(HardwareLayout::daliBusTail)});
    entity.shutdown(m_unit.get());
}

void DaliBusFunction::takeBack(IEntity& entity)
{
    Synchronizer::INavoManager* manager = entity.navoManager();
    if (!manager)
        return;
    // Held until the function returns, so the removal excludes whatever else takes the variable
    // manager's mutex.
    QMutexLocker lock(&manager->variableManager().mutex());
    entity.shutdown(m_unit.get());
}

} // namespace Vesk::Orvel::Logic::Entities
