/*
 * Passes a new group value to confirmValue together with what tarGroup() returns.
 */
#include "packets/JIOVLDaliCombiSens.h"

#include "packets/ConfirmValue.h"

namespace Vesk::Orvel::Rozodu {

void JIOVLDaliCombiSens::set_tarGroup(const unsigned char& value)
{
    confirmValue(tarGroup(), value);
}

JIOVLDaliCombiSens::~JIOVLDaliCombiSens() = default;

} // namespace Vesk::Orvel::Rozodu
