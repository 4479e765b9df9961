/*
 * Turns a generic point into at most two register records and two rows. Completion sets the
 * records before it fills the rows, and neither is refreshed here afterwards. A provider of
 * another class leaves "registers" untouched and shows the base's rows alone.
 */
#include "ui/inspector/hardware/ModbusPvdCtrl.h"

#include "app/json/JsonEnum.h"
#include "entities/hardware/live/ModbusGenericObject.h"

#include <QJsonArray>
#include <QJsonObject>

namespace Vesk::Orvel::Logic::HardwareControls {

namespace {

using Entities::ModbusGenericObject;

// A register without a value type is a single bit: its type reads "Boolean".
QJsonObject registerRecord(const char* role, int number, Zir::ModbusRegisterType::Enum type, bool analog,
                           Zir::Modbus4XValueType::Enum valueType, const QString& conversion)
{
    // The value type passed in counts only for an analog register. Number 40 with analog false
    // gives "Number" 40 and "ValueType" "Boolean", whatever valueType says.
    return QJsonObject{{QStringLiteral("Role"), QLatin1String(role)},
                       {QStringLiteral("Number"), number},
                       {QStringLiteral("Type"), enumToStr<Zir::ModbusRegisterType>(type)},
                       {QStringLiteral("ValueType"),
                        analog ? enumToStr<Zir::Modbus4XValueType>(valueType) : QStringLiteral("Boolean")},
                       {QStringLiteral("Conversion"), conversion}};
}

QJsonArray registers(const ModbusGenericObject& point)
{
    QJsonArray out;
    const Zir::ModbusGenericAttributes* attributes = point.attributes();
    // The tests below read through this pointer, so a point without attributes ends here with an
    // empty list.
    if (!attributes)
        return out;
    // With both registers the reader is at index 0 and the writer at index 1. With a writer alone
    // the writer is at index 0, so "Role" identifies a record, not its position.
    if (attributes->has_reader())
        out.append(registerRecord("Reader", point.readerRegisterNum(), point.readerType(), point.isAnalogReader(),
                                  point.readerValueType(), point.readerConversion()));
    if (attributes->has_writer())
        out.append(registerRecord("Writer", point.writerRegisterNum(), point.writerType(), point.isAnalogWriter(),
                                  point.writerValueType(), point.writerConversion()));
    return out;
}

} // namespace

void ModbusPvdCtrl::componentComplete()
{
    ProviderCtrl::componentComplete();
    // A point with neither register still sets the property, to an empty array.
    if (const auto* point = dynamic_cast<const ModbusGenericObject*>(provider()))
        setProperty("registers", registers(*point));
    updateEntityInfo();
}

void ModbusPvdCtrl::updateEntityInfo()
{
    // Both the class and the attributes are tested, since a point may come without attributes, as
    // registers() also allows for.
    if (const auto* point = dynamic_cast<const ModbusGenericObject*>(provider()); point && point->attributes()) {
        // The cast makes the row's value a plain int whatever type the field has.
        addInfo("barInspectorModbusGenericDevice", int(point->attributes()->get_device()));
        addInfo("barInspectorModbusGenericEUnit", point->attributes()->get_engineryUnit());
    }
    ProviderCtrl::updateEntityInfo();
}

} // namespace Vesk::Orvel::Logic::HardwareControls
