/*
 * Passes a new value, with the unit that the matching accessor returns, to confirmValue, so an
 * implementing class supplies the units and inherits the setters.
 */
#include "packets/interfaces/live/lighting/JIOVLDali2Desc.h"

#include "packets/holders/ConfirmValue.h"

namespace Vesk::Orvel::Rozodu {

void JIOVLDali2Desc::set_operationMode(const unsigned char& value)
{
    confirmValue(operationMode(), value);
}

void JIOVLDali2Desc::set_groups(const QVector<IdxVal<bool>>& value)
{
    confirmValue(groups(), value);
}

void JIOVLDali2Desc::set_instancesNumber(const unsigned short& value)
{
    confirmValue(instancesNumber(), value);
}

JIOVLDali2Desc::~JIOVLDali2Desc() = default;

} // namespace Vesk::Orvel::Rozodu
