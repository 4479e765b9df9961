/*
 * Passes a new list of types to confirmValue together with what types() returns.
 */
#include "packets/JIOVLDaliTypeInfo.h"

#include "packets/ConfirmValue.h"

namespace Vesk::Orvel::Rozodu {

void JIOVLDaliTypeInfo::set_types(const QVector<unsigned char>& value)
{
    confirmValue(types(), value);
}

JIOVLDaliTypeInfo::~JIOVLDaliTypeInfo() = default;

} // namespace Vesk::Orvel::Rozodu
