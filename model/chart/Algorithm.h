#pragma once

#include <QObject>

namespace Vesk::Orvel::Zir {

// How the history server reduces a series for a chart answer.
class Algorithm
{
    Q_GADGET
public:
    enum Enum { candles = 0, integral = 1, raw = 2 };
    Q_ENUM(Enum)
};

} // namespace Vesk::Orvel::Zir
