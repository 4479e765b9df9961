#include "entities/core/base/IEventsScheduler.h"

#include <QString>

namespace Vesk::Orvel::Logic::Entities {

IEventsScheduler::~IEventsScheduler() = default;

void IEventsScheduler::startFilling() {}

void IEventsScheduler::stopFilling() {}

QJsonArray IEventsScheduler::resolve(const QString&) const
{
    return {};
}

} // namespace Vesk::Orvel::Logic::Entities
