/*
 * Gives the demo indicator its two request-proof units and composes the values a new session is
 * told. Those values go straight into the items and never into m_metrics, so metrics() does not
 * show what a session was told.
 */
#include "entities/generic/simulated/IndicatorCouple.h"

#include "app/values/Conversions.h"
#include "packets/items/ItemBuilders.h"

#include <initializer_list>

namespace Vesk::Orvel::Logic::Entities {

namespace {

using IndicatorRow = GenericLayout::Indicator;

// A metric's value at a session's start: its template, always as a text, or one of three values
// of different kinds.
QJsonValue startValue(const Zir::MetricParams& metric)
{
    // The test is for null, not for empty: a template that is set but empty is still told, as an
    // empty text.
    if (!metric.get_template().isNull())
        return QJsonValue(metric.get_template());
    // A draw of 7 leaves 1 and gives 3.14; a remainder of 2 ends in the default branch.
    switch (__qrand() % 3) {
    case 0:
        return QJsonValue(42);
    case 1:
        return QJsonValue(3.14);
    default:
        return QJsonValue(QStringLiteral("String"));
    }
}

} // namespace

IndicatorCouple::IndicatorCouple(const Zir::Enginery* record, const Providers& providers,
                                 Synchronizer::INavoManager* manager)
    : GGenericCouple(record, providers, manager, IndicatorRow::kind)
{
    m_metrics = function<Rozodu::LbkFUnit<QJsonValue>>(*this, manager, IndicatorRow::metrics);
    m_alarms = function<Rozodu::LbkFUnit<QJsonValue>>(*this, manager, IndicatorRow::alarms);
    for (Rozodu::LbkFUnitBase* unit : std::initializer_list<Rozodu::LbkFUnitBase*>{m_metrics, m_alarms}) {
        readOnly(*unit);
        unit->setFeedback(Rozodu::LbkFUnitBase::FeedbackOnly);
    }
    finishConstruction();
}

IndicatorCouple::~IndicatorCouple() = default;

QVector<Rozodu::SynItem*> IndicatorCouple::initialRozodu()
{
    QVector<Rozodu::SynItem*> items;
    // One item per filled slot, in the project's order; an empty slot is skipped before it is
    // dereferenced, and a project without metrics gives an empty list.
    for (const auto& metric : attributes()->get_metrics())
        if (metric)
            items.append(Rozodu::prepareAtomSt(startValue(*metric),
                                               makeAddress(IndicatorRow::metrics, metric->get_name(), false)));
    return items;
}

} // namespace Vesk::Orvel::Logic::Entities
