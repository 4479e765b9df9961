#pragma once

#include <QObject>

namespace Vesk::Orvel::Synchronizer {

// Where the in-process gateway takes its project from; the numbers are those of ProjectType.
class PnxSrcType
{
    Q_GADGET
public:
    enum Enum : qint32 {
        UNKNOWN = -1,
        EMBEDDED = 0,
        FILE = 1,
        CLOUD = 2,
        BROKER = 3,
    };
    Q_ENUM(Enum)
};

} // namespace Vesk::Orvel::Synchronizer
