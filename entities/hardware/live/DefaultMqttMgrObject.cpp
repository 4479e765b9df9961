/*
 * Passes a manager record to the shared manager tier and works out the class family from the
 * record's type on each call, so no family is stored here.
 */
#include "entities/hardware/live/DefaultMqttMgrObject.h"

#include "entities/hardware/HardwareLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

DefaultMqttMgrObject::DefaultMqttMgrObject(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager)
    : ManagerObjTemplate<Zir::DefaultMqttMgrAttributes, void>(record, providers, manager)
{
}

DefaultMqttMgrObject::~DefaultMqttMgrObject() = default;

Rozodu::ClassId::Enum DefaultMqttMgrObject::self() const
{
    return HardwareLayout::MqttManager::familyOf(record()->get_type());
}

} // namespace Vesk::Orvel::Logic::Entities
