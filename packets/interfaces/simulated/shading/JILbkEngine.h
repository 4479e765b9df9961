/*
 * Gives an engine's running time and overheat flag, and is the base that JILbkDuctFan extends.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkEngine
{
public:
    virtual unsigned int runningTime() const = 0;
    virtual bool overheat() const = 0;
    virtual ~JILbkEngine() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkEngine, "Rozodu::JILbkEngine")
