#pragma once

#include "entities/core/tiers/ManagerObject.h"
#include "model/attributes/AnimeoMgrAttributes.h"

namespace Vesk::Orvel::Logic::Entities {

// A motorised-shading controller: a tier node whose URL and login the inspector shows, the parent
// of its remotes; it registers and subscribes nothing.
class AnimeoObject : public ManagerObjTemplate<Zir::AnimeoMgrAttributes, void>
{
    Q_OBJECT
public:
    AnimeoObject(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~AnimeoObject() override;

    Rozodu::ClassId::Enum self() const override;
};

} // namespace Vesk::Orvel::Logic::Entities
