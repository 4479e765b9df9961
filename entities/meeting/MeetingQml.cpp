#include "entities/meeting/MeetingQml.h"

namespace Vesk::Orvel::Logic::Entities {

void registerMeetingQmlTypes()
{
}

} // namespace Vesk::Orvel::Logic::Entities
