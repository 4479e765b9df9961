#pragma once

#include "entities/generic/live/ContainerObject.h"

namespace Vesk::Orvel::Logic::Entities {

// The live generics subsystem of one location.
class GenericsObject : public ContainerObject
{
public:
    GenericsObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager)
        : ContainerObject(record, members, manager, Rozodu::ClassId::Generics)
    {
    }
};

} // namespace Vesk::Orvel::Logic::Entities
