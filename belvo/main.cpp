/*
 * Composes the application first, then runs it with the engine host factory.
 */
#include "app/OrvelApp.h"
#include "ui/registration/Composition.h"

int main(int argc, char** argv)
{
    Vesk::Orvel::composeBelvo();
    return Vesk::Orvel::System::runOrvelApp(argc, argv, &Vesk::Orvel::makeEngineHost);
}
