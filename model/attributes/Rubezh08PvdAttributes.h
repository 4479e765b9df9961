/*
 * Holds the one signed number that identifies the provider, zero until fill() reads it.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

class Rubezh08PvdAttributes : public XAttributes<Rubezh08PvdAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    int get_id() const { return m_id; }

private:
    int m_id = 0;
};

} // namespace Vesk::Orvel::Zir
