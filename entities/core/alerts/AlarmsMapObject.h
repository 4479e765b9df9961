#pragma once

#include <QSharedDataPointer>
#include <QSharedPointer>

#include "entities/core/base/IEntity.h"

namespace Vesk::Orvel::Zir {
class Linker;
class Root;
} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel::Logic {
class IAlertController;
} // namespace Vesk::Orvel::Logic

namespace Vesk::Orvel::Logic::Entities {

class EngineryObject;

// The alarms map entity of the live registry: the indicator devices whose alerts go to the
// alarms controller. The alarm views complete it.
class AlarmsMapObject : public IEntity
{
    Q_OBJECT
public:
    AlarmsMapObject(int projectId, const QString& name, Synchronizer::INavoManager* manager);
    ~AlarmsMapObject() override;

    int entityType() const override;

    // Takes an indicator device into the map, its alerts routed to the alarms controller.
    virtual void initHandling(const QSharedPointer<EngineryObject>& indicator, const QSharedDataPointer<Zir::Root>& root,
                              const QSharedPointer<Zir::Linker>& linker, IAlertController* alarms);
};

} // namespace Vesk::Orvel::Logic::Entities
