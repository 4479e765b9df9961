#include "app/OrvelApp.h"
#include "ui/registration/Composition.h"

#include <QtWebEngine/qtwebengineglobal.h>

int main(int argc, char** argv)
{
    Vesk::Orvel::composeBelvo();
    // The web bar's view shares its OpenGL context with the scene's, which must be set up
    // before the application object makes the first one.
    QtWebEngine::initialize();
    return Vesk::Orvel::System::runOrvelApp(argc, argv, &Vesk::Orvel::makeEngineHost);
}
