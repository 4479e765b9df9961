#include "history/HistoryRegistration.h"

namespace Vesk::Orvel::Logic::Entities {

void registerHistoryMakers()
{
}

} // namespace Vesk::Orvel::Logic::Entities
