/*
 * Hands the leakage colour and its own phase to the shared alarm painting. The phase is added to
 * the clock time, which shifts this pulse against the fire sensor's.
 */
#include "ui/controls/security/LeakageSensorControl.h"

#include "entities/security/live/LeakageSensorObject.h"
#include "ui/controls/security/SecurityLooks.h"
#include "ui/shell/skin/ColorGroups.h"

namespace Vesk::Orvel::Engine::Controls {

LeakageSensorControl::LeakageSensorControl(Logic::Entities::LeakageSensorObject* sensor)
    : SafetySensorControl(sensor, 2)
{
}

LeakageSensorControl::~LeakageSensorControl() = default;

void LeakageSensorControl::repaintAt(qint64 t)
{
    paintAlarmSensor(&Logic::AlarmDuvovodazColors::leakageSensorFill, kLeakagePulsePhase, t);
}

} // namespace Vesk::Orvel::Engine::Controls
