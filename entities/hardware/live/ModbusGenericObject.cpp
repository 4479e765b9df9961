/*
 * Describes the read and write registers of a generic Modbus provider. reader() and writer() fetch
 * a register, or null when there is none, and both sets of getters pass it to the same helpers,
 * which replace a missing one with defaults. Without a reader the answers are -1, HoldingRegister,
 * UInt16, false and empty text.
 */
#include "entities/hardware/live/ModbusGenericObject.h"

#include "entities/hardware/HardwareLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using Register = Zir::ModbusRegister;

// A missing register gives -1 and not 0, because 0 can be a real register address.
int numberOf(const Register* r)
{
    return r ? int(r->get_register()) : -1;
}

// The default looks just like a real holding register; only the number -1 tells a caller that
// there is none.
Zir::ModbusRegisterType::Enum typeOf(const Register* r)
{
    return r ? r->get_type() : Zir::ModbusRegisterType::HoldingRegister;
}

// UInt16 also stands for a register that exists but names no value type; analog() tells the two
// apart.
Zir::Modbus4XValueType::Enum valueTypeOf(const Register* r)
{
    return r && r->has_valueType() ? r->get_valueType()->value() : Zir::Modbus4XValueType::UInt16;
}

bool analog(const Register* r)
{
    return r && r->has_valueType();
}

QString conversionOf(const Register* r)
{
    return r ? r->get_conversion() : QString();
}

} // namespace

ModbusGenericObject::ModbusGenericObject(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : ProviderObjTemplate<Zir::ModbusGenericAttributes, void>(record, manager)
{
}

ModbusGenericObject::~ModbusGenericObject() = default;

Rozodu::ClassId::Enum ModbusGenericObject::self() const
{
    return HardwareLayout::ModbusGeneric::family;
}

// Null covers both a record without attributes and attributes without a read register.
const Zir::ModbusRegister* ModbusGenericObject::reader() const
{
    return attributes() ? attributes()->get_reader().constData() : nullptr;
}

const Zir::ModbusRegister* ModbusGenericObject::writer() const
{
    return attributes() ? attributes()->get_writer().constData() : nullptr;
}

int ModbusGenericObject::readerRegisterNum() const { return numberOf(reader()); }
Zir::ModbusRegisterType::Enum ModbusGenericObject::readerType() const { return typeOf(reader()); }
Zir::Modbus4XValueType::Enum ModbusGenericObject::readerValueType() const { return valueTypeOf(reader()); }
bool ModbusGenericObject::isAnalogReader() const { return analog(reader()); }
QString ModbusGenericObject::readerConversion() const { return conversionOf(reader()); }

int ModbusGenericObject::writerRegisterNum() const { return numberOf(writer()); }
Zir::ModbusRegisterType::Enum ModbusGenericObject::writerType() const { return typeOf(writer()); }
Zir::Modbus4XValueType::Enum ModbusGenericObject::writerValueType() const { return valueTypeOf(writer()); }
bool ModbusGenericObject::isAnalogWriter() const { return analog(writer()); }
QString ModbusGenericObject::writerConversion() const { return conversionOf(writer()); }

} // namespace Vesk::Orvel::Logic::Entities
