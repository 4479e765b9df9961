#pragma once

#include "packets/enums/RotationShadingCommand.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

// A simulated motor answers with the command it is carrying out, not a sensed state.
class JILbkRotationEngine
{
public:
    virtual RotationShadingCommand::Enum rotation() const = 0;
    virtual short positionAngle() const = 0;
    virtual ~JILbkRotationEngine() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkRotationEngine, "Rozodu::JILbkRotationEngine")
