#include "entities/core/alerts/AlarmsMapObject.h"

#include <QUuid>

#include "model/ZirEnums.h"

namespace Vesk::Orvel::Logic::Entities {

AlarmsMapObject::AlarmsMapObject(int projectId, const QString& name, Synchronizer::INavoManager* manager)
    : IEntity(projectId, QUuid::createUuid(), name, manager)
{
}

AlarmsMapObject::~AlarmsMapObject() = default;

int AlarmsMapObject::entityType() const
{
    return Zir::EntityType::AlarmsMap;
}

void AlarmsMapObject::initHandling(const QSharedPointer<EngineryObject>&, const QSharedDataPointer<Zir::Root>&,
                                   const QSharedPointer<Zir::Linker>&, IAlertController*)
{
}

} // namespace Vesk::Orvel::Logic::Entities
