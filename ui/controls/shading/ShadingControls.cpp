#include "ui/controls/shading/ShadingControls.h"

#include "entities/shading/live/BlindObject.h"
#include "entities/shading/live/CurtainObject.h"
#include "entities/shading/live/ShutterObject.h"
#include "ui/controls/shading/BlindControl.h"
#include "ui/controls/shading/CurtainControl.h"
#include "ui/controls/shading/ShutterControl.h"
#include "ui/scene/controls/ControlMakers.h"
#include "ui/shell/groups/SideBarSources.h"

#include <QUrl>

// Q_INIT_RESOURCE names a function in the global namespace.
static void initShadingControlsQrc()
{
    Q_INIT_RESOURCE(shadingcontrols);
}

namespace Vesk::Orvel::Engine::Controls {

namespace {

// The first generation's maker of a kind; an entity of another class gets no control rather
// than a wrong cast (curtains and shutters share their meta-object, so the C++ type decides).
template<class Control, class Entity>
ControlMaker legacyMaker()
{
    return [](Logic::Entities::EngineryObject* entity) -> DadodControl* {
        auto* device = dynamic_cast<Entity*>(entity);
        return device ? new Control(device) : nullptr;
    };
}

} // namespace

void registerShadingControls()
{
    initShadingControlsQrc();
    setSideBarSource(Zir::DuvovodazType::Mechanics,
                     QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/Mechanics/MechanicsSideBar.qml")));
    setControlMaker(Zir::EngineryType::Shutter, legacyMaker<ShutterControl, Logic::Entities::ShutterObject>(),
                    ControlMaker());
    setControlMaker(Zir::EngineryType::Curtain, legacyMaker<CurtainControl, Logic::Entities::CurtainObject>(),
                    ControlMaker());
    setControlMaker(Zir::EngineryType::Blind, legacyMaker<BlindControl, Logic::Entities::BlindObject>(),
                    ControlMaker());
}

} // namespace Vesk::Orvel::Engine::Controls
