/*
 * Turns a project's metric record into the values QML reads; the base takes name, index, title and
 * colour, and an absent flag becomes false.
 */
#include "entities/generic/live/MetricParams.h"

#include "model/attributes/MetricParams.h"

namespace Vesk::Orvel::Logic::Entities {

MetricParams::MetricParams(const Zir::MetricParams& record)
    : NamedParams(record)
    , m_units(record.get_units())
    , m_valueTemplate(record.get_template())
    , m_loggable(flagOf(record.get_loggable()))
    , m_trendable(flagOf(record.get_trendable()))
    , m_labelable(flagOf(record.get_labelable()))
{
}

} // namespace Vesk::Orvel::Logic::Entities
