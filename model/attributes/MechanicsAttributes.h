/*
 * Holds one optional direction number for a mechanics item.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/ZirJson.h"
#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

class MechanicsAttributes : public XAttributes<MechanicsAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    const QSharedDataPointer<QValueShell<int>>& get_direction() const { return m_direction; }
    bool has_direction() const { return m_direction.constData() != nullptr; }

private:
    // Boxed so that a direction of 0 differs from none: has_direction() is true for the first,
    // false for the second.
    QSharedDataPointer<QValueShell<int>> m_direction;
};

} // namespace Vesk::Orvel::Zir
