/*
 * Describes an indicator as lists of metrics and alarms, on top of the generic and icon parts it
 * inherits.
 */
#pragma once

#include <QSet>
#include <QSharedDataPointer>
#include <QVector>

#include "model/attributes/AlarmParams.h"
#include "model/attributes/Attributes.h"
#include "model/attributes/GenericDesc.h"
#include "model/attributes/IconDesc.h"
#include "model/attributes/MetricParams.h"

namespace Vesk::Orvel::Zir {

class IndicatorAttributes : public XAttributes<IndicatorAttributes>, public GenericDesc, public IconDesc
{
public:
    void fill(const QJsonObject& object) override;

    const QVector<QSharedDataPointer<MetricParams>>& get_metrics() const { return m_metrics; }
    const QVector<QSharedDataPointer<AlarmParams>>& get_alarms() const { return m_alarms; }
    // The result is a new set, so repeated tags collapse into one and the order of the metrics is
    // lost.
    QSet<QString> metricTags() const;
    QSet<QString> alarmTags() const;

private:
    QVector<QSharedDataPointer<MetricParams>> m_metrics;
    QVector<QSharedDataPointer<AlarmParams>> m_alarms;
};

} // namespace Vesk::Orvel::Zir
