/*
 * Gives confirmValue the tarGroup() unit and its new value, and defines the class's virtual
 * destructor.
 */
#include "packets/interfaces/live/lighting/JIOVLDaliCombiSens.h"

#include "packets/holders/ConfirmValue.h"

namespace Vesk::Orvel::Rozodu {

void JIOVLDaliCombiSens::set_tarGroup(const unsigned char& value)
{
    confirmValue(tarGroup(), value);
}

JIOVLDaliCombiSens::~JIOVLDaliCombiSens() = default;

} // namespace Vesk::Orvel::Rozodu
