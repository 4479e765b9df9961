/*
 * Registers the chart, alert, history and alarms map types with QML, along with the metatypes and
 * list converters needed to hand their values between pages and models. All of it happens in the
 * initialiser of one function-local static. The call has to come before a document that uses these
 * names is loaded, because the QML engine resolves type names at load.
 */
#include "ui/views/ViewsQml.h"

#include "app/QmlTypes.h"
#include "entities/core/alerts/IAlertNode.h"
#include "ui/views/alarms/AlarmsMapGrid.h"
#include "ui/views/alarms/AlarmsMapGridSFModel.h"
#include "ui/views/alarms/AlarmsMapModel.h"
#include "ui/views/alerts/AlertsModel.h"
#include "ui/views/charts/Axes.h"
#include "ui/views/charts/Channel.h"
#include "ui/views/charts/Chart.h"
#include "ui/views/charts/ChartView.h"
#include "ui/views/charts/Graph.h"
#include "ui/views/charts/Interval.h"
#include "ui/views/history/CSVExporter.h"
#include "ui/views/history/DateTimeRangeFilter.h"
#include "ui/views/history/HistoryFiltersValuesProvider.h"
#include "ui/views/history/HistoryGrid.h"
#include "ui/views/history/HistoryGridPeriodLimiter.h"
#include "ui/views/history/HistoryGridSFModel.h"
#include "ui/views/history/HistoryModel.h"

namespace Vesk::Orvel::Engine {

void registerViewsQmlTypes()
{
    // The initialiser runs on the first call alone, and C++ makes a concurrent caller wait until
    // it is finished.
    static const bool once = [] {
        QmlTypes::enumeration<Charts::Interval>("VeskCharts");
        // The string is the name QML documents use and may differ from the class, as here.
        // Changing it breaks those documents without any error from the C++ compiler.
        QmlTypes::creatable<Charts::Chart>("VeskChartV");
        QmlTypes::creatable<Charts::ChartView>("ChartView");
        // QML may name this type, for instance to read its enums, but cannot create one; the text
        // is the reason given on an attempt.
        QmlTypes::uncreatable<Charts::Graph>("VeskGraph", QStringLiteral("Vesk graph uncreatable"));
        QmlTypes::creatable<Charts::XAxisBottom>("XAxisBottom");
        QmlTypes::creatable<Charts::XAxisTop>("XAxisTop");
        QmlTypes::creatable<Charts::YAxisLeft>("YAxisLeft");
        QmlTypes::creatable<Charts::YPercentAxis>("YPercentAxis");
        QmlTypes::creatable<Charts::YTemperatureAxis>("YTemperatureAxis");
        QmlTypes::creatable<AlertsModel>("AlertsModel");
        QmlTypes::creatable<HistoryFiltersValuesProvider>("HistoryFiltersValuesProvider");
        QmlTypes::enumeration<Charts::Channel>("Channel");
        // The bars hand the model the sources they were given.
        qRegisterMetaType<Logic::Entities::IAlertNode*>();
        QmlTypes::creatable<HistoryModel>("VeskHistoryM");
        QmlTypes::uncreatable<HistoryGrid>("HistoryGrid", QStringLiteral("History grid uncreatable"));
        QmlTypes::uncreatable<HistoryGridPeriodLimiter>("HistoryGridPeriodLimiter", QString());
        // The history pages read the grid and its limiter and hand the model an assistant.
        qRegisterMetaType<HistoryGrid*>();
        qRegisterMetaType<HistoryGridPeriodLimiter*>();
        qRegisterMetaType<Logic::Entities::JournalAssistant*>();
        // Lets a set of strings travel in a QVariant and through queued signals.
        qRegisterMetaType<QSet<QString>>();
        QmlTypes::creatable<HistoryGridSFModel>("HistoryGridSFModel");
        QmlTypes::creatable<DateTimeRangeFilter>("DateTimeRangeFilter");
        QmlTypes::creatable<CSVExporter>("CSVExporter");
        QmlTypes::creatable<AlarmsMapModel>("VeskAlarmsMap");
        QmlTypes::creatable<AlarmsMapGridSFModel>("AlarmsMapGridSFModel");
        QmlTypes::uncreatable<AlarmsMapGrid>("AlarmsMapGrid", QStringLiteral("Alarms map grid uncreatable"));
        // The alarms page hands the proxy the grid of its model.
        qRegisterMetaType<AlarmsMapGrid*>();
        // The filter pages assign JavaScript arrays to the proxy's sets.
        QMetaType::registerConverter<QVariantList, QSet<qint32>>(&HistoryGridSFModel::intSetFromList);
        // Qt has no built-in conversion from a list to a set, and converters are looked up by the
        // exact pair of types, so strings need their own beside the integers. Registering the same
        // pair twice is refused with a warning, which the static prevents.
        QMetaType::registerConverter<QVariantList, QSet<QString>>(&HistoryGridSFModel::stringSetFromList);
        // The value means nothing; it only gives the static something to hold.
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Engine
