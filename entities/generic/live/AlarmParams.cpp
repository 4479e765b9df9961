/*
 * Reduces a project alarm record to plain flags and a number; has_level() is asked before
 * get_level() is dereferenced.
 */
#include "entities/generic/live/AlarmParams.h"

#include "model/attributes/AlarmParams.h"

namespace Vesk::Orvel::Logic::Entities {

AlarmParams::AlarmParams(const Zir::AlarmParams& record)
    : NamedParams(record)
    , m_labelable(flagOf(record.get_labelable()))
    , m_confirmable(flagOf(record.get_confirmable()))
    , m_level(record.has_level() ? record.get_level()->value() : 0u)
{
}

} // namespace Vesk::Orvel::Logic::Entities
