#pragma once

#include "entities/core/tiers/ManagerObject.h"
#include "model/attributes/DefaultMqttMgrAttributes.h"

namespace Vesk::Orvel::Logic::Entities {

// A KNX or relay-controller manager: a tier node over an MQTT bus description, the parent of its
// providers; it registers and subscribes nothing, so a reference only counts.
class DefaultMqttMgrObject : public ManagerObjTemplate<Zir::DefaultMqttMgrAttributes, void>
{
    Q_OBJECT
public:
    DefaultMqttMgrObject(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~DefaultMqttMgrObject() override;

    Rozodu::ClassId::Enum self() const override;
};

} // namespace Vesk::Orvel::Logic::Entities
