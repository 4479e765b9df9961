#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

// Marks a simulated DALI bus manager; it has nothing to answer.
class JILbkDaliManager
{
public:
    virtual ~JILbkDaliManager() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkDaliManager, "Rozodu::JILbkDaliManager")
