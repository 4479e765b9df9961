/*
 * Exposes one guard flag under its own interface id, distinct from JILbkSecurityManager, which
 * declares the same function.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkSecurityControl
{
public:
    virtual bool guard() const = 0;
    virtual ~JILbkSecurityControl() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkSecurityControl, "Rozodu::JILbkSecurityControl")
