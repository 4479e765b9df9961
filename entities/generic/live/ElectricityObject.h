#pragma once

#include "entities/generic/live/ContainerObject.h"

namespace Vesk::Orvel::Logic::Entities {

// The live electricity subsystem of one location; in demo mode it has no twin.
class ElectricityObject : public ContainerObject
{
public:
    ElectricityObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager)
        : ContainerObject(record, members, manager, Rozodu::ClassId::Electricity)
    {
    }
};

} // namespace Vesk::Orvel::Logic::Entities
