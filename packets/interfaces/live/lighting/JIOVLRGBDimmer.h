/*
 * Adds a colour unit to a raw dimmer, so an implementer must supply both color() and the inherited
 * level().
 */
#pragma once

#include "packets/interfaces/live/lighting/JIOVLRawDimmer.h"
#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLRGBDimmer : public JIOVLRawDimmer
{
public:
    virtual OVLFUnit<QRGBBase, 1>* color() = 0;
    virtual ~JIOVLRGBDimmer() = default;
};

} // namespace Vesk::Orvel::Rozodu

// The macro must stand outside the namespace; it ties the type to the identifier string that
// qobject_cast relies on, so the string has to stay unique.
Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLRGBDimmer, "Rozodu::JIOVLRGBDimmer")
