/*
 * Turns a kind and a type key into a new attributes record by scanning that kind's table from the
 * start.
 */
#include "model/attributes/AttributesFactory.h"

namespace Vesk::Orvel::Zir {

Attributes* makeAttributesOf(EntityType::Enum kind, int type)
{
    const AttributesFactoryTable table = attributesFactory(kind);
    for (int i = 0; i < table.count; ++i)
        if (table.rows[i].type == type)
            return table.rows[i].make ? table.rows[i].make() : nullptr;
    return nullptr;
}

} // namespace Vesk::Orvel::Zir
