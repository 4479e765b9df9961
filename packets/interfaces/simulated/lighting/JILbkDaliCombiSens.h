/*
 * Adds a target group to the discovery flag; light and presence values sit in JILbkDaliCombiLight
 * and JILbkDaliCombiPresence, which are not bases of this class.
 */
#pragma once

#include "packets/interfaces/simulated/hardware/JILbkDiscovery.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkDaliCombiSens : public JILbkDiscovery
{
public:
    virtual unsigned char tarGroup() const = 0;
    virtual ~JILbkDaliCombiSens() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkDaliCombiSens, "Rozodu::JILbkDaliCombiSens")
