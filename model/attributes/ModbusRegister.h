/*
 * One register of a Modbus device: its number, its type, an optional value type and a conversion
 * string.
 */
#pragma once

#include <QJsonObject>
#include <QSharedDataPointer>
#include <QString>

#include "model/AttributeEnums.h"
#include "model/ZirJson.h"

namespace Vesk::Orvel::Zir {

class ModbusRegister : public JsonItem, public JsonObject<ModbusRegister>
{
public:
    void fill(const QJsonObject& object) override;

    quint16 get_register() const { return m_register; }
    ModbusRegisterType::Enum get_type() const { return m_type; }
    const QSharedDataPointer<QValueShell<Modbus4XValueType::Enum>>& get_valueType() const { return m_valueType; }
    bool has_valueType() const { return m_valueType.constData() != nullptr; }
    const QString& get_conversion() const { return m_conversion; }

private:
    // Covers 0 to 65535, the full range of a Modbus register address.
    quint16 m_register = 0;
    ModbusRegisterType::Enum m_type = ModbusRegisterType::Enum(0);
    // Boxed because an enum has no spare value for absence; has_valueType() must be true before it
    // is dereferenced.
    QSharedDataPointer<QValueShell<Modbus4XValueType::Enum>> m_valueType;
    QString m_conversion;
};

} // namespace Vesk::Orvel::Zir
