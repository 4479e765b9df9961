#include "app/OrvelApp.h"
#include "belvo/PlaceholderHost.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/registration/EntityRegistration.h"
#include "sync/DemoResources.h"

int main(int argc, char** argv)
{
    using namespace Vesk::Orvel::System;
    using Vesk::Orvel::Logic::Entities::EntityFactory;
    Vesk::Orvel::Logic::Entities::registerEntityClasses(EntityFactory::live(), EntityFactory::simulated());
    Vesk::Orvel::Logic::Entities::registerSimulatedRegistry(EntityFactory::simulated());
    // The program starts on the built-in demo project, which lives in the sync library.
    Vesk::Orvel::Synchronizer::initDemoResources();
    return runOrvelApp(argc, argv, [] { return std::make_unique<PlaceholderHost>(); });
}
