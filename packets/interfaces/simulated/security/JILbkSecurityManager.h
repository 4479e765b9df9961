/*
 * Declares the same guard flag as JILbkSecurityControl, so one override in a class deriving from
 * both answers for both.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkSecurityManager
{
public:
    virtual bool guard() const = 0;
    virtual ~JILbkSecurityManager() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkSecurityManager, "Rozodu::JILbkSecurityManager")
