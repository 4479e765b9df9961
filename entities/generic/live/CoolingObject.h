#pragma once

#include "entities/generic/live/ContainerObject.h"

namespace Vesk::Orvel::Logic::Entities {

// The live cooling subsystem of one location; in demo mode it has no twin.
class CoolingObject : public ContainerObject
{
public:
    CoolingObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager)
        : ContainerObject(record, members, manager, Rozodu::ClassId::Cooling)
    {
    }
};

} // namespace Vesk::Orvel::Logic::Entities
