#pragma once

#include "model/Entity.h"

namespace Vesk::Orvel::Logic::Entities {

// The attributes of an entity's record as the class A its family works with: null when the
// record has none, or attributes of another class. They stay shared with the record.
template<class A>
class TypedAttributes
{
public:
    using Attributes = A;

    explicit TypedAttributes(const Zir::Entity* record) : m_attributes(record->attributesAs<A>()) {}

    const A* attributes() const { return m_attributes; }

private:
    const A* m_attributes;
};

} // namespace Vesk::Orvel::Logic::Entities
