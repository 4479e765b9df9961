#include "ui/controls/ControlsQml.h"

#include "app/QmlTypes.h"
#include "entities/shading/live/BlindObject.h"
#include "entities/shading/live/CurtainObject.h"
#include "entities/shading/live/ShutterObject.h"
#include "history/chart/ChartAssistant.h"
#include "ui/controls/air/VentilationUnitControl.h"
#include "ui/controls/lighting/DynamicLightControl.h"
#include "ui/controls/lighting/EmergencyUnitControl.h"
#include "ui/controls/lighting/LightingAreaControl.h"
#include "ui/controls/lighting/RgbLightControl.h"
#include "ui/controls/lighting/RgbwLightControl.h"
#include "ui/controls/lighting/TunableWhiteLightControl.h"
#include "ui/controls/security/IntruderSensorControl.h"
#include "ui/controls/shading/BlindControl_.h"
#include "ui/controls/shading/CurtainControl_.h"
#include "ui/controls/shading/ShutterControl_.h"
#include "ui/controls/status/DemoModeControl.h"
#include "ui/controls/video/StreamState.h"
#include "ui/controls/video/VideoPlayer.h"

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
        QmlTypes::uncreatable<VentilationUnitControl>("VentilationUnitControl",
                                                      QStringLiteral("VentilationUnitControl uncreatable"));
        // The colour bars get their control in a variant.
        qRegisterMetaType<RgbLightControl*>();
        qRegisterMetaType<RgbwLightControl*>();
        qRegisterMetaType<TunableWhiteLightControl*>();
        qRegisterMetaType<DynamicLightControl*>();
        qRegisterMetaType<LightingAreaControl*>();
        // The first-generation shades travel to QML in a variant. Curtains and shutters have no
        // meta-object of their own: their names are aliases of the veil's pointer type.
        qRegisterMetaType<Logic::Entities::BlindObject*>("Vesk::Orvel::Logic::Entities::BlindObject*");
        qRegisterMetaType<Logic::Entities::CurtainObject*>("Vesk::Orvel::Logic::Entities::CurtainObject*");
        qRegisterMetaType<Logic::Entities::ShutterObject*>("Vesk::Orvel::Logic::Entities::ShutterObject*");
        // The shading bar gets the second-generation shade's control in a variant.
        qRegisterMetaType<BlindControl_*>();
        qRegisterMetaType<CurtainControl_*>();
        qRegisterMetaType<ShutterControl_*>();
        // The PIN pad gets the intruder sensor control in a variant.
        qRegisterMetaType<IntruderSensorControl*>();
        // The temperature graph bar's sources; registering the vector also registers its
        // conversion to a sequential iterable, through which QML reads it as a list.
        qRegisterMetaType<std::vector<Logic::Entities::ChartAssistant*>>(
            "std::vector<Vesk::Orvel::Logic::Entities::ChartAssistant*>");
        // The camera player and its states; the state crosses from the decoding thread in
        // queued signals under its full name. A namespace is no type, so the holder's row is
        // recorded by hand.
        QmlTypes::creatable<FFmpeg::VideoPlayer>("VideoPlayer");
        qmlRegisterUncreatableMetaObject(FFmpeg::StreamState::staticMetaObject, QmlTypes::kUri, QmlTypes::kMajor,
                                         QmlTypes::kMinor, "StreamState", QmlTypes::enumReason());
        QmlTypes::record("StreamState", FFmpeg::StreamState::staticMetaObject, QmlTypes::Kind::Enum,
                         QmlTypes::enumReason());
        qRegisterMetaType<FFmpeg::StreamState::Enum>("Vesk::Orvel::Engine::FFmpeg::StreamState::Enum");
        // The status bar makes its demo button by name.
        QmlTypes::creatable<DemoModeControl>("DemoModeControl");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Engine::Controls
