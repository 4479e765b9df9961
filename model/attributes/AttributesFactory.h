#pragma once

#include "model/ZirEnums.h"

namespace Vesk::Orvel::Zir {

class Attributes;

// One row per type key of an entity kind: the attributes class that type gets, or none.
struct AttributesFactoryRow
{
    int type;
    const char* className; // null: the type has no attributes
    Attributes* (*make)();
};

struct AttributesFactoryTable
{
    const AttributesFactoryRow* rows;
    int count;
};

// The table of one kind (Server, Manager, Provider, Enginery, Duvovodaz); empty for the others.
AttributesFactoryTable attributesFactory(EntityType::Enum kind);

// A new, empty attributes record of the class that the type selects; null when it has none.
Attributes* makeAttributesOf(EntityType::Enum kind, int type);

} // namespace Vesk::Orvel::Zir
