#pragma once

#include "entities/core/tiers/ManagerObject.h"
#include "model/attributes/UbroMgrAttributes.h"

namespace Vesk::Orvel::Logic::Entities {

// An outdoor-lighting controller: a tier node whose login and link settings the inspector shows,
// the parent of its dimmers, whose topics carry its family; it registers and subscribes nothing.
class UbroObject : public ManagerObjTemplate<Zir::UbroMgrAttributes, void>
{
    Q_OBJECT
public:
    UbroObject(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~UbroObject() override;

    Rozodu::ClassId::Enum self() const override;
};

} // namespace Vesk::Orvel::Logic::Entities
