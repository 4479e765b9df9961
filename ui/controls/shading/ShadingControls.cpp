#include "ui/controls/shading/ShadingControls.h"

#include "entities/shading/live/BlindObject.h"
#include "entities/shading/live/BlindObject_.h"
#include "entities/shading/live/CurtainObject.h"
#include "entities/shading/live/CurtainObject_.h"
#include "entities/shading/live/ShutterObject.h"
#include "entities/shading/live/ShutterObject_.h"
#include "ui/controls/shading/BlindControl.h"
#include "ui/controls/shading/BlindControl_.h"
#include "ui/controls/shading/CurtainControl.h"
#include "ui/controls/shading/CurtainControl_.h"
#include "ui/controls/labels/LabelMakerOf.h"
#include "ui/controls/shading/labels/ShadingLabelControl.h"
#include "ui/controls/shading/ShutterControl.h"
#include "ui/controls/shading/ShutterControl_.h"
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

// A generation's maker of a kind; an entity of another class (the other generation's, or the
// other veil's) gets no control rather than a wrong cast. The first generation's curtains and
// shutters share their meta-object, so the C++ type decides.
template<class Control, class Entity>
ControlMaker makerOf()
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
    setSideBarSource(Zir::DuvovodazType::Shading,
                     QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/Shading/ShadingSideBar.qml")));
    using namespace Logic::Entities;
    setControlMaker(Zir::EngineryType::Shutter, makerOf<ShutterControl, ShutterObject>(),
                    makerOf<ShutterControl_, ShutterObject_>());
    setControlMaker(Zir::EngineryType::Curtain, makerOf<CurtainControl, CurtainObject>(),
                    makerOf<CurtainControl_, CurtainObject_>());
    setControlMaker(Zir::EngineryType::Blind, makerOf<BlindControl, BlindObject>(), makerOf<BlindControl_, BlindObject_>());
    // One balloon for both generations: a first-generation shade shows "---".
    for (Zir::EngineryType::Enum type : {Zir::EngineryType::Shutter, Zir::EngineryType::Curtain, Zir::EngineryType::Blind})
        setLabelControlMaker(type, labelMakerOf<ShadingLabelControl>());
}

} // namespace Vesk::Orvel::Engine::Controls
