#pragma once

#include "entities/generic/live/ContainerObject.h"

namespace Vesk::Orvel::Logic::Entities {

// The live gas subsystem of one location; in demo mode it has no twin.
class GasObject : public ContainerObject
{
public:
    GasObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager)
        : ContainerObject(record, members, manager, Rozodu::ClassId::Gas)
    {
    }
};

} // namespace Vesk::Orvel::Logic::Entities
