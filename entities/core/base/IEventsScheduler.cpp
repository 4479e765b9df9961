#include "entities/core/base/IEventsScheduler.h"

namespace Vesk::Orvel::Logic::Entities {

IEventsScheduler::~IEventsScheduler() = default;

void IEventsScheduler::startFilling() {}

void IEventsScheduler::stopFilling() {}

} // namespace Vesk::Orvel::Logic::Entities
