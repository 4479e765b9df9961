/*
 * Gives one simulated on/off answer for heated floors, with no way to name a single floor.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkHeatedFloorsManager
{
public:
    virtual bool hfsOn() const = 0;
    virtual ~JILbkHeatedFloorsManager() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkHeatedFloorsManager, "Rozodu::JILbkHeatedFloorsManager")
