/*
 * Builds a mode description entirely from the fields NamedParams reads, adding none.
 */
#include "entities/generic/live/ModeParams.h"

#include "model/attributes/ModeParams.h"

namespace Vesk::Orvel::Logic::Entities {

ModeParams::ModeParams(const Zir::ModeParams& record)
    : NamedParams(record)
{
}

} // namespace Vesk::Orvel::Logic::Entities
