/*
 * Extends JILbkGroupOn with a one-byte index, which limits the numbers a scenario switch can
 * report to 0 through 255.
 */
#pragma once

#include "packets/interfaces/simulated/lighting/JILbkGroupOn.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkScenarioSwitch : public JILbkGroupOn
{
public:
    virtual unsigned char index() const = 0;
    virtual ~JILbkScenarioSwitch() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkScenarioSwitch, "Rozodu::JILbkScenarioSwitch")
