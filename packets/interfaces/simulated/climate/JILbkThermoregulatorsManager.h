/*
 * Reduces the simulated thermoregulators to one on/off answer; trsOn() takes no index, so it
 * cannot single one out.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkThermoregulatorsManager
{
public:
    virtual bool trsOn() const = 0;
    virtual ~JILbkThermoregulatorsManager() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkThermoregulatorsManager, "Rozodu::JILbkThermoregulatorsManager")
