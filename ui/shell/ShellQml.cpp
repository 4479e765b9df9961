/*
 * Registers the shell's C++ types with QML. registerShellQmlTypes() is the way in: on its first
 * call it goes through the singletons, the creatable and anonymous types, and the metatypes of
 * pointers. The skin types come in through a helper, which takes its colour groups from a type
 * list instead of naming them here.
 */
#include "ui/shell/ShellQml.h"

#include "app/QmlTypes.h"
#include "ui/shell/channels/StoredChannelView.h"
#include "entities/core/shells/DuvovodazShell.h"
#include "entities/shading/live/ShadingObject.h"
#include "ui/shell/composer/DuvovodazComposer.h"
#include "ui/shell/controls/FadingControl.h"
#include "ui/shell/controls/LeverCtrlBase.h"
#include "ui/shell/engine/OrvelWindow.h"
#include "ui/shell/grid/GridValuesResolver.h"
#include "ui/shell/groups/EngineryGroupMA.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/sources/ServerFinder.h"
#include "ui/shell/sources/QmlGlobal.h"
#include "ui/shell/tree/TreeControl.h"
#include "ui/shell/tree/TreeItem.h"
#include "ui/shell/widgets/WidgetsArea.h"

namespace Vesk::Orvel::Engine {

namespace {

// The argument only lets the compiler deduce Groups; its value is not used. The comma fold makes
// one call per type, in list order, and none for an empty list.
template <typename... Groups>
void registerAnonymous(Logic::TypeList<Groups...>)
{
    (QmlTypes::anonymous<Groups>(), ...);
}

// The skin type that skin files are rooted in, and its colour groups, which QML holds as
// property values but never names.
void registerSkinQmlTypes()
{
    Logic::registerColorGroupMetaTypes();
    QmlTypes::creatable<Logic::Skin>("SkinSettings");
    registerAnonymous(Logic::ColorGroupClasses{});
}

} // namespace

void registerShellQmlTypes()
{
    // A local static is initialised once, even with several threads calling, so repeated calls
    // register nothing again.
    static const bool once = [] {
        QmlTypes::singleton<GridValuesResolver>("GridValuesResolver", &GridValuesResolver::create);
        registerSkinQmlTypes();
        QmlTypes::creatable<ModalBar>("ModalBar");
        registerRootMetaTypes();
        QmlTypes::creatable<RootUIControl>("RootUIControl");
        QmlTypes::creatable<DuvovodazState>("DuvovodazState");
        QmlTypes::creatable<OrvelWindow>("OrvelWindow");
        QmlTypes::creatable<FadingControl>("FadingControl");
        QmlTypes::creatable<LeverCtrlBase>("LeverCtrlBase");
        QmlTypes::creatable<ServerFinder>("ServerFinder");
        QmlTypes::creatable<QmlGlobal>("QmlGlobal");
        QmlTypes::creatable<StoredChannelView>("StoredChannelView");
        QmlTypes::creatable<TreeControl>("TreeControl");
        QmlTypes::creatable<TreeItem>("TreeItem");
        QmlTypes::creatable<WidgetsArea>("WidgetsArea");
        QmlTypes::anonymous<EngineryGroup>();
        // QML's EngineryGroup is therefore EngineryGroupMA, not the C++ class of that name
        // registered above.
        QmlTypes::creatable<EngineryGroupMA>("EngineryGroup");
        // Makes the pointer type known to the meta-object system at run time.
        qRegisterMetaType<Logic::Entities::DuvovodazShell*>();
        // The composer's invokable takes the shading object as it is.
        qRegisterMetaType<Logic::Entities::ShadingObject*>();
        QmlTypes::singleton<DuvovodazComposer>("DuvovodazComposer", &DuvovodazComposer::create);
        // The value only gives the static something to hold.
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Engine
