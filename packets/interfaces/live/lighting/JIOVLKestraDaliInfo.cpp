/*
 * Takes identity and version texts and passes them to confirmValue with the unit of the same name.
 */
#include "packets/interfaces/live/lighting/JIOVLKestraDaliInfo.h"

#include "packets/holders/ConfirmValue.h"

namespace Vesk::Orvel::Rozodu {

void JIOVLKestraDaliInfo::set_gtin(const QString& value)
{
    confirmValue(gtin(), value);
}

// Goes to gtinOem() alone; the OEM code has its own unit beside gtin().
void JIOVLKestraDaliInfo::set_gtinOem(const QString& value)
{
    confirmValue(gtinOem(), value);
}

// The text is passed on as given, with no trimming or conversion.
void JIOVLKestraDaliInfo::set_serial(const QString& value)
{
    confirmValue(serial(), value);
}

void JIOVLKestraDaliInfo::set_serialOem(const QString& value)
{
    confirmValue(serialOem(), value);
}

void JIOVLKestraDaliInfo::set_firmwareVersion(const QString& value)
{
    confirmValue(firmwareVersion(), value);
}

void JIOVLKestraDaliInfo::set_hardwareVersion(const QString& value)
{
    confirmValue(hardwareVersion(), value);
}

JIOVLKestraDaliInfo::~JIOVLKestraDaliInfo() = default;

} // namespace Vesk::Orvel::Rozodu
