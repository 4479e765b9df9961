/*
 * Builds the chart assistant for a device's chart function and passes live values on to the
 * chart's storage. The kind of chart selects the data source type, number format, decimals and
 * unit text, while one template does the same wiring for them all.
 */
#include "entities/ventilation/live/AirCharts.h"

#include "entities/core/shells/EquipmentShell.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/ChartAssistantStorage.h"
#include "history/chart/RawDBDataSource.h"
#include "history/chart/TypedSources.h"
#include "sync/session/INavoManager.h"
#include "sync/session/PendingSession.h"

#include <QJsonValue>

namespace Vesk::Orvel::Logic::Entities::AirCharts {

namespace {

// Requests never go as a legacy variable: the family speaks items only.
constexpr int kNoLegacyRequest = -1;

template<class DS>
ChartAssistant* assistantOf(QObject* parent, EquipmentShell& entity, Rozodu::ClassId::Enum chartClass,
                            const ChartDSrcReader::DataSrcPrms& prms)
{
    // The assistant comes first because both data sources take it in their constructors; they are
    // set before init runs.
    auto* made = new ChartAssistantTmpl<DS>(parent, &entity, kNoLegacyRequest, chartClass, QString());
    made->setChartDS(new DS(made, prms));
    made->setRawDBDS(new RawDBDataSource(made));
    // The cast gives null when the entity's manager is not a PendingSession, and init then
    // receives that null.
    made->init(dynamic_cast<Synchronizer::PendingSession*>(entity.navoManager()));
    return made;
}

} // namespace

ChartAssistant* make(Kind kind, QObject* parent, EquipmentShell& entity, Rozodu::ClassId::Enum chartClass)
{
    switch (kind) {
    case Kind::Pressure:
        return assistantOf<DoubleDS>(parent, entity, chartClass, {ChartDSrcReader::DOUBLE, 2, QString()});
    case Kind::Level:
        return assistantOf<LevelDS>(parent, entity, chartClass, {ChartDSrcReader::PERCENT, 0, QStringLiteral("%")});
    case Kind::Temperature:
        return assistantOf<TemprDS>(parent, entity, chartClass, {ChartDSrcReader::DOUBLE, 1, QStringLiteral("°C")});
    case Kind::OnOff:
        return assistantOf<BoolDS>(parent, entity, chartClass, {ChartDSrcReader::BOOL, 0, QString()});
    }
    // Reached only by a value outside the four kinds; the caller then gets null instead of an
    // assistant.
    return nullptr;
}

void feedNumber(ChartAssistantStorage& storage, double value, bool valid, const QDateTime& time, bool empty)
{
    storage.updateCurrent(QJsonValue(value), valid, time, empty, QString());
}

} // namespace Vesk::Orvel::Logic::Entities::AirCharts
