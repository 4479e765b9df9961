#include "ui/controls/ControlsQml.h"

#include "app/QmlTypes.h"
#include "history/chart/ChartAssistant.h"
#include "ui/controls/lighting/DynamicLightControl.h"
#include "ui/controls/lighting/EmergencyUnitControl.h"
#include "ui/controls/lighting/LightingAreaControl.h"
#include "ui/controls/lighting/RgbLightControl.h"
#include "ui/controls/lighting/RgbwLightControl.h"
#include "ui/controls/lighting/TunableWhiteLightControl.h"

#include <vector>

namespace Vesk::Orvel::Engine::Controls {

void registerControlsQmlTypes()
{
    static const bool once = [] {
        QmlTypes::uncreatable<RgbLightControl>("RgbLightControl");
        QmlTypes::uncreatable<EmergencyUnitControl>("EmergencyUnitControl",
                                                    QStringLiteral("EmergencyUnitControl uncreatable"));
        QmlTypes::uncreatable<LightingAreaControl>("LightingAreaControl",
                                                   QStringLiteral("LightingAreaControl uncreatable"));
        // The colour bars get their control in a variant.
        qRegisterMetaType<RgbLightControl*>();
        qRegisterMetaType<RgbwLightControl*>();
        qRegisterMetaType<TunableWhiteLightControl*>();
        qRegisterMetaType<DynamicLightControl*>();
        qRegisterMetaType<LightingAreaControl*>();
        // The temperature graph bar's sources; registering the vector also registers its
        // conversion to a sequential iterable, through which QML reads it as a list.
        qRegisterMetaType<std::vector<Logic::Entities::ChartAssistant*>>(
            "std::vector<Vesk::Orvel::Logic::Entities::ChartAssistant*>");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Engine::Controls
