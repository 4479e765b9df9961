#pragma once

#include <QObject>

namespace Vesk::Orvel::Zir {

// How the data of a chart answer is carried.
class Encoding
{
    Q_GADGET
public:
    enum Enum : int { json = 0, cvs = 1 };
    Q_ENUM(Enum)
};

} // namespace Vesk::Orvel::Zir
