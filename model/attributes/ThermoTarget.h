/*
 * Describes a numeric range by its minimum, maximum and step, each 0 by default.
 */
#pragma once

#include <QJsonObject>
#include <QSharedDataPointer>

#include "model/ZirJson.h"

namespace Vesk::Orvel::Zir {

class ThermoTarget : public JsonItem, public JsonObject<ThermoTarget>
{
public:
    void fill(const QJsonObject& object) override;

    double get_min() const { return m_min; }
    double get_max() const { return m_max; }
    double get_step() const { return m_step; }

private:
    double m_min = 0;
    double m_max = 0;
    // Code that divides by the step has to rule out this 0 first.
    double m_step = 0;
};

} // namespace Vesk::Orvel::Zir
