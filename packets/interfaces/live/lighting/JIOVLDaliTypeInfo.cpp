/*
 * Passes a whole list of types to confirmValue in one call, with the types() unit.
 */
#include "packets/interfaces/live/lighting/JIOVLDaliTypeInfo.h"

#include "packets/holders/ConfirmValue.h"

namespace Vesk::Orvel::Rozodu {

void JIOVLDaliTypeInfo::set_types(const QVector<unsigned char>& value)
{
    confirmValue(types(), value);
}

JIOVLDaliTypeInfo::~JIOVLDaliTypeInfo() = default;

} // namespace Vesk::Orvel::Rozodu
