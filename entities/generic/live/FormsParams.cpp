/*
 * Reduces a project form record to plain bools, on top of what NamedParams takes from the same
 * record.
 */
#include "entities/generic/live/FormsParams.h"

#include "model/attributes/FormParams.h"

namespace Vesk::Orvel::Logic::Entities {

FormsParams::FormsParams(const Zir::FormParams& record)
    : NamedParams(record)
    , m_loggable(flagOf(record.get_loggable()))
    , m_confirmable(flagOf(record.get_confirmable()))
{
}

} // namespace Vesk::Orvel::Logic::Entities
