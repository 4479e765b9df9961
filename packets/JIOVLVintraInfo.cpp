/*
 * Passes a new version text to confirmValue together with what version() returns.
 */
#include "packets/JIOVLVintraInfo.h"

#include "packets/ConfirmValue.h"

namespace Vesk::Orvel::Rozodu {

void JIOVLVintraInfo::set_version(const QString& value)
{
    confirmValue(version(), value);
}

JIOVLVintraInfo::~JIOVLVintraInfo() = default;

} // namespace Vesk::Orvel::Rozodu
