/*
 * Lets callers read the devEui text of an object without knowing its concrete class.
 */
#pragma once

#include <QObject>
#include <QString>

namespace Vesk::Orvel::Rozodu {

class JIOVLUbroDevice
{
public:
    virtual QString devEui() const = 0;
    virtual ~JIOVLUbroDevice() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLUbroDevice, "Rozodu::JIOVLUbroDevice")
