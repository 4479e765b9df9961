/*
 * Compares two booking records on five fields; start and end compare as instants, so 10:00 UTC
 * equals 12:00 at UTC+2.
 */
#include "entities/core/base/CoworkingEventData.h"

namespace Vesk::Orvel::Logic::Entities {

bool CoworkingEventData::operator==(const CoworkingEventData& other) const
{
    return start == other.start && end == other.end && subject == other.subject
        && legacyFreeBusyStatus == other.legacyFreeBusyStatus && isCancelled == other.isCancelled;
}

} // namespace Vesk::Orvel::Logic::Entities
