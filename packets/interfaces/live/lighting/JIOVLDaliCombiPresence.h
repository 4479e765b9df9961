#pragma once

#include "packets/units/live/OVLEnumFUnit.h"
#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

// A combined sensor's live units. Never deleted through this aspect, so it keeps its
// slots to the accessors and its destructor is protected and not virtual.
class JIOVLDaliCombiPresence
{
public:
    virtual OVLEnumFUnit<CPDelay::Enum, 0>* delay() = 0;
    virtual void set_delay(const CPDelay::Enum& value);
    virtual OVLFUnit<unsigned char, 0>* sensitivity() = 0;
    virtual void set_sensitivity(const unsigned char& value);
    virtual OVLFUnit<unsigned char, 0>* tarLevelRaw() = 0;
    virtual void set_tarLevelRaw(const unsigned char& value);
    virtual OVLFUnit<double, 0>* tarLevel() = 0;
    virtual void set_tarLevel(const double& value);

protected:
    ~JIOVLDaliCombiPresence() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLDaliCombiPresence, "Rozodu::JIOVLDaliCombiPresence")
