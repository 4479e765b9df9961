#pragma once

#include "packets/enums/CLMode.h"
#include "packets/enums/CLTuningSpeed.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

// A combined sensor's simulated values. Never deleted through this aspect, so it keeps its
// slots to the accessors and its destructor is protected and not virtual.
class JILbkDaliCombiLight
{
public:
    virtual CLMode::Enum mode() const = 0;
    virtual CLTuningSpeed::Enum tuningSpeed() const = 0;
    virtual unsigned short tarLuminosity() const = 0;
    virtual unsigned short curLuminosity() const = 0;

protected:
    ~JILbkDaliCombiLight() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkDaliCombiLight, "Rozodu::JILbkDaliCombiLight")
