#pragma once

#include "app/json/JsonItem.h"
#include "app/values/QClonable.h"

namespace Vesk::Orvel::Rozodu {

// Base of every value holder: the "data" of a SynItem, one JSON object with the key "value".
class SynDataBase : public JsonItem, public QClonable
{
public:
    SynDataBase() = default;
    SynDataBase(const SynDataBase& other) : JsonItem(other), QClonable(other) {}
    ~SynDataBase() override;
};

// clone() as a copy of the concrete holder H.
template<typename H>
class XSynDataBase : public SynDataBase
{
public:
    QClonable* clone() const override { return new H(static_cast<const H&>(*this)); }
};

} // namespace Vesk::Orvel::Rozodu

BELVO_DECLARE_CLONABLE(Vesk::Orvel::Rozodu::SynDataBase)
