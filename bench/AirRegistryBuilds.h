#pragma once

// The air-handling family's project builds the benchmarks time against the registry test's
// generic classes, over the builds every family's benchmark shares.

#include "RegistryBuilds.h"

#include "entities/ventilation/VentilationEntities.h"

namespace AirBench {

namespace E = Vesk::Orvel::Logic::Entities;

using BelvoBench::drop;
using BelvoBench::genericFactory;

// The family's classes, the generic ones under every other name.
inline const E::EntityFactory& ventilationFactory()
{
    return BelvoBench::liveFactoryWith<E::registerVentilationEntities>();
}

inline QSharedPointer<E::OVLEntities> buildOnLoader(const QSharedDataPointer<Vesk::Orvel::Zir::Root>& root,
                                                    BelvoTest::RecordingNavoManager& manager,
                                                    Vesk::Orvel::Logic::IAlertController& events,
                                                    const E::EntityFactory& factory)
{
    return BelvoBench::buildOnLoader(root, manager, &events, factory);
}

} // namespace AirBench
