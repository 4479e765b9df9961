/*
 * Pairs the inherited level with a colour that carries white too; its unit is a distinct type from
 * the one in JIOVLRGBDimmer.
 */
#pragma once

#include "packets/interfaces/live/lighting/JIOVLRawDimmer.h"
#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLRGBWDimmer : public JIOVLRawDimmer
{
public:
    virtual OVLFUnit<QRGBWhite, 1>* color() = 0;
    virtual ~JIOVLRGBWDimmer() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLRGBWDimmer, "Rozodu::JIOVLRGBWDimmer")
