#pragma once

#include <QObject>

namespace Vesk::Orvel::Zir {

// Sort direction of journal records by time.
class OrderedFieldDirection
{
    Q_GADGET
public:
    enum Enum : int { ASC = 0, DSC = 1 };
    Q_ENUM(Enum)
};

} // namespace Vesk::Orvel::Zir
