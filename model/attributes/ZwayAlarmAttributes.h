/*
 * Holds a node, an instance and an alarm type. Each is 8 bits wide, so it ranges from 0 to 255,
 * and starts at 0.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

class ZwayAlarmAttributes : public XAttributes<ZwayAlarmAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    quint8 get_node() const { return m_node; }
    quint8 get_instance() const { return m_instance; }
    quint8 get_alarmType() const { return m_alarmType; }

private:
    quint8 m_node = 0;
    quint8 m_instance = 0;
    quint8 m_alarmType = 0;
};

} // namespace Vesk::Orvel::Zir
