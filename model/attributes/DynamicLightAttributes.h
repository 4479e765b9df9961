/*
 * Keeps the scenarios of a dynamic light. The elements are shared pointers, so copying the vector
 * does not copy the scenarios themselves.
 */
#pragma once

#include <QSharedDataPointer>
#include <QVector>

#include "model/attributes/Attributes.h"
#include "model/attributes/Scenario.h"

namespace Vesk::Orvel::Zir {

class DynamicLightAttributes : public XAttributes<DynamicLightAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    const QVector<QSharedDataPointer<Scenario>>& get_scenarios() const { return m_scenarios; }

private:
    QVector<QSharedDataPointer<Scenario>> m_scenarios;
};

} // namespace Vesk::Orvel::Zir
