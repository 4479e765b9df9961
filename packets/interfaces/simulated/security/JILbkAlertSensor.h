/*
 * Exposes one trigger flag; being pure virtual, it must be overridden under exactly this name.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkAlertSensor
{
public:
    virtual bool triggeried() const = 0;
    virtual ~JILbkAlertSensor() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkAlertSensor, "Rozodu::JILbkAlertSensor")
