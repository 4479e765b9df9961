#pragma once

#include "entities/core/tiers/ManagerObject.h"
#include "model/attributes/ModbusMgrAttributes.h"

namespace Vesk::Orvel::Logic::Entities {

// A Modbus manager: a tier node over its bus description and Modbus settings, the parent of its
// points; it registers and subscribes nothing.
class ModbusObject : public ManagerObjTemplate<Zir::ModbusMgrAttributes, void>
{
    Q_OBJECT
public:
    ModbusObject(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~ModbusObject() override;

    Rozodu::ClassId::Enum self() const override;
};

} // namespace Vesk::Orvel::Logic::Entities
