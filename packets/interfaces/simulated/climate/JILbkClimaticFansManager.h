/*
 * Answers with a plain bool, not a unit pointer, whether the simulated fans are on.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkClimaticFansManager
{
public:
    virtual bool fansOn() const = 0;
    virtual ~JILbkClimaticFansManager() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkClimaticFansManager, "Rozodu::JILbkClimaticFansManager")
