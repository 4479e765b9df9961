#pragma once

#include <QDateTime>
#include <QUuid>

namespace Vesk::Orvel::Rozodu {

// What a DALI aspect's writer does with a value a scan reported: it becomes the unit's current
// value as if the device had confirmed it (valid, consistent, no time stamp), and whatever a
// preliminary value had opened is closed, so the unit reports the value as permanent. An
// entity that has no unit for the function gets nothing written.
template<typename Unit, typename T>
void confirmValue(Unit* unit, const T& value)
{
    if (!unit)
        return;
    unit->template setData<T>(QUuid(), QDateTime(), value, false, false, false);
}

} // namespace Vesk::Orvel::Rozodu
