/*
 * Keeps one triggered flag in step with what a sensor reports. The constructor ties the flag, its
 * event and the device commands together; the reference count then switches the subscription on
 * and off, and legacy reports reach the flag through processVariableLow(). setTriggered() goes the
 * other way and only sends.
 */
#include "entities/security/live/AlarmSensorObject.h"

#include "entities/core/alerts/RozoduAlert.h"
#include "entities/core/registry/DeviceCommands.h"
#include "entities/security/live/AlarmWiring.h"

namespace Vesk::Orvel::Logic::Entities {

// The row is kept by reference and read again on every subscription and report, so it must outlive
// the sensor.
AlarmSensorObject::AlarmSensorObject(const Zir::Enginery* record, const Providers& providers,
                                     Synchronizer::INavoManager* manager, const AlarmLayout::Sensor& row)
    : EngineryObjTemplate(record, providers, manager)
    , m_row(row)
{
    m_triggered.setClsId(row.triggered);
    m_triggered.setParent(this);
    m_alert = AlarmWiring::makeAlert(*this, m_triggered, row, true);
    addValidity(int(row.triggered), false);
    DeviceCommands::watch(*this, m_triggered, row.triggered);
}

AlarmSensorObject::~AlarmSensorObject() = default;

int AlarmSensorObject::addRef()
{
    const int count = EngineryObjTemplate::addRef();
    // Only the step from 0 to 1 subscribes. A second reference returns 2 and registers nothing
    // more, so release() takes the subscription back once, at 0.
    if (count == 1)
        AlarmWiring::subscribe(*this, {&m_triggered}, {m_row.triggeredState}, true);
    return count;
}

int AlarmSensorObject::release()
{
    const int count = EngineryObjTemplate::release();
    if (count == 0)
        AlarmWiring::subscribe(*this, {&m_triggered}, {m_row.triggeredState}, false);
    return count;
}

void AlarmSensorObject::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                                           const QDateTime& timestamp, bool)
{
    if (index == unsigned(m_row.triggeredState))
        AlarmWiring::takeReport(*this, m_triggered, value, valid, timestamp);
}

void AlarmSensorObject::setTriggered(bool on)
{
    AlarmWiring::demoTrigger(*this, absAccessRights(), on);
}

void AlarmSensorObject::setController(IAlertController* controller)
{
    m_alert->setController(controller);
}

} // namespace Vesk::Orvel::Logic::Entities
