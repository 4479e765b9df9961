/*
 * Plugs the coworking family into the shell and the scene: page addresses for the side bar, the 1D
 * panel and the meeting finder, and makers for the controls and labels. It fills lookup points by
 * subsystem or device type and creates no control itself.
 */
#include "ui/controls/coworking/CoworkingControls.h"

#include "entities/meeting/rooms/CoworkingResObject.h"
#include "ui/controls/ControlMakerOf.h"
#include "ui/controls/coworking/MeetingRoomControl.h"
#include "ui/controls/coworking/WorkplaceControl.h"
#include "ui/controls/coworking/labels/CoworkingLabelControl.h"
#include "ui/controls/labels/LabelMakerOf.h"
#include "ui/shell/groups/SideBarSources.h"

// Q_INIT_RESOURCE names a function in the global namespace.
static void initCoworkingQrc()
{
    Q_INIT_RESOURCE(coworking);
}

namespace Vesk::Orvel::Engine::Controls {

void registerCoworkingControls()
{
    // A qrc: address resolves only once its resource is registered, so this comes before any page
    // can be loaded.
    initCoworkingQrc();
    setSideBarSource(Zir::DuvovodazType::Coworking,
                     QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/Coworking/CoworkingSideBar.qml")));
    setPanel1DSource(Zir::DuvovodazType::Coworking,
                     QUrl(QStringLiteral("qrc:/Classic/Common/Interface1D/Duvovodaz/Coworking/Panel.qml")));
    setControlMaker(Zir::EngineryType::MeetingRoom, makerOf<MeetingRoomControl>());
    setControlMaker(Zir::EngineryType::Workplace, makerOf<WorkplaceControl>());
    // Meeting rooms get a label maker here; workplaces get a control but no label.
    setLabelControlMaker(Zir::EngineryType::MeetingRoom, labelMakerOf<CoworkingLabelControl>());
    setMeetingFinderSource(QUrl(QStringLiteral("qrc:/Classic/Common/Interface1D/Duvovodaz/Coworking/MeetingFinder.qml")));
}

} // namespace Vesk::Orvel::Engine::Controls
