/*
 * Exposes pssOn and pssOff as two separate pure virtual flags; neither is derived from the other
 * here.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkPresenceSensorsManager
{
public:
    virtual bool pssOn() const = 0;
    virtual bool pssOff() const = 0;
    virtual ~JILbkPresenceSensorsManager() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkPresenceSensorsManager, "Rozodu::JILbkPresenceSensorsManager")
