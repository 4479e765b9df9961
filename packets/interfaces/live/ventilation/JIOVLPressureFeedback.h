/*
 * Reports by a negative flag: true stands for no pressure drop, so a test for a present drop must
 * invert it.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLPressureFeedback
{
public:
    virtual OVLFUnit<bool, 1>* noPressureDrop() = 0;
    virtual ~JIOVLPressureFeedback() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLPressureFeedback, "Rozodu::JIOVLPressureFeedback")
