/*
 * Supplies simulated presence sensor settings and the current presence. The filter call has a
 * different name from the light sensor's, so a class can override both, which two calls differing
 * only in return type would forbid.
 */
#pragma once

#include "packets/enums/PSEventFilter.h"

#include <QFlags>
#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkDali2PresenceSensor
{
public:
    virtual QFlags<PSEventFilter::Enum> eventFilterPS() const = 0;
    virtual unsigned char deadTime() const = 0;
    virtual unsigned char reportTime() const = 0;
    virtual unsigned char holdTime() const = 0;
    virtual bool curPresence() const = 0;
    virtual ~JILbkDali2PresenceSensor() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkDali2PresenceSensor, "Rozodu::JILbkDali2PresenceSensor")
