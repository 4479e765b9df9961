/*
 * Joins an on/off unit with a two-byte recuperation level; the two are separate, so a nonzero
 * level does not prove the device is on.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLActiveRecuperator
{
public:
    virtual OVLFUnit<bool, 1>* on() = 0;
    virtual OVLFUnit<unsigned short, 1>* recuperationLevel() = 0;
    virtual ~JIOVLActiveRecuperator() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLActiveRecuperator, "Rozodu::JIOVLActiveRecuperator")
