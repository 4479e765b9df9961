#pragma once

#include <QObject>
#include <QString>

namespace Vesk::Orvel::Rozodu {

// A text from the provider's project attributes, not a unit.
class JIOVLUbroDevice
{
public:
    virtual QString devEui() const = 0;
    virtual ~JIOVLUbroDevice() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLUbroDevice, "Rozodu::JIOVLUbroDevice")
