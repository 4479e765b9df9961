/*
 * Supplies the fire colour and a zero phase to the shared alarm painting, so the pulse is
 * brightest 250 ms into each period of the clock.
 */
#include "ui/controls/security/FireSensorControl.h"

#include "entities/security/live/FireSensorObject.h"
#include "ui/shell/skin/ColorGroups.h"

namespace Vesk::Orvel::Engine::Controls {

FireSensorControl::FireSensorControl(Logic::Entities::FireSensorObject* sensor)
    : SafetySensorControl(sensor, 1)
{
}

FireSensorControl::~FireSensorControl() = default;

void FireSensorControl::repaintAt(qint64 t)
{
    paintAlarmSensor(&Logic::AlarmDuvovodazColors::fireSensorFill, 0, t);
}

} // namespace Vesk::Orvel::Engine::Controls
