/*
 * Holds one 16-bit number, 0 by default, so larger values up to 65535 are all it can represent.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

class TeletaskObjAttributes : public XAttributes<TeletaskObjAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    quint16 get_number() const { return m_number; }

private:
    quint16 m_number = 0;
};

} // namespace Vesk::Orvel::Zir
