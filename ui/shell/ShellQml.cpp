#include "ui/shell/ShellQml.h"

#include "ui/shell/engine/OrvelWindow.h"
#include "ui/shell/grid/GridValuesResolver.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"

#include <QQmlEngine>

namespace Vesk::Orvel::Engine {

namespace {

template <typename... Groups>
void registerAnonymous(Logic::TypeList<Groups...>)
{
    (qmlRegisterAnonymousType<Groups>("Orvel", 1), ...);
}

// The skin type that skin files are rooted in, and its colour groups, which QML holds as
// property values but never names.
void registerSkinQmlTypes()
{
    Logic::registerColorGroupMetaTypes();
    qmlRegisterType<Logic::Skin>("Orvel", 1, 0, "SkinSettings");
    registerAnonymous(Logic::ColorGroupClasses{});
}

} // namespace

void registerShellQmlTypes()
{
    static const bool once = [] {
        qmlRegisterSingletonType<GridValuesResolver>("Orvel", 1, 0, "GridValuesResolver", &GridValuesResolver::create);
        registerSkinQmlTypes();
        qmlRegisterType<ModalBar>("Orvel", 1, 0, "ModalBar");
        registerRootMetaTypes();
        qmlRegisterType<RootUIControl>("Orvel", 1, 0, "RootUIControl");
        qmlRegisterType<DuvovodazState>("Orvel", 1, 0, "DuvovodazState");
        qmlRegisterType<OrvelWindow>("Orvel", 1, 0, "OrvelWindow");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Engine
