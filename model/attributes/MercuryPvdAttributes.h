/*
 * Holds a numeric address and two separate password strings, all read by fill() with the same
 * flag.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

class MercuryPvdAttributes : public XAttributes<MercuryPvdAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    quint32 get_address() const { return m_address; }
    const QString& get_password1() const { return m_password1; }
    const QString& get_password2() const { return m_password2; }

private:
    // Zero before fill() runs, so zero alone does not show that an address was read.
    quint32 m_address = 0;
    QString m_password1;
    QString m_password2;
};

} // namespace Vesk::Orvel::Zir
