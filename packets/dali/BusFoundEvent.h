#pragma once

#include "packets/dali/BusScope.h"

#include <QJsonObject>
#include <QMetaType>

namespace Vesk::Orvel::Rozodu {

// The last device a running bus action reported.
struct BusFoundEvent
{
    int total = 0;
    BusScope::Enum scope = BusScope::Enum(0);
    QJsonObject value;
};

// The whole answer to a bus get request.
struct BusGetResponce
{
    QJsonObject object;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_METATYPE(Vesk::Orvel::Rozodu::BusFoundEvent)
Q_DECLARE_METATYPE(Vesk::Orvel::Rozodu::BusGetResponce)
