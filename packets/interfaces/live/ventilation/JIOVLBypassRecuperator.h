/*
 * Exposes how far a recuperator's bypass is set through one two-byte unsigned level, which cannot
 * be negative.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLBypassRecuperator
{
public:
    virtual OVLFUnit<unsigned short, 1>* bypassLevel() = 0;
    virtual ~JIOVLBypassRecuperator() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLBypassRecuperator, "Rozodu::JIOVLBypassRecuperator")
