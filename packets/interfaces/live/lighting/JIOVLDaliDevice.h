#pragma once

#include "packets/dali/BusBinder.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

// How the device is reached on its bus, from its DALI binding in the project.
class JIOVLDaliDevice
{
public:
    virtual BusBinder binder() const = 0;
    virtual ~JIOVLDaliDevice() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLDaliDevice, "Rozodu::JIOVLDaliDevice")
