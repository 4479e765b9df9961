#pragma once

#include "model/ClimateEnums.h"

class QJsonObject;

namespace Vesk::Orvel::Zir {

// How a DALI provider is addressed: the whole line, one group or one short address.
class DaliBindDesc
{
public:
    void fillDesc(const QJsonObject& object);

    BusBinding::Enum get_binding() const { return m_binding; }
    quint8 get_group() const { return m_group; }
    quint8 get_device() const { return m_device; }

    // For an entity's own copy, following what the bus reports; the binding kind stays.
    void set_group(quint8 group) { m_group = group; }
    void set_device(quint8 device) { m_device = device; }

protected:
    BusBinding::Enum m_binding = BusBinding::Broadcast;
    quint8 m_group = 0;
    quint8 m_device = 0;
};

} // namespace Vesk::Orvel::Zir
