/*
 * Registers the compiled-in demo resources with Qt.
 */
#include "sync/loader/DemoResources.h"

#include <QtGlobal>

// Stays outside the namespace, because Q_INIT_RESOURCE does not work inside one.
static void initBelvoDemo()
{
    Q_INIT_RESOURCE(belvo_demo);
}

namespace Vesk::Orvel::Synchronizer {

void initDemoResources()
{
    initBelvoDemo();
}

} // namespace Vesk::Orvel::Synchronizer
