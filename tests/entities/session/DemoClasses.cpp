/*
 * Fills the live and simulated entity factories in a fixed order for tests that run the demo
 * projects, and returns the settings object made before that work starts.
 */
#include "DemoClasses.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/demo/StandInTwins.h"
#include "entities/registration/EntityRegistration.h"
#include "entities/registry/GenericEntities.h"
#include "sync/loader/DemoResources.h"

namespace UiSessionTest {

namespace E = Vesk::Orvel::Logic::Entities;

std::unique_ptr<Vesk::Orvel::System::CoreOptions>
registerDemoClasses(const std::function<void(E::EntityFactory& live)>& ownClasses,
                    const std::function<void(E::EntityFactory& live)>& firstClasses)
{
    auto options = std::make_unique<Vesk::Orvel::System::CoreOptions>();
    Vesk::Orvel::Synchronizer::initDemoResources();
    E::EntityFactory& live = E::EntityFactory::live();
    E::EntityFactory& simulated = E::EntityFactory::simulated();
    // Both hooks default to an empty std::function, which would throw std::bad_function_call if
    // called, hence the check.
    if (firstClasses)
        firstClasses(live);
    E::registerEntityClasses(live, simulated);
    if (ownClasses)
        ownClasses(live);
    RegistryTest::addGenericClasses(live);
    DemoTest::addStandInTwins(simulated);
    E::registerSimulatedRegistry(simulated);
    return options;
}

} // namespace UiSessionTest
