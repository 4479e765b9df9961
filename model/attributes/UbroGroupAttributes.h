/*
 * Holds a single address text, empty by default; the getter returns a reference that is valid
 * while the object lives.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

class UbroGroupAttributes : public XAttributes<UbroGroupAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_address() const { return m_address; }

private:
    QString m_address;
};

} // namespace Vesk::Orvel::Zir
