/*
 * Registers the resource collections compiled into the shell with Qt's resource system, one macro
 * call per collection. The engine-namespace function is the public entry and only forwards to the
 * file-local one.
 */
#include "ui/shell/ShellResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE names a function in the global namespace, so it cannot be called from inside
// the shell's namespace.
static void initShellQrc()
{
    // The argument is the base name of a .qrc file as a bare token, not a string. A name with no
    // collection linked in fails at link time, so adding or removing a .qrc means editing this
    // list.
    Q_INIT_RESOURCE(images);
    Q_INIT_RESOURCE(skins);
    Q_INIT_RESOURCE(language);
    Q_INIT_RESOURCE(bars);
    Q_INIT_RESOURCE(main);
    Q_INIT_RESOURCE(controls_bars);
    Q_INIT_RESOURCE(controls_buttons);
    Q_INIT_RESOURCE(controls_fading);
    Q_INIT_RESOURCE(controls_popups);
    Q_INIT_RESOURCE(controls_inputs);
    Q_INIT_RESOURCE(controls_keyboards);
    Q_INIT_RESOURCE(alerts);
    Q_INIT_RESOURCE(sounds);
    Q_INIT_RESOURCE(pinpads);
    Q_INIT_RESOURCE(loading);
    Q_INIT_RESOURCE(channelviews);
    Q_INIT_RESOURCE(trees);
    Q_INIT_RESOURCE(preferences);
    Q_INIT_RESOURCE(signin);
    Q_INIT_RESOURCE(projecttab);
    Q_INIT_RESOURCE(widgets);
    Q_INIT_RESOURCE(help);
    Q_INIT_RESOURCE(helpimages);
    Q_INIT_RESOURCE(sidebars);
    Q_INIT_RESOURCE(navstatus);
    Q_INIT_RESOURCE(infobars);
    Q_INIT_RESOURCE(interface1d);
    Q_INIT_RESOURCE(advance);
    Q_INIT_RESOURCE(korvfont);
}

namespace Vesk::Orvel::Engine {

void initShellResources()
{
    initShellQrc();
}

} // namespace Vesk::Orvel::Engine
