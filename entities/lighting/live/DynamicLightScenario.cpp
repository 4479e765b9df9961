/*
 * Copies a project scenario record into a value of its own and compares such values by all four
 * fields.
 */
#include "entities/lighting/live/DynamicLightScenario.h"

#include "model/attributes/Scenario.h"

namespace Vesk::Orvel::Logic::Entities {

DynamicLightScenario::DynamicLightScenario(const Zir::Scenario& record)
    : m_index(record.get_index())
    , m_number(record.get_number())
    , m_name(record.get_name())
    , m_color(record.get_color())
{
}

void DynamicLightScenario::setIndex(quint32 index)
{
    // No narrowing to the wire width: 300 stays 300.
    if (m_index != index)
        m_index = index;
}

void DynamicLightScenario::setNumber(quint32 number)
{
    if (m_number != number)
        m_number = number;
}

void DynamicLightScenario::setName(const QString& name)
{
    if (m_name != name)
        m_name = name;
}

void DynamicLightScenario::setColor(const QColor& color)
{
    if (m_color != color)
        m_color = color;
}

bool DynamicLightScenario::operator==(const DynamicLightScenario& other) const
{
    // QColor equality includes the colour model, so one shade held as RGB and as HSV counts as two
    // different colours.
    return m_index == other.m_index && m_number == other.m_number && m_name == other.m_name
        && m_color == other.m_color;
}

} // namespace Vesk::Orvel::Logic::Entities
