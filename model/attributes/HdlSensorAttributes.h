/*
 * Identifies one sensor reading by subnet, device and indicator. Each number is one byte, 0 to
 * 255, and is 0 until fill runs.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

class HdlSensorAttributes : public XAttributes<HdlSensorAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    quint8 get_subnet() const { return m_subnet; }
    quint8 get_device() const { return m_device; }
    quint8 get_indicator() const { return m_indicator; }

private:
    quint8 m_subnet = 0;
    quint8 m_device = 0;
    quint8 m_indicator = 0;
};

} // namespace Vesk::Orvel::Zir
