#pragma once

#include "entities/generic/live/AlarmParams.h"
#include "entities/generic/live/GGenericObject.h"
#include "entities/generic/live/MetricParams.h"
#include "entities/generic/live/MetricsAssistantMgr.h"
#include "model/attributes/IndicatorAttributes.h"
#include "packets/interfaces/live/generic/JIOVLGenericIndicator.h"

#include <vector>

class QDateTime;

namespace Vesk::Orvel::Logic::Entities {

class ChartAssistantStorage;

// A user-defined device that only reports: named metrics (any JSON value) and named alarm
// states, each taken only under the names its project lists. Every trendable metric has a chart
// of its history through its own assistant manager, and its numbers reach that chart live.
class IndicatorObject : public GGenericObject<Zir::IndicatorAttributes>, public Rozodu::JIOVLGenericIndicator
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLGenericIndicator)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* metrics READ metricsChannel CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* alarms READ alarmsChannel CONSTANT FINAL)
    Q_PROPERTY(std::vector<Vesk::Orvel::Logic::Entities::MetricParams> metricsParams READ metricsParams CONSTANT FINAL)
    Q_PROPERTY(std::vector<Vesk::Orvel::Logic::Entities::AlarmParams> alarmsParams READ alarmsParams CONSTANT FINAL)
    Q_PROPERTY(std::vector<Vesk::Orvel::Logic::Entities::MetricsAssistantMgr*> assistantMgrs READ assistantMgrs
                   CONSTANT FINAL)

public:
    using MetricsUnit = Rozodu::OVLKeyedValFUnit<QJsonValue, QString, Rozodu::NamedValue, 1>;

    IndicatorObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~IndicatorObject() override;

    MetricsUnit* metrics() override { return m_metrics; }
    Rozodu::OVLGroupAlertFUnit* alarms() override { return m_alarms; }
    // Keeps the metrics' chart assistants by metric name and reads their chart answers.
    ChartAssistantStorage* charts() const { return m_charts; }

    // Computed at every call from the project's "metrics" and "alarms", in their order.
    std::vector<MetricParams> metricsParams() const;
    std::vector<AlarmParams> alarmsParams() const;
    // One per trendable metric, in project order.
    std::vector<MetricsAssistantMgr*> assistantMgrs() const { return m_managers; }

private:
    IStoredChannelProp* metricsChannel() const { return m_metrics; }
    IStoredChannelProp* alarmsChannel() const { return m_alarms; }
    // The metric the channel took last goes to its chart, when it has one and is a number.
    void metricChanged(const QDateTime& time);

    MetricsUnit* m_metrics = nullptr;
    Rozodu::OVLGroupAlertFUnit* m_alarms = nullptr;
    ChartAssistantStorage* m_charts = nullptr;
    std::vector<MetricsAssistantMgr*> m_managers;
};

} // namespace Vesk::Orvel::Logic::Entities
