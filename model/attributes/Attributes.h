#pragma once

#include "model/ZirJson.h"

namespace Vesk::Orvel::Zir {

// The attributes record of an entity, filled from the entity's "attributes" object. Records are
// held through shared pointers and copied on write, so every concrete class can clone itself.
class Attributes : public JsonItem, public QClonable
{
public:
    ~Attributes() override;
    Attributes* clone() const override = 0;
};

template<class T>
class XAttributes : public Attributes
{
public:
    Attributes* clone() const override { return new T(static_cast<const T&>(*this)); }
};

} // namespace Vesk::Orvel::Zir

// A detaching access copies the concrete record, not the abstract base.
BELVO_DECLARE_CLONABLE(Vesk::Orvel::Zir::Attributes)
