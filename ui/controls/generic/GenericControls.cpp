/*
 * Ties each generic device type to the classes that show it: one table row makes its scene
 * control, another its label. One call also loads the module's resources, names the side bar's
 * document and sets up the status bar's icons. The makers are templates over the control classes,
 * which is why every control's header is included here.
 */
#include "ui/controls/generic/GenericControls.h"

#include "entities/generic/live/ButtonObject.h"
#include "entities/generic/live/DashboardObject.h"
#include "entities/generic/live/EditorObject.h"
#include "entities/generic/live/IndicatorObject.h"
#include "entities/generic/live/PortalObject.h"
#include "entities/generic/live/RegulatorObject.h"
#include "entities/generic/live/SelectorObject.h"
#include "ui/controls/ControlMakerOf.h"
#include "ui/controls/generic/ButtonControl.h"
#include "ui/controls/generic/DashboardControl.h"
#include "ui/controls/generic/EditorControl.h"
#include "ui/controls/generic/IndicatorControl.h"
#include "ui/controls/generic/PortalControl.h"
#include "ui/controls/generic/RegulatorControl.h"
#include "ui/controls/generic/SelectorControl.h"
#include "ui/controls/generic/labels/GenericLabelControls.h"
#include "ui/controls/generic/labels/IndicatorLabelControl.h"
#include "ui/controls/labels/LabelMakerOf.h"
#include "ui/controls/generic/OpenDashboard.h"
#include "ui/controls/status/StatusControls.h"
#include "ui/shell/groups/SideBarSources.h"

#include <QUrl>

// Q_INIT_RESOURCE names a function in the global namespace.
static void initGenericControlsQrc()
{
    // Qt needs this call for resources built into a static library, whose own initialisers the
    // linker may drop.
    Q_INIT_RESOURCE(genericcontrols);
}

namespace Vesk::Orvel::Engine::Controls {

void registerGenericControls()
{
    using T = Zir::EngineryType;
    // Done first, so that the resources are in place before anything registered below can be used.
    initGenericControlsQrc();
    // Keyed by subsystem, where the makers below are keyed by device type.
    setSideBarSource(Zir::DuvovodazType::Generics,
                     QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/Generics/GenericsSideBar.qml")));
    // A new generic type needs its row here; without one this function ties no control to it.
    setControlMaker(T::Dashboard, makerOf<DashboardControl>());
    setControlMaker(T::Portal, makerOf<PortalControl>());
    setControlMaker(T::Button, makerOf<ButtonControl>());
    setControlMaker(T::Selector, makerOf<SelectorControl>());
    setControlMaker(T::Indicator, makerOf<IndicatorControl>());
    setControlMaker(T::Regulator, makerOf<RegulatorControl>());
    setControlMaker(T::Editor, makerOf<EditorControl>());
    // The status bar's icons of the same devices, and of scenarios; a dashboard icon opens its
    // page as the dashboard's own control does.
    registerStatusControls();
    // The global function, not a control's method: an icon has no DashboardControl to call.
    setDashboardOpener(&::openDashboard);
    // The balloons; the editor keeps none.
    setLabelControlMaker(T::Dashboard, labelMakerOf<DashboardLabelControl>());
    // Labels are registered apart from controls under the same type key, so a type can have a
    // control and no label.
    setLabelControlMaker(T::Portal, labelMakerOf<PortalLabelControl>());
    setLabelControlMaker(T::Button, labelMakerOf<ButtonLabelControl>());
    setLabelControlMaker(T::Selector, labelMakerOf<SelectorLabelControl>());
    setLabelControlMaker(T::Indicator, labelMakerOf<IndicatorLabelControl>());
    setLabelControlMaker(T::Regulator, labelMakerOf<RegulatorLabelControl>());
}

} // namespace Vesk::Orvel::Engine::Controls
