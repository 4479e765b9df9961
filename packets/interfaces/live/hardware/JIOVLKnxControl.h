/*
 * Adds a control text to the state text of JIOVLKnxBase; both are strings returned by value, not
 * live units.
 */
#pragma once

#include "packets/interfaces/live/hardware/JIOVLKnxBase.h"

#include <QObject>
#include <QString>

namespace Vesk::Orvel::Rozodu {

class JIOVLKnxControl : public JIOVLKnxBase
{
public:
    virtual QString control() const = 0;
    virtual ~JIOVLKnxControl() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLKnxControl, "Rozodu::JIOVLKnxControl")
