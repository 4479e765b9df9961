/*
 * Holds the process-wide registry maker, empty until a higher layer sets one.
 */
#include "sync/gateway/ISimulatedRegistry.h"

namespace Vesk::Orvel::Synchronizer {

namespace {

SimulatedRegistryMaker& maker()
{
    // Built on the first call, so a registration during static initialisation already finds it.
    static SimulatedRegistryMaker registered;
    return registered;
}

} // namespace

ISimulatedRegistry::~ISimulatedRegistry() = default;

void setSimulatedRegistryMaker(SimulatedRegistryMaker value)
{
    maker() = std::move(value);
}

const SimulatedRegistryMaker& simulatedRegistryMaker()
{
    return maker();
}

} // namespace Vesk::Orvel::Synchronizer
