/*
 * Ties a device number and a unit name to up to two Modbus registers, one to read from and one to
 * write to.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "model/attributes/Attributes.h"
#include "model/attributes/ModbusRegister.h"

namespace Vesk::Orvel::Zir {

class ModbusGenericAttributes : public XAttributes<ModbusGenericAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    quint8 get_device() const { return m_device; }
    const QString& get_engineryUnit() const { return m_engineryUnit; }
    const QSharedDataPointer<ModbusRegister>& get_reader() const { return m_reader; }
    bool has_reader() const { return m_reader.constData() != nullptr; }
    const QSharedDataPointer<ModbusRegister>& get_writer() const { return m_writer; }
    bool has_writer() const { return m_writer.constData() != nullptr; }

private:
    quint8 m_device = 0;
    QString m_engineryUnit;
    // Either register may be null on its own, so test has_reader() or has_writer() before use; a
    // reader without a writer is a valid state of this class.
    QSharedDataPointer<ModbusRegister> m_reader;
    QSharedDataPointer<ModbusRegister> m_writer;
};

} // namespace Vesk::Orvel::Zir
