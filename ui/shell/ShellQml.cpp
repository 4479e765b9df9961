#include "ui/shell/ShellQml.h"

#include "ui/shell/grid/GridValuesResolver.h"

#include <QQmlEngine>

namespace Vesk::Orvel::Engine {

void registerShellQmlTypes()
{
    static const bool once = [] {
        qmlRegisterSingletonType<GridValuesResolver>("Orvel", 1, 0, "GridValuesResolver", &GridValuesResolver::create);
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Engine
