#pragma once

#include "packets/classid/ClassId.h"

class QJsonValue;

namespace Vesk {
namespace Orvel {
namespace Rozodu {

// The data document that stands for a function whose value is unknown: {"value": neutral value},
// or the null JSON value for classes without a default (groups, devices, numbers that are no class).
QJsonValue defaultData(ClassId::Enum cls);

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk
