#include "ui/shell/ShellQml.h"

#include <QQmlEngine>

namespace Vesk::Orvel::Engine {

void registerShellQmlTypes()
{
    static const bool once = [] {
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Engine
