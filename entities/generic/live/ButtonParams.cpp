/*
 * Copies one state's title and colour out of the project record; a null record leaves both members
 * at their defaults.
 */
#include "entities/generic/live/ButtonParams.h"

#include "model/attributes/ValueParams.h"

namespace Vesk::Orvel::Logic::Entities {

ButtonParams::ButtonParams(const Zir::ValueParams* record)
{
    if (!record)
        return;
    if (record->has_title())
        m_title = record->get_title()->value();
    m_color = record->get_color();
}

} // namespace Vesk::Orvel::Logic::Entities
