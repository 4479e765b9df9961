#pragma once

#include <QObject>

namespace Vesk::Orvel::Engine::Charts {

// The span a chart shows up to now, or the span the user picked (Custom).
class Interval
{
    Q_GADGET
public:
    enum Enum {
        Undefined = 0,
        Hour = 1,
        Day = 2,
        Week = 3,
        Month = 4,
        Year = 5,
        Custom = 6,
    };
    Q_ENUM(Enum)
};

} // namespace Vesk::Orvel::Engine::Charts
