/*
 * Builds temperature charts for climate entities and hands legacy chart answers to them. A chart
 * is given its display source and its raw source before it is initialised with the entity's
 * session. An answer takes the way back: it is read as text, parsed as JSON and matched against
 * the chart's own requesters.
 */
#include "entities/climate/live/ClimateCharts.h"

#include "app/json/JsonReaders.h"
#include "entities/climate/ClimateLog.h"
#include "entities/core/shells/EquipmentShell.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/ChartAssistantStorage.h"
#include "history/chart/RawDBDataSource.h"
#include "history/chart/TypedSources.h"
#include "model/HistoryResponses.h"
#include "sync/session/INavoManager.h"
#include "sync/session/PendingSession.h"
#include "sync/variables/Value.h"

#include <QDebug>

namespace Vesk::Orvel::Logic::Entities::ClimateCharts {

ChartAssistant* temperatureChart(QObject* parent, EquipmentShell& entity, int requestIndex,
                                 Rozodu::ClassId::Enum chartClass)
{
    auto* made = new ChartAssistantTmpl<TemprDS>(parent, &entity, requestIndex, chartClass, QString());
    made->setChartDS(new TemprDS(made, {ChartDSrcReader::DOUBLE, 1, QStringLiteral("°C")}));
    made->setRawDBDS(new RawDBDataSource(made));
    // The cast gives null when the entity's manager is not a PendingSession, and init receives
    // that null.
    made->init(dynamic_cast<Synchronizer::PendingSession*>(entity.navoManager()));
    return made;
}

void takeAnswer(ChartAssistantStorage* storage, const Synchronizer::Value& value, const QDateTime& time)
{
    ChartAssistant* chart = storage ? storage->object(QString()) : nullptr;
    if (!chart)
        return;
    QString text;
    try {
        text = value.GetString();
    } catch (const Synchronizer::Value::TypeError& fault) {
        // GetString throws on a value of another type; catching it here keeps the error from
        // reaching the caller.
        qCWarning(lcClimate).noquote() << QStringLiteral("chart answer dropped: not a text but type") << fault.actual;
        return;
    }
    System::prosessChartResponse(getJSON(text), time, chart->requesters());
}

} // namespace Vesk::Orvel::Logic::Entities::ClimateCharts
