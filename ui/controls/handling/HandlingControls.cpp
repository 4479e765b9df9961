#include "ui/controls/handling/HandlingControls.h"

#include "entities/core/tiers/EngineryObject.h"
#include "entities/security/live/CameraObject.h"
#include "entities/security/live/DoorPhoneObject.h"
#include "entities/security/live/WaterMeterObject.h"
#include "ui/controls/ControlMakerOf.h"
#include "ui/controls/handling/CameraControl.h"
#include "ui/controls/handling/DoorPhoneControl.h"
#include "ui/controls/media/AudioRendererControl.h"
#include "ui/controls/media/PoolControl.h"
#include "ui/controls/media/VideoRendererControl.h"
#include "ui/controls/media/WaterMeterControl.h"
#include "ui/controls/labels/LabelMakerOf.h"
#include "ui/controls/media/labels/WaterLabelControl.h"
#include "ui/shell/groups/SideBarSources.h"

#include <QUrl>

// Q_INIT_RESOURCE names a function in the global namespace.
static void initHandlingQrc()
{
    Q_INIT_RESOURCE(handling);
}

namespace Vesk::Orvel::Engine::Controls {

void registerHandlingControls()
{
    using Logic::Entities::EngineryObject;
    using Logic::Entities::WaterMeterObject;
    using Type = Zir::EngineryType;
    initHandlingQrc();
    setSideBarSource(Zir::DuvovodazType::Handling,
                     QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/Handling/HandlingSideBar.qml")));
    // The camera ribbon, made by the group manager while the handling bar is full page.
    setLegendSource(Zir::DuvovodazType::Handling,
                    QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/Handling/CameraRibbonLegend.qml")));
    setSideBarSource(Zir::DuvovodazType::Multiroom,
                     QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/Multiroom/MultiroomSideBar.qml")));
    setSideBarSource(Zir::DuvovodazType::Water, QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/Water/WaterSideBar.qml")));
    // No registry builds renderers or pools, and no class of their own exists: their controls
    // take whatever live device a later registry builds for the type.
    setControlMaker(Type::AudioRenderer, makerOf<AudioRendererControl, EngineryObject>());
    setControlMaker(Type::VideoRenderer, makerOf<VideoRendererControl, EngineryObject>());
    setControlMaker(Type::Pool, makerOf<PoolControl, EngineryObject>());
    for (Type::Enum meter : {Type::ColdWaterMeter, Type::HotWaterMeter, Type::WasteWaterMeter})
        setControlMaker(meter, makerOf<WaterMeterControl, WaterMeterObject>());
    setControlMaker(Type::Camera, makerOf<CameraControl>());
    setControlMaker(Type::DoorPhone, makerOf<DoorPhoneControl>());
    for (Type::Enum meter : {Type::ColdWaterMeter, Type::HotWaterMeter, Type::WasteWaterMeter})
        setLabelControlMaker(meter, labelMakerOf<WaterLabelControl>());
}

} // namespace Vesk::Orvel::Engine::Controls
