/*
 * Exposes the selected mode as a live string unit, so the type itself sets no fixed list of modes.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLGenericSelector
{
public:
    virtual OVLFUnit<QString, 1>* mode() = 0;
    virtual ~JIOVLGenericSelector() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLGenericSelector, "Rozodu::JIOVLGenericSelector")
