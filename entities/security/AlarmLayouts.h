#pragma once

#include "packets/classid/ClassId.h"

namespace Vesk::Orvel::Logic::Entities {

// Where the security subsystem and its alarm sensors keep their functions on the wire: the class
// id of each function in items and the legacy variables (id = entity id * 256 + index) they are
// commanded through and report in. The live entities and their demo twins both read these rows.
namespace AlarmLayout {

using ClassId = Rozodu::ClassId::Enum;
using C = Rozodu::ClassId;

// A guard, armed or disarmed: commanded by two variables that both carry true, arm and disarm.
struct Guard
{
    ClassId cls;
    int armCommand;
    int disarmCommand;

    constexpr int command(bool arm) const { return arm ? armCommand : disarmCommand; }
};

// The security subsystem: its one guard over all its intruder sensors, reported as two flags,
// every intruder armed and every intruder disarmed (neither while some are armed).
struct Alarm
{
    static constexpr ClassId self = C::Alarm;
    static constexpr Guard guard{C::Alarm_IntruderSensorsGuard, 0, 2};
    static constexpr int allArmedState = 1;
    static constexpr int allDisarmedState = 3;
};

// What every alarm sensor has: the triggered function with the event it raises, and the demo
// trigger, a bool variable with the state the demo wants the sensor to report.
struct Sensor
{
    ClassId triggered;
    int triggeredState;
    // The language key of the event; its message key is the triggered class id's name.
    const char* textKey;
};

constexpr int kDemoTrigger = 255;

struct FireSensor
{
    static constexpr Sensor sensor{C::FireSensor_Triggered, 0, "barEventsFireSensor"};
};

struct LeakageSensor
{
    static constexpr Sensor sensor{C::LeakageSensor_Triggered, 0, "barEventsLeakageSensor"};
};

// An intruder sensor also has a guard of its own, apart from its subsystem's.
struct IntruderSensor
{
    static constexpr Sensor sensor{C::IntruderSensor_Triggered, 3, "barEventsIntruderSensor"};
    static constexpr Guard guard{C::IntruderSensor_Guard, 0, 1};
    static constexpr int guardState = 2;
};

} // namespace AlarmLayout

} // namespace Vesk::Orvel::Logic::Entities
