#pragma once

#include <QObject>

namespace Vesk::Orvel::Auth {

// How a cloud project entry is reached.
class ProjectType
{
    Q_GADGET
public:
    enum Enum : int { cloud = 0, ferro = 1, custom = 2 };
    Q_ENUM(Enum)
};

} // namespace Vesk::Orvel::Auth
