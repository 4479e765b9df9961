#pragma once

#include "packets/enums/MotionShadingCommand.h"
#include "packets/enums/RotationShadingCommand.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

// A simulated motor answers with the command it is carrying out, not a sensed state.
class JILbkShadingEngine
{
public:
    virtual MotionShadingCommand::Enum motion() const = 0;
    virtual RotationShadingCommand::Enum rotation() const = 0;
    virtual ~JILbkShadingEngine() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkShadingEngine, "Rozodu::JILbkShadingEngine")
