#pragma once

#include "app/json/JsonEnum.h"
#include "packets/alerts/AlertStatus.h"

namespace Vesk::Orvel {

// Alarm statuses looked up by name for the history texts: an unknown name gives -1, outside the
// enumeration, rather than Normal, so it can never pass for a status.
template<>
Rozodu::AlertStatus::Enum strToEnumB<Rozodu::AlertStatus::Enum>(const QString& text, bool* ok);

} // namespace Vesk::Orvel
