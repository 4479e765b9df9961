#pragma once

#include "entities/core/tiers/ProviderObject.h"
#include "model/attributes/ModbusGenericAttributes.h"

namespace Vesk::Orvel::Logic::Entities {

// A generic Modbus point: its device, enginery unit and the two optional registers, shown by
// the inspector. No channel, nothing on the wire. An absent register (or a record without
// attributes) answers -1, a holding register, UInt16, not analog and no conversion.
class ModbusGenericObject : public ProviderObjTemplate<Zir::ModbusGenericAttributes, void>
{
    Q_OBJECT
public:
    ModbusGenericObject(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~ModbusGenericObject() override;

    Rozodu::ClassId::Enum self() const override;

    int readerRegisterNum() const;
    Zir::ModbusRegisterType::Enum readerType() const;
    // UInt16 also for a reader without a value type.
    Zir::Modbus4XValueType::Enum readerValueType() const;
    // A reader with any value type, the bit layouts included.
    bool isAnalogReader() const;
    QString readerConversion() const;

    int writerRegisterNum() const;
    Zir::ModbusRegisterType::Enum writerType() const;
    Zir::Modbus4XValueType::Enum writerValueType() const;
    bool isAnalogWriter() const;
    QString writerConversion() const;

private:
    const Zir::ModbusRegister* reader() const;
    const Zir::ModbusRegister* writer() const;
};

} // namespace Vesk::Orvel::Logic::Entities
