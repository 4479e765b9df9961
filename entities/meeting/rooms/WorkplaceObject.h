#pragma once

#include "entities/meeting/rooms/CoworkingResObject.h"

namespace Vesk::Orvel::Logic::Entities {

// A bookable workplace: nothing of its own on the wire, so references only count.
class WorkplaceObject : public CoworkingResObject
{
    Q_OBJECT
public:
    WorkplaceObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~WorkplaceObject() override;
};

} // namespace Vesk::Orvel::Logic::Entities
