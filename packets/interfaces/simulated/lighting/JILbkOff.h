/*
 * Exposes one off flag, separate from JILbkOn, so a class may implement either or both.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkOff
{
public:
    virtual bool off() const = 0;
    virtual ~JILbkOff() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkOff, "Rozodu::JILbkOff")
