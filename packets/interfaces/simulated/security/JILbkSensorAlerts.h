/*
 * Exposes one failure flag, kept apart from JILbkAlertSensor so that failure and trigger are asked
 * for separately.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkSensorAlerts
{
public:
    virtual bool failure() const = 0;
    virtual ~JILbkSensorAlerts() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkSensorAlerts, "Rozodu::JILbkSensorAlerts")
