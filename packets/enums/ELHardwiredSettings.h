#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

// Single-bit keys, used as QFlags<ELHardwiredSettings::Enum>.
class ELHardwiredSettings
{
    Q_GADGET

public:
    enum Enum : int {
        hardwiredInhibit = 1,
        hardwiredSwitchOn = 2,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk
