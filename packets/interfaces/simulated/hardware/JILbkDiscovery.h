/*
 * Supplies the discovery flag that the simulated DALI lighting, combined sensor and DALI-2
 * instance interfaces inherit.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkDiscovery
{
public:
    virtual bool discovery() const = 0;
    virtual ~JILbkDiscovery() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkDiscovery, "Rozodu::JILbkDiscovery")
