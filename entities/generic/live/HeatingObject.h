#pragma once

#include "entities/generic/live/ContainerObject.h"

namespace Vesk::Orvel::Logic::Entities {

// The live heating subsystem of one location; in demo mode it has no twin.
class HeatingObject : public ContainerObject
{
public:
    HeatingObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager)
        : ContainerObject(record, members, manager, Rozodu::ClassId::Heating)
    {
    }
};

} // namespace Vesk::Orvel::Logic::Entities
