/*
 * Identifies a scene by four numbers: subnet, device, area and scene. Each is one byte, 0 to 255,
 * and is 0 until fill runs.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

class HdlOrTisSceneAttributes : public XAttributes<HdlOrTisSceneAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    quint8 get_subnet() const { return m_subnet; }
    quint8 get_device() const { return m_device; }
    quint8 get_area() const { return m_area; }
    quint8 get_scene() const { return m_scene; }

private:
    quint8 m_subnet = 0;
    quint8 m_device = 0;
    quint8 m_area = 0;
    quint8 m_scene = 0;
};

} // namespace Vesk::Orvel::Zir
