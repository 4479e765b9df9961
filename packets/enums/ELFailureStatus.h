#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

// Single-bit keys, used as QFlags<ELFailureStatus::Enum>.
class ELFailureStatus
{
    Q_GADGET

public:
    enum Enum : int {
        circuitFailure = 1,
        batteryDurationFailure = 2,
        batteryFailure = 4,
        emergencyLampFailure = 8,
        functionTestMaxDelayExceeded = 16,
        durationTestMaxDelayExceeded = 32,
        functionTestFailed = 64,
        durationTestFailed = 128,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk
