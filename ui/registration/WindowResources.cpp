#include "ui/registration/WindowResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE names a function in the global namespace.
static void initWindowQrc()
{
    Q_INIT_RESOURCE(window);
}

namespace Vesk::Orvel {

void initWindowResources()
{
    initWindowQrc();
}

} // namespace Vesk::Orvel
