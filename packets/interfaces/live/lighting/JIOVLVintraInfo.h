/*
 * Couples a version unit with a ready-made setter; an implementer must supply version() and may
 * keep or override set_version().
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLVintraInfo
{
public:
    virtual OVLFUnit<QString, 0>* version() = 0;
    virtual void set_version(const QString& value);
    virtual ~JIOVLVintraInfo();
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLVintraInfo, "Rozodu::JIOVLVintraInfo")
