/*
 * Exposes one on flag under its own interface id, so qobject_cast looks it up separately from
 * JILbkOff.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkOn
{
public:
    virtual bool on() const = 0;
    virtual ~JILbkOn() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkOn, "Rozodu::JILbkOn")
