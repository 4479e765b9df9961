#include "ui/inspector/InspectorResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE names a function in the global namespace.
static void initInspectorQrc()
{
    Q_INIT_RESOURCE(inspector);
}

namespace Vesk::Orvel::Engine {

void initInspectorResources()
{
    initInspectorQrc();
}

} // namespace Vesk::Orvel::Engine
