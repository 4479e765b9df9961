/*
 * Exposes lssOn and lssOff as two separate pure virtual flags, so an implementer has to supply
 * both answers.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkLightSensorsManager
{
public:
    virtual bool lssOn() const = 0;
    virtual bool lssOff() const = 0;
    virtual ~JILbkLightSensorsManager() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkLightSensorsManager, "Rozodu::JILbkLightSensorsManager")
