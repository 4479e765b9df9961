/*
 * Extends the raw dimmer interface with a color unit, so a color dimmer can also be handled
 * through the base pointer.
 */
#pragma once

#include "packets/JIOVLRawDimmer.h"
#include "packets/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLRGBDimmer : public JIOVLRawDimmer
{
public:
    virtual OVLFUnit<QRGBBase, 1>* color() = 0;
    virtual ~JIOVLRGBDimmer() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLRGBDimmer, "Rozodu::JIOVLRGBDimmer")
