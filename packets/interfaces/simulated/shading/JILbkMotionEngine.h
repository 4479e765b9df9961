#pragma once

#include "packets/enums/MotionShadingCommand.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

// A simulated motor answers with the command it is carrying out, not a sensed state.
class JILbkMotionEngine
{
public:
    virtual MotionShadingCommand::Enum motion() const = 0;
    virtual unsigned short positionLevel() const = 0;
    virtual ~JILbkMotionEngine() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkMotionEngine, "Rozodu::JILbkMotionEngine")
