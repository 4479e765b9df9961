#pragma once

#include "entities/hardware/live/DaliMgrObject.h"
#include "model/attributes/KestraDaliMgrAttributes.h"

namespace Vesk::Orvel::Logic::Entities {

// The live manager of the DALI module of a controller.
class KestraDaliObject : public DaliMgrObject<Zir::KestraDaliMgrAttributes>
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLDaliManager)
public:
    KestraDaliObject(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~KestraDaliObject() override;
};

} // namespace Vesk::Orvel::Logic::Entities
