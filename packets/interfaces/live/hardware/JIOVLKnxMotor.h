/*
 * Adds a stop text to the inherited control and state texts, so an implementing class must supply
 * all three.
 */
#pragma once

#include "packets/interfaces/live/hardware/JIOVLKnxControl.h"

#include <QObject>
#include <QString>

namespace Vesk::Orvel::Rozodu {

class JIOVLKnxMotor : public JIOVLKnxControl
{
public:
    virtual QString stop() const = 0;
    virtual ~JIOVLKnxMotor() = default;
};

} // namespace Vesk::Orvel::Rozodu

// Casts to the two base interfaces work only if the implementing class names them in Q_INTERFACES
// too.
Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLKnxMotor, "Rozodu::JIOVLKnxMotor")
