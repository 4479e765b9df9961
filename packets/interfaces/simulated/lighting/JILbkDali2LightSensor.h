/*
 * Supplies simulated light sensor settings and the current luminosity. The signatures of
 * deadTime() and reportTime() are the same as in JILbkDali2PresenceSensor, so a class that
 * implements both interfaces can answer for both with one override.
 */
#pragma once

#include "packets/enums/LSEventFilter.h"

#include <QFlags>
#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkDali2LightSensor
{
public:
    virtual QFlags<LSEventFilter::Enum> eventFilterLS() const = 0;
    virtual unsigned char deadTime() const = 0;
    virtual unsigned char reportTime() const = 0;
    virtual unsigned char hysteresis() const = 0;
    virtual unsigned char hysteresisMin() const = 0;
    virtual unsigned short curLuminosity() const = 0;
    virtual ~JILbkDali2LightSensor() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkDali2LightSensor, "Rozodu::JILbkDali2LightSensor")
