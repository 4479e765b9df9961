#pragma once

#include "entities/climate/ThermoDims.h"

#include <QMap>
#include <QVariant>

namespace Vesk::Orvel::Logic::Entities {

// The current value of each dimension in its travelling form, starting at "none" for all:
// 0.0 for the target, -1 for each enumerated dimension.
class ThermoControlData : public QMap<ThermoDims::Enum, QVariant>
{
public:
    ThermoControlData();
};

} // namespace Vesk::Orvel::Logic::Entities
