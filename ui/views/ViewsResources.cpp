#include "ui/views/ViewsResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE names a function in the global namespace.
static void initViewsQrc()
{
    Q_INIT_RESOURCE(charts);
    Q_INIT_RESOURCE(alarmsmap);
    Q_INIT_RESOURCE(history);
}

namespace Vesk::Orvel::Engine {

void initViewsResources()
{
    initViewsQrc();
}

} // namespace Vesk::Orvel::Engine
