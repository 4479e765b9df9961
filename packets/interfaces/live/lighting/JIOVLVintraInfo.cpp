/*
 * Hands a new version string to confirmValue() together with the unit that the implementer's
 * version() returns.
 */
#include "packets/interfaces/live/lighting/JIOVLVintraInfo.h"

#include "packets/holders/ConfirmValue.h"

namespace Vesk::Orvel::Rozodu {

void JIOVLVintraInfo::set_version(const QString& value)
{
    confirmValue(version(), value);
}

JIOVLVintraInfo::~JIOVLVintraInfo() = default;

} // namespace Vesk::Orvel::Rozodu
