#pragma once

#include "packets/interfaces/simulated/climate/JILbkValve.h"
#include "packets/enums/MotionFlapCommand.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

// A simulated flap answers with the command it is carrying out, not a sensed state.
class JILbkFlap : public JILbkValve
{
public:
    virtual MotionFlapCommand::Enum motion() const = 0;
    virtual ~JILbkFlap() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkFlap, "Rozodu::JILbkFlap")
