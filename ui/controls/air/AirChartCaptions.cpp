/*
 * Finds the charts kept by a ventilation unit's member devices and captions them for display.
 * unitCharts walks the members: an indicator yields one chart per metric, captioned from the
 * metric's own title and units, while any other member goes through getAssistant, which captions
 * by device kind with texts looked up by key. Captions are set again on every call, so a chart
 * takes up changed names or texts the next time it is asked for.
 */
#include "ui/controls/air/AirChartCaptions.h"

#include "entities/core/shells/EngineryShell.h"
#include "entities/generic/live/IndicatorObject.h"
#include "entities/generic/live/MetricParams.h"
#include "entities/generic/live/MetricsAssistantMgr.h"
#include "entities/ventilation/live/VentilationUnitObject.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/IChartAssistantMgr.h"
#include "model/ZirEnums.h"
#include "ui/shell/language/MessageController.h"

namespace Vesk::Orvel::Engine::Controls {

using Logic::Entities::ChartAssistant;
using Type = Zir::EngineryType;

namespace {

QString text(const char* key)
{
    return MessageController::currentText(key);
}

struct Caption
{
    // Either part may be empty; both are handed to setInfo as they are.
    QString type;
    QString param;
};

// The kind's caption and the measured value's caption; empty for a kind without.
Caption captionOf(Type::Enum type)
{
    // The lone % after the comma is the unit, not a placeholder.
    const auto percent = [](const char* key) { return QStringLiteral("%1, %").arg(text(key)); };
    // Both texts go into one arg call, which substitutes in a single pass, so a percent sign
    // inside the first text is not mistaken for a placeholder.
    const auto onOff = [](const char* key) { return QStringLiteral("%1, %2").arg(text(key), text("commonOnOff")); };
    switch (type) {
    case Type::InflowDuctFan:
        return {text("engineryDuctFanInFlowCaption"), onOff("engineryDuctFanStateCaption")};
    case Type::OutflowDuctFan:
        return {text("engineryDuctFanOutFlowCaption"), onOff("engineryDuctFanStateCaption")};
    case Type::InflowAirValve:
        return {text("engineryAirValveInflowCaption"), percent("engineryAirValvePositionLevelCaption")};
    case Type::OutflowAirValve:
        return {text("engineryAirValveOutflowCaption"), percent("engineryAirValvePositionLevelCaption")};
    case Type::HeaterWaterValve:
        return {text("engineryWaterValveHeaterCaption"), percent("engineryWaterValvePositionLevelCaption")};
    case Type::CoolerWaterValve:
        return {text("engineryWaterValveCoolerCaption"), percent("engineryWaterValvePositionLevelCaption")};
    case Type::HeaterWaterPump:
        return {text("engineryWaterPumpHeaterCaption"), onOff("engineryWaterPumpStateCaption")};
    case Type::CoolerWaterPump:
        return {text("engineryWaterPumpCoolerCaption"), onOff("engineryWaterPumpStateCaption")};
    case Type::DuctTemperatureSensor:
    case Type::ImmersionTemperatureSensor:
        // The degree mark the chart's own axis shows.
        return {text("engineryThermoSensorCaption"),
                QStringLiteral("%1, \u0970C").arg(text("engineryThermoSensorTemperatureCaption"))};
    case Type::DuctHumiditySensor:
        return {text("engineryDuctHumiditySensorCaption"), percent("engineryDuctHumiditySensorHumidityCaption")};
    case Type::AirDifferentialPressureSensor: {
        // The value's own text with a comma where the number goes: "Pressure drop, Pa" (the text
        // keeps its own blank before the unit).
        QString unit = text("engineryAirPressureSensorPressureDropValue");
        // With a value text of "%1 Pa" this leaves ", Pa", which is appended to the caption below.
        // A text without %1 stays unchanged and is joined with no comma.
        unit.replace(QLatin1String("%1"), QLatin1String(","));
        return {text("engineryAirPressureSensorCaption"),
                text("engineryAirPressureSensorPressureDropCaption") + unit};
    }
    // Kinds not listed, an air filter for one, get two empty captions; getAssistant still sets the
    // device's name on their chart.
    default:
        return {};
    }
}

// The tag is matched against the metric's name, case included, and the first match decides. A
// title "CO2" with units "ppm" gives "CO2, ppm".
QString metricCaption(const Logic::Entities::IndicatorObject& indicator, const QString& tag)
{
    for (const Logic::Entities::MetricParams& metric : indicator.metricsParams()) {
        if (metric.name() != tag)
            continue;
        const QString title = metric.title();
        const QString units = metric.units();
        if (!title.isEmpty() && !units.isEmpty())
            return QStringLiteral("%1, %2").arg(title, units);
        // At least one of the two is empty here, so the other stands alone without a comma; both
        // empty gives an empty caption.
        return title.isEmpty() ? units : title;
    }
    return {};
}

} // namespace

ChartAssistant* getAssistant(Logic::Entities::EngineryShell* shell)
{
    // The chart interface is looked up on the live object, whatever its static type. A null shell
    // also ends up as null here, so the calls on it below are never reached with one.
    auto* charts = dynamic_cast<Logic::Entities::IChartAssistantMgr*>(shell);
    if (!charts)
        return nullptr;
    ChartAssistant* chart = charts->assistant(shell);
    if (!chart)
        return nullptr;
    const Caption caption = captionOf(shell->type());
    chart->setInfo(shell->projectName(), caption.type, caption.param);
    return chart;
}

std::vector<ChartAssistant*> unitCharts(const Logic::Entities::VentilationUnitObject& unit, QObject* owner)
{
    std::vector<ChartAssistant*> list;
    for (const auto& member : unit.subUnits()) {
        // A null member fails this cast, then gets null from getAssistant, and so is left out of
        // the list.
        if (auto* indicator = qobject_cast<Logic::Entities::IndicatorObject*>(member.data())) {
            for (Logic::Entities::MetricsAssistantMgr* metric : indicator->assistantMgrs()) {
                ChartAssistant* chart = metric ? metric->assistant(owner) : nullptr;
                if (!chart)
                    continue;
                // The middle caption stays empty because an indicator has no fixed kind text; the
                // metric's tag picks the caption.
                chart->setInfo(indicator->entityName(), QString(), metricCaption(*indicator, metric->getTag()));
                list.push_back(chart);
            }
            // An indicator is finished here even if none of its metrics gave a chart, so it is
            // never asked for a chart of its own as well.
            continue;
        }
        if (ChartAssistant* chart = getAssistant(member.data()))
            list.push_back(chart);
    }
    return list;
}

} // namespace Vesk::Orvel::Engine::Controls
