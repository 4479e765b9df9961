#include "app/OrvelApp.h"
#include "belvo/PlaceholderHost.h"
#include "entities/core/EntityFactory.h"
#include "entities/registration/EntityRegistration.h"

int main(int argc, char** argv)
{
    using namespace Vesk::Orvel::System;
    using Vesk::Orvel::Logic::Entities::EntityFactory;
    Vesk::Orvel::Logic::Entities::registerEntityClasses(EntityFactory::live(), EntityFactory::simulated());
    return runOrvelApp(argc, argv, [] { return std::make_unique<PlaceholderHost>(); });
}
