#pragma once

#include "entities/core/tiers/ServerObject.h"
#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Logic::Entities {

// A live application server of the Ferro type: a tier node without functions, so its
// references only count.
class FerroObject : public ServerObjTemplate<Zir::Attributes, void>
{
    Q_OBJECT
public:
    using ServerObjTemplate::ServerObjTemplate;
    ~FerroObject() override;

    Rozodu::ClassId::Enum self() const override { return Rozodu::ClassId::AppServer; }
};

} // namespace Vesk::Orvel::Logic::Entities
