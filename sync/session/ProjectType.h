#pragma once

#include <QObject>

namespace Vesk::Orvel::Synchronizer {

// Where the project of a session comes from; empty while no session runs.
class ProjectType
{
    Q_GADGET
public:
    enum Enum : qint32 {
        empty = -1,
        embedded = 0,
        file = 1,
        cloud = 2,
        broker = 3,
        server = 4,
    };
    Q_ENUM(Enum)
};

} // namespace Vesk::Orvel::Synchronizer
