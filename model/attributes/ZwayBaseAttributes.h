/*
 * Holds a node and an instance as 8-bit numbers, both 0 by default and at most 255.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

class ZwayBaseAttributes : public XAttributes<ZwayBaseAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    quint8 get_node() const { return m_node; }
    quint8 get_instance() const { return m_instance; }

private:
    quint8 m_node = 0;
    quint8 m_instance = 0;
};

} // namespace Vesk::Orvel::Zir
