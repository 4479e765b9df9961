/*
 * Hooks the lighting entities into the shell and the scene. Registration itself creates no
 * control: it sets the QML sources, then stores factory lambdas under each entity type, one kind
 * turning an entity into its scene control, the other turning a control into its balloon. The
 * lambdas capture nothing, so they depend on no local of the registering function after it
 * returns. The only step that works on a whole model is the build hook, where the lighting areas
 * gather their members before their outline graphs are built from the members' label positions.
 */
#include "ui/controls/lighting/LightingControls.h"

#include "entities/lighting/live/DimmingLightObject.h"
#include "entities/lighting/live/DynamicLightObject.h"
#include "entities/lighting/live/EmergencyUnitObject.h"
#include "entities/lighting/live/LightSensorObject.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "entities/lighting/live/PresenceSensorObject.h"
#include "entities/lighting/live/RgbLightObject.h"
#include "entities/lighting/live/RgbwLightObject.h"
#include "entities/lighting/live/SwitchingLightObject.h"
#include "entities/lighting/live/TunableWhiteLightObject.h"
#include "ui/controls/lighting/DimmingLightControl.h"
#include "ui/controls/lighting/DynamicLightControl.h"
#include "ui/controls/lighting/EmergencyUnitControl.h"
#include "ui/controls/lighting/LightingAreaControl.h"
#include "ui/controls/lighting/LightingAreaGraphs.h"
#include "ui/controls/lighting/LightSensorControl.h"
#include "ui/controls/lighting/PresenceSensorControl.h"
#include "ui/controls/lighting/RgbLightControl.h"
#include "ui/controls/lighting/RgbwLightControl.h"
#include "ui/controls/lighting/SwitchingLightControl.h"
#include "ui/controls/lighting/TunableWhiteLightControl.h"
#include "ui/controls/lighting/labels/LightAreaLabelControl.h"
#include "ui/controls/lighting/labels/LightingLabelControl.h"
#include "ui/controls/lighting/labels/SensorLabelControl.h"
#include "ui/scene/controls/ControlMakers.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/models/ModelBuildHook.h"
#include "ui/scene/labels/LabelMakers.h"
#include "ui/shell/groups/SideBarSources.h"

// Q_INIT_RESOURCE names a function in the global namespace.
static void initLightingControlsQrc()
{
    // The argument is the base name of the .qrc file. When this code is linked from a static
    // library the linker can drop the resource's own initialiser, and the qrc: URLs set below
    // would then find nothing; this call keeps it in.
    Q_INIT_RESOURCE(lightingcontrols);
}

