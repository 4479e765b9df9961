/*
 * Adds a two-byte temperature to a raw dimmer, as values above 255 would not fit the one-byte type
 * of level().
 */
#pragma once

#include "packets/interfaces/live/lighting/JIOVLRawDimmer.h"
#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLTWDimmer : public JIOVLRawDimmer
{
public:
    virtual OVLFUnit<unsigned short, 1>* temperature() = 0;
    virtual ~JIOVLTWDimmer() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLTWDimmer, "Rozodu::JIOVLTWDimmer")
