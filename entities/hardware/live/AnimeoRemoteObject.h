#pragma once

#include "entities/core/tiers/ProviderObject.h"
#include "model/attributes/AnimeoRemoteAttributes.h"

namespace Vesk::Orvel::Logic::Entities {

// The remote of a motorised-shading controller: only its attributes (its "oid"), which the
// inspector reads from the record copy. No channel, nothing on the wire.
class AnimeoRemoteObject : public ProviderObjTemplate<Zir::AnimeoRemoteAttributes, void>
{
    Q_OBJECT
public:
    AnimeoRemoteObject(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~AnimeoRemoteObject() override;

    Rozodu::ClassId::Enum self() const override;
};

} // namespace Vesk::Orvel::Logic::Entities