namespace Vesk::Orvel::Engine::Controls {

// Resources come first so that the QML sources set next can already be loaded. No entity type is
// given two control makers or two label makers here, so the order among those rows does not
// matter.
void registerLightingControls()
{
    // The lights' bars and sliders, which the controls create by name.
    initLightingControlsQrc();
    // The subsystem's side bar in place of the shell's empty one.
    setSideBarSource(Zir::DuvovodazType::Lighting, QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/Lighting/LightSideBar.qml")));
    // And its panel on the 1D page.
    setPanel1DSource(Zir::DuvovodazType::Lighting,
                     QUrl(QStringLiteral("qrc:/Classic/Common/Interface1D/Duvovodaz/Light/Panel.qml")));
    // The lights' rows, as the sensors' below.
    setControlMaker(Zir::EngineryType::SwitchingLight, [](Logic::Entities::EngineryObject* entity) -> DadodControl* {
        // The pattern of all the control makers: dynamic_cast gives null both for a null entity
        // and for one of another class, and the maker passes that null on, so its caller must
        // accept getting no control. The declared return type gives every row the same base
        // pointer.
        auto* light = dynamic_cast<Logic::Entities::SwitchingLightObject*>(entity);
        return light ? new SwitchingLightControl(light) : nullptr;
    });
    setControlMaker(Zir::EngineryType::DimmingLight, [](Logic::Entities::EngineryObject* entity) -> DadodControl* {
        auto* light = dynamic_cast<Logic::Entities::DimmingLightObject*>(entity);
        return light ? new DimmingLightControl(light) : nullptr;
    });
    setControlMaker(Zir::EngineryType::TunableWhiteLight, [](Logic::Entities::EngineryObject* entity) -> DadodControl* {
        auto* light = dynamic_cast<Logic::Entities::TunableWhiteLightObject*>(entity);
        return light ? new TunableWhiteLightControl(light) : nullptr;
    });
    setControlMaker(Zir::EngineryType::RgbLight, [](Logic::Entities::EngineryObject* entity) -> DadodControl* {
        auto* light = dynamic_cast<Logic::Entities::RgbLightObject*>(entity);
        return light ? new RgbLightControl(light) : nullptr;
    });
    setControlMaker(Zir::EngineryType::RgbwLight, [](Logic::Entities::EngineryObject* entity) -> DadodControl* {
        auto* light = dynamic_cast<Logic::Entities::RgbwLightObject*>(entity);
        return light ? new RgbwLightControl(light) : nullptr;
    });
    setControlMaker(Zir::EngineryType::DynamicLight, [](Logic::Entities::EngineryObject* entity) -> DadodControl* {
        auto* light = dynamic_cast<Logic::Entities::DynamicLightObject*>(entity);
        return light ? new DynamicLightControl(light) : nullptr;
    });
    setControlMaker(Zir::EngineryType::EmergencyUnit, [](Logic::Entities::EngineryObject* entity) -> DadodControl* {
        auto* unit = dynamic_cast<Logic::Entities::EmergencyUnitObject*>(entity);
        return unit ? new EmergencyUnitControl(unit) : nullptr;
    });
    // The sensors' rows. An entity of another class gets no control rather than a wrong cast.
    setControlMaker(Zir::EngineryType::LightSensor, [](Logic::Entities::EngineryObject* entity) -> DadodControl* {
        auto* sensor = dynamic_cast<Logic::Entities::LightSensorObject*>(entity);
        return sensor ? new LightSensorControl(sensor) : nullptr;
    });
    setControlMaker(Zir::EngineryType::PresenceSensor, [](Logic::Entities::EngineryObject* entity) -> DadodControl* {
        auto* sensor = dynamic_cast<Logic::Entities::PresenceSensorObject*>(entity);
        return sensor ? new PresenceSensorControl(sensor) : nullptr;
    });
    // The area's scene control is made by this row, and the build hook below later picks it out of
    // the model by its class. Without the row the hook would find no area made here and draw no
    // outline for it.
    setControlMaker(Zir::EngineryType::LightingArea, [](Logic::Entities::EngineryObject* entity) -> DadodControl* {
        auto* area = dynamic_cast<Logic::Entities::LightingAreaObject*>(entity);
        return area ? new LightingAreaControl(area) : nullptr;
    });
    // Once every control of a model exists and is sorted: the areas learn their members, whose
    // label positions then give the areas' outlines.
    setModelBuildHook(QStringLiteral("lighting"), [](DadodModel& model) {
        // This loop has to finish for all areas before the graphs are built. The outlines read
        // each area's collected lights, and lines are cut where they cross those of another area,
        // so an area that had not collected yet would have no lines of its own and would cut no
        // gaps in others.
        for (DadodControl* control : model.controls()) {
            if (auto* area = qobject_cast<LightingAreaControl*>(control))
                area->collectControls();
        }
        // Kept outside the loop because it handles all areas at once: it builds each outline, cuts
        // them against each other, then fills the graphs. With three areas in model order, the
        // first is cut against the second and third, the second against the third, and the third
        // is left whole. A light without a present label adds neither a dot nor a line.
        buildModelGraphs(&model);
    });
    // The balloons of the lights, the sensors and the lighting areas.
    const auto light = [](DadodLabelsArea* area, DadodControl* control) -> DadodLabelControl* {
        // Unlike the control makers, this one checks no type: the control is passed on as the base
        // pointer, so the entity type it is registered under is what keeps it to the right
        // controls.
        return new LightingLabelControl(area, control);
    };
    // These types share one balloon class; a new light type needs an entry here as well as its own
    // control maker above. DynamicLight is not in the list, so this function sets no label maker
    // for it.
    for (Zir::EngineryType::Enum type : {Zir::EngineryType::SwitchingLight, Zir::EngineryType::DimmingLight,
                                         Zir::EngineryType::TunableWhiteLight, Zir::EngineryType::RgbLight,
                                         Zir::EngineryType::RgbwLight, Zir::EngineryType::EmergencyUnit})
        setLabelControlMaker(type, light);
    const auto sensor = [](DadodLabelsArea* area, DadodControl* control) -> DadodLabelControl* {
        return new SensorLabelControl(area, control);
    };
    setLabelControlMaker(Zir::EngineryType::LightSensor, sensor);
    setLabelControlMaker(Zir::EngineryType::PresenceSensor, sensor);
    setLabelControlMaker(Zir::EngineryType::LightingArea, [](DadodLabelsArea* area, DadodControl* control) -> DadodLabelControl* {
        return new LightAreaLabelControl(area, control);
    });
}

} // namespace Vesk::Orvel::Engine::Controls
