/*
 * Adds a serial string to the inherited address and port, which fill() reads first.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "model/attributes/Attributes.h"
#include "model/attributes/IPDesc.h"

namespace Vesk::Orvel::Zir {

class Rubezh08MgrAttributes : public XAttributes<Rubezh08MgrAttributes>, public IPDesc
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_serial() const { return m_serial; }

private:
    // Kept as text, so leading zeros survive.
    QString m_serial;
};

} // namespace Vesk::Orvel::Zir
