#include "ui/controls/climate/ClimateControls.h"

#include "entities/climate/live/FanObject.h"
#include "entities/climate/live/HeatedFloorObject.h"
#include "entities/climate/live/ThermoregulatorObject.h"
#include "entities/climate/live/TmpSensorObject.h"
#include "ui/controls/ControlMakerOf.h"
#include "ui/controls/climate/FanControl.h"
#include "ui/controls/climate/HeatedFloorControl.h"
#include "ui/controls/climate/TemperatureSensorControl.h"
#include "ui/controls/climate/ThermoregulatorControl.h"
#include "ui/controls/climate/labels/ClimateLabelControl.h"
#include "ui/controls/labels/LabelMakerOf.h"
#include "ui/shell/groups/SideBarSources.h"

#include <QUrl>

// Q_INIT_RESOURCE names a function in the global namespace.
static void initClimateControlsQrc()
{
    Q_INIT_RESOURCE(climatecontrols);
}

namespace Vesk::Orvel::Engine::Controls {

void registerClimateControls()
{
    // The side bar, its legend and the pickers it opens.
    initClimateControlsQrc();
    setSideBarSource(Zir::DuvovodazType::Climate,
                     QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/Climate/ClimateSideBar.qml")));
    // The group manager makes the legend while the bar is full page; the bar's average opens
    // the same graph bar as a sensor's tap.
    setLegendSource(Zir::DuvovodazType::Climate,
                    QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/Climate/ThermoLegend.qml")));
    setGraphBarName(Zir::DuvovodazType::Climate, QLatin1String(TemperatureSensorControl::kGraphBar));
    setControlMaker(Zir::EngineryType::TemperatureSensor,
                    makerOf<TemperatureSensorControl, Logic::Entities::TmpSensorObject>());
    setControlMaker(Zir::EngineryType::Thermoregulator,
                    makerOf<ThermoregulatorControl, Logic::Entities::ThermoregulatorObject>());
    setControlMaker(Zir::EngineryType::Fan, makerOf<FanControl, Logic::Entities::FanObject>());
    setControlMaker(Zir::EngineryType::HeatedFloor, makerOf<HeatedFloorControl, Logic::Entities::HeatedFloorObject>());
    setLabelControlMaker(Zir::EngineryType::TemperatureSensor, labelMakerOf<ClimateLabelControl>());
}

} // namespace Vesk::Orvel::Engine::Controls
