/*
 * Extends the IPDesc data with a serial text and two unsigned numbers; fill() runs
 * IPDesc::fillDesc() and then reads these three by key.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "model/attributes/Attributes.h"
#include "model/attributes/IPDesc.h"

namespace Vesk::Orvel::Zir {

class SopraSrvAttributes : public XAttributes<SopraSrvAttributes>, public IPDesc
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_serial() const { return m_serial; }
    quint32 get_tickRate() const { return m_tickRate; }
    quint32 get_failureOffset() const { return m_failureOffset; }

private:
    QString m_serial;
    // Starts at 0, so an object never filled is still readable.
    quint32 m_tickRate = 0;
    quint32 m_failureOffset = 0;
};

} // namespace Vesk::Orvel::Zir
