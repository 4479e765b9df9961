/*
 * Builds the Modbus manager by passing its record, providers and session manager straight to the
 * tier template, and takes its class id from the hardware layout.
 */
#include "entities/hardware/live/ModbusObject.h"

#include "entities/hardware/HardwareLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

ModbusObject::ModbusObject(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager)
    : ManagerObjTemplate<Zir::ModbusMgrAttributes, void>(record, providers, manager)
{
}

ModbusObject::~ModbusObject() = default;

Rozodu::ClassId::Enum ModbusObject::self() const
{
    return HardwareLayout::ModbusManager::family;
}

} // namespace Vesk::Orvel::Logic::Entities
