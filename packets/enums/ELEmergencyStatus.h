#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

// Single-bit keys, used as QFlags<ELEmergencyStatus::Enum>.
class ELEmergencyStatus
{
    Q_GADGET

public:
    enum Enum : int {
        inhibitMode = 1,
        functionTestDoneAndResultValid = 2,
        durationTestDoneAndResultValid = 4,
        batteryFullyCharged = 8,
        functionTestPending = 16,
        durationTestPending = 32,
        identificationActive = 64,
        physicallySelected = 128,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk
