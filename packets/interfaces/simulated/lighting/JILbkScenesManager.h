/*
 * Gives three one-byte readings; saveScene is a const getter like the other two and returns a
 * value rather than taking one to store.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkScenesManager
{
public:
    virtual unsigned char level() const = 0;
    virtual unsigned char saveScene() const = 0;
    virtual unsigned char sceneOn() const = 0;
    virtual ~JILbkScenesManager() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkScenesManager, "Rozodu::JILbkScenesManager")
