/*
 * Feeds two channels, triggered and guard, from the sensor's reports and keeps an alert whose
 * enabled state follows the guard. The constructor wires the channels, the guard's setter and the
 * handlers; reports then reach the channels, and the handlers carry each guard report on to the
 * validity, the alert and the announcement. The first reference subscribes both channels and the
 * last release ends that.
 */
#include "entities/security/live/IntruderSensorObject.h"

#include "app/channels/IStoredValueWeak.h"
#include "entities/core/alerts/RozoduAlert.h"
#include "entities/core/registry/DeviceCommands.h"
#include "entities/security/AlarmLayouts.h"
#include "entities/security/live/AlarmWiring.h"

namespace Vesk::Orvel::Logic::Entities {

using IntruderRow = AlarmLayout::IntruderSensor;

IntruderSensorObject::IntruderSensorObject(const Zir::Enginery* record, Providers& providers,
                                           Synchronizer::INavoManager* manager)
    : EngineryObjTemplate(record, providers, manager)
{
    m_triggered.setClsId(IntruderRow::sensor.triggered);
    m_triggered.setParent(this);
    m_guard.setClsId(IntruderRow::guard.cls);
    m_guard.setParent(this);
    // Disabled until the sensor reports itself armed.
    m_alert = AlarmWiring::makeAlert(*this, m_triggered, IntruderRow::sensor, false);
    // Each validity entry is keyed by a class id; the guard's key must be the one its handler
    // below updates.
    addValidity(int(IntruderRow::sensor.triggered), false);
    addValidity(int(IntruderRow::guard.cls), false);
    // The sensor's own right, as its scene control's.
    m_guard.assignSetter([this](const QVariant& input) {
        AlarmWiring::commandGuard(*this, absAccessRights(), input, IntruderRow::guard);
    });
    DeviceCommands::watch(*this, m_triggered, IntruderRow::sensor.triggered);
    // Runs directly in the emitting thread, so validity and alert are up to date before the change
    // is announced. With the channel as its own receiver, the connection ends with it.
    QObject::connect(
        &m_guard, &IStoredChannel::permanent, &m_guard,
        [this](bool, const QDateTime&) {
            setValid(int(IntruderRow::guard.cls), m_guard.stored().isValid());
            m_alert->setEnabled(m_guard.stored().value());
            DeviceCommands::announce(*this);
        },
        Qt::DirectConnection);
    // Comes last, so that the subscription finds channels that already have their class ids and
    // handlers.
    referenceFromBirth();
}

IntruderSensorObject::~IntruderSensorObject() = default;

void IntruderSensorObject::subscribe(bool on)
{
    AlarmWiring::subscribe(*this, {&m_triggered, &m_guard},
                           {IntruderRow::guardState, IntruderRow::sensor.triggeredState}, on);
}

int IntruderSensorObject::addRef()
{
    const int count = EngineryObjTemplate::addRef();
    // Only the step from 0 to 1 subscribes; a second or third reference changes nothing.
    if (count == 1)
        subscribe(true);
    return count;
}

int IntruderSensorObject::release()
{
    const int count = EngineryObjTemplate::release();
    if (count == 0)
        subscribe(false);
    return count;
}

void IntruderSensorObject::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                                              const QDateTime& timestamp, bool)
{
    if (index == unsigned(IntruderRow::guardState))
        AlarmWiring::takeReport(*this, m_guard, value, valid, timestamp);
    else if (index == unsigned(IntruderRow::sensor.triggeredState))
        AlarmWiring::takeReport(*this, m_triggered, value, valid, timestamp);
}

void IntruderSensorObject::setTriggered(bool on)
{
    AlarmWiring::demoTrigger(*this, absAccessRights(), on);
}

void IntruderSensorObject::setController(IAlertController* controller)
{
    m_alert->setController(controller);
}

} // namespace Vesk::Orvel::Logic::Entities
