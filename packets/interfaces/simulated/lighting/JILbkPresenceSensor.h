/*
 * Gives the current presence flag together with a hold time of the same type as
 * JILbkLightingArea::holdTime.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkPresenceSensor
{
public:
    virtual bool currentPresence() const = 0;
    virtual unsigned short holdTime() const = 0;
    virtual ~JILbkPresenceSensor() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkPresenceSensor, "Rozodu::JILbkPresenceSensor")
