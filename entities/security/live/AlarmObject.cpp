#include "entities/security/live/AlarmObject.h"

#include "entities/core/registry/DeviceCommands.h"
#include "entities/core/registry/ProtocolSelectors.h"
#include "entities/security/live/AlarmWiring.h"
#include "sync/variables/Value.h"

namespace Vesk::Orvel::Logic::Entities {

using AlarmRow = AlarmLayout::Alarm;

AlarmObject::AlarmObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager)
    : DuvovodazObjTemplate(record, members, manager)
{
    m_guard.setClsId(AlarmRow::guard.cls);
    m_guard.setParent(this);
    for (const QSharedPointer<EngineryShell>& member : this->members())
        if (member && member->type() == Zir::EngineryType::IntruderSensor)
            if (auto sensor = qSharedPointerDynamicCast<EngineryObject>(member))
                m_intruderSensors.append(sensor);
    // Without intruder sensors there is nothing to wait for.
    addValidity(int(AlarmRow::guard.cls), m_intruderSensors.isEmpty());
    // Arming answers to the subsystem's own right, never to a sensor's.
    m_guard.assignSetter(
        [this](const QVariant& input) { AlarmWiring::commandGuard(*this, accessRights(), input, AlarmRow::guard); });
    DeviceCommands::watch(*this, m_guard, AlarmRow::guard.cls);
}

AlarmObject::~AlarmObject() = default;

void AlarmObject::subscribe(bool on)
{
    // Each report variable carries one half of the guard; the item reader takes the whole of it.
    AlarmWiring::subscribe(*this, {&m_guard}, {AlarmRow::allArmedState, AlarmRow::allDisarmedState}, on);
}

int AlarmObject::addRef()
{
    const int count = DuvovodazObjTemplate::addRef();
    if (count != 1)
        return count;
    subscribe(true);
    if (mqttAndUseFerroProto())
        mqttSubsribe({});
    return count;
}

// The broker topic first, then the reader or variables.
int AlarmObject::release()
{
    const int count = DuvovodazObjTemplate::release();
    if (count != 0)
        return count;
    mqttUnsubsribe({});
    subscribe(false);
    return count;
}

void AlarmObject::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                                     const QDateTime& timestamp, bool)
{
    const bool armedReport = index == unsigned(AlarmRow::allArmedState);
    if (!armedReport && index != unsigned(AlarmRow::allDisarmedState))
        return;
    // A value of another type leaves both reports and the guard as they were.
    try {
        const bool report = value.GetBool();
        // Both reports alike: neither all armed nor all disarmed, or both at once.
        const bool inconsistent = report == (armedReport ? m_allDisarmed : m_allArmed);
        (armedReport ? m_allArmed : m_allDisarmed) = report;
        m_guard.setData<bool>(QUuid(), timestamp, armedReport ? report : !report, inconsistent, false, !valid);
    } catch (const Synchronizer::Value::TypeError& fault) {
        DeviceCommands::reportWrongType(QtCriticalMsg, fault.actual);
    }
    DeviceCommands::announce(*this);
}

} // namespace Vesk::Orvel::Logic::Entities
