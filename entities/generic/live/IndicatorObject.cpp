/*
 * Builds a report-only device from three functions: keyed metrics, keyed alarms and charts. The
 * constructor tags both channels with the project's names and makes a chart manager for each
 * trendable metric. After that, every permanent signal of the metric channel runs metricChanged,
 * which refreshes validity, announces the device and passes the value on to the chart storage.
 * Alarms go through DeviceCommands::watch instead.
 */
#include "entities/generic/live/IndicatorObject.h"

#include "app/ErrorBoundary.h"
#include "entities/core/registry/DeviceCommands.h"
#include "history/chart/ChartAssistantStorage.h"

#include <QDateTime>

#include <algorithm>

namespace Vesk::Orvel::Logic::Entities {

namespace {

using IndicatorRow = GenericLayout::Indicator;

} // namespace

IndicatorObject::IndicatorObject(const Zir::Enginery* record, const Providers& providers,
                                 Synchronizer::INavoManager* manager)
    : GGenericObject(record, providers, manager, IndicatorRow::kind)
{
    m_metrics = function<MetricsUnit>(*this, IndicatorRow::metrics);
    m_alarms = function<Rozodu::OVLGroupAlertFUnit>(*this, IndicatorRow::alarms);
    m_charts = function<ChartAssistantStorage>(*this, IndicatorRow::charts);
    m_metrics->setTags(attributes()->metricTags());
    m_alarms->setTags(attributes()->alarmTags());
    // Keyed channels are valid until an item says otherwise.
    addValidity(IndicatorRow::metrics, true);
    addValidity(IndicatorRow::alarms, true);
    // The direct connection runs the handler inside the emit, while lastTag() still names the
    // metric that raised it; a queued call could find a later tag.
    QObject::connect(
        m_metrics, &IStoredChannel::permanent, m_metrics,
        [this](bool, const QDateTime& time) {
            runGuarded(QStringLiteral("indicator metric"), [&] { metricChanged(time); });
        },
        Qt::DirectConnection);
    DeviceCommands::watch(*this, *m_alarms, IndicatorRow::alarms);
    // A list slot or its trendable flag may be null, and either way the metric gets no manager.
    // The managers are handed m_charts, so it has to be created before this loop.
    for (const auto& metric : attributes()->get_metrics())
        if (metric && metric->has_trendable() && metric->get_trendable()->value())
            m_managers.push_back(new MetricsAssistantMgr(this, this, manager, m_charts, metric->get_name()));
    finishConstruction();
}

IndicatorObject::~IndicatorObject() = default;

std::vector<MetricParams> IndicatorObject::metricsParams() const
{
    return paramsOf<MetricParams>(attributes()->get_metrics());
}

std::vector<AlarmParams> IndicatorObject::alarmsParams() const
{
    return paramsOf<AlarmParams>(attributes()->get_alarms());
}

void IndicatorObject::metricChanged(const QDateTime& time)
{
    const StoredValue<QList<Rozodu::NamedValue>>& stored = m_metrics->stored();
    setValid(IndicatorRow::metrics, stored.isValid());
    DeviceCommands::announce(*this);
    // The shown list is in name order, one record per name.
    const QString& name = m_metrics->lastTag();
    const QList<Rozodu::NamedValue>& list = stored.value();
    // Gives the first name not below the key: with "co2" and "temp" in the list, "hum" lands on
    // "temp", which the name check below then turns away.
    const auto found = std::lower_bound(list.cbegin(), list.cend(), name,
                                        [](const Rozodu::NamedValue& record, const QString& key) {
                                            return record.name() < key;
                                        });
    if (found == list.cend() || found->name() != name)
        return;
    m_charts->updateCurrent(found->value(), !found->invalid(), time, stored.isEmpty(), name);
}

} // namespace Vesk::Orvel::Logic::Entities
