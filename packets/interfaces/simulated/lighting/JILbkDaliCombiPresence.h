#pragma once

#include "packets/enums/CPDelay.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

// A combined sensor's simulated values. Never deleted through this aspect, so it keeps its
// slots to the accessors and its destructor is protected and not virtual.
class JILbkDaliCombiPresence
{
public:
    virtual CPDelay::Enum delay() const = 0;
    virtual unsigned char sensitivity() const = 0;
    virtual unsigned char tarLevelRaw() const = 0;
    virtual double tarLevel() const = 0;

protected:
    ~JILbkDaliCombiPresence() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkDaliCombiPresence, "Rozodu::JILbkDaliCombiPresence")
