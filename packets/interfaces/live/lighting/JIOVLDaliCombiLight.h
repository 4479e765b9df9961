#pragma once

#include "packets/units/live/OVLEnumFUnit.h"
#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

// A combined sensor's live units. Never deleted through this aspect, so it keeps its
// slots to the accessors and its destructor is protected and not virtual.
class JIOVLDaliCombiLight
{
public:
    virtual OVLEnumFUnit<CLMode::Enum, 0>* mode() = 0;
    virtual void set_mode(const CLMode::Enum& value);
    virtual OVLEnumFUnit<CLTuningSpeed::Enum, 0>* tuningSpeed() = 0;
    virtual void set_tuningSpeed(const CLTuningSpeed::Enum& value);
    virtual OVLFUnit<unsigned short, 0>* tarLuminosity() = 0;
    virtual void set_tarLuminosity(const unsigned short& value);
    virtual OVLFUnit<unsigned short, 0>* curLuminosity() = 0;

protected:
    ~JIOVLDaliCombiLight() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLDaliCombiLight, "Rozodu::JIOVLDaliCombiLight")
