#pragma once

#include "entities/hardware/live/DaliMgrObject.h"
#include "model/attributes/DefaultMqttMgrAttributes.h"

namespace Vesk::Orvel::Logic::Entities {

// The live manager of a DALI bus reached over the broker.
class DaliObject : public DaliMgrObject<Zir::DefaultMqttMgrAttributes>
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLDaliManager)
public:
    DaliObject(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~DaliObject() override;
};

} // namespace Vesk::Orvel::Logic::Entities
