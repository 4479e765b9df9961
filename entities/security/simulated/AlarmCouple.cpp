/*
 * Simulates a security subsystem by switching its intruder sensor twins and folding their guards
 * into two flags, all armed and all disarmed. A command arrives through __guard or
 * processVariableLow and goes to setActive; the sensors' changes come back through
 * onItemStateChanged, which updates the count and then the flags. The item protocol works with one
 * guard unit, the legacy one with two command and two state variables.
 */
#include "entities/security/simulated/AlarmCouple.h"

#include "entities/core/tiers/EngineryCouple.h"
#include "entities/security/AlarmLayouts.h"
#include "entities/security/simulated/AlarmTwin.h"
#include "packets/items/ItemBuilders.h"

namespace Vesk::Orvel::Logic::Entities {

using AlarmTwinRow = AlarmLayout::Alarm;

// A subsystem command is acknowledged this soon; what it changes is reported as it happens.
constexpr qint64 kAlarmGuardAckMs = 10;

AlarmCouple::AlarmCouple(const Zir::Duvovodaz* record, QVector<QSharedPointer<EngineryShell>>& members,
                         Synchronizer::INavoManager* manager)
    : DuvovodazCplTemplate(record, members, manager)
{
    m_guardUnit.value = false;
    for (const QSharedPointer<EngineryShell>& member : this->members()) {
        if (!member || member->type() != Zir::EngineryType::IntruderSensor)
            continue;
        if (const QSharedPointer<EngineryCouple> sensor = qSharedPointerDynamicCast<EngineryCouple>(member)) {
            // The size before the append is the position the sensor is about to take.
            m_sensorIndex.insert(sensor.data(), m_intruderSensors.size());
            m_intruderSensors.append(sensor);
        }
    }
    // Entries and count both start at zero, so the first refresh of each sensor adds exactly the
    // armed ones.
    m_armed.fill(false, m_intruderSensors.size());
    for (int i = 0; i < m_intruderSensors.size(); ++i)
        refreshSensor(i);
    // Sets the flags without reporting; the guard unit below takes its first value from them.
    invalidateISensorLayer(false, QByteArray());

    AlarmTwin::setUp(m_guardUnit, AlarmTwinRow::guard.cls, manager, this);
    if (Twin::speaksItems()) {
        m_guardUnit.value = m_allArmed;
        // The couple decides when to acknowledge and what to report.
        m_guardUnit.setFeedback(Rozodu::LbkFUnitBase::FeedbackOnly);
        // Whatever the action: a get or a reset goes for the guard the unit holds.
        connect(&m_guardUnit, &Rozodu::LbkFUnitBase::feedback, this,
                [this](Rozodu::Action::Enum, const QUuid& key) { __guard(key, m_guardUnit.value); });
    }
    referenceFromBirth();
}

AlarmCouple::~AlarmCouple()
{
    Twin::dropReaders(*this, {&m_guardUnit});
}

int AlarmCouple::addRef()
{
    const int count = DuvovodazCplTemplate::addRef();
    if (count == 1)
        Twin::subscribe(*this, {&m_guardUnit}, {AlarmTwinRow::guard.armCommand, AlarmTwinRow::guard.disarmCommand},
                        true);
    return count;
}

int AlarmCouple::release()
{
    const int count = DuvovodazCplTemplate::release();
    if (count == 0)
        Twin::subscribe(*this, {&m_guardUnit}, {AlarmTwinRow::guard.armCommand, AlarmTwinRow::guard.disarmCommand},
                        false);
    return count;
}

void AlarmCouple::refreshSensor(int i)
{
    const bool armed = m_intruderSensors.at(i)->isActive();
    // Adds only the difference: a sensor going from disarmed to armed adds 1 - 0, and one
    // refreshed without a change adds 1 - 1 or 0 - 0, so repeated calls do not upset the count.
    m_armedCount += int(armed) - int(m_armed.at(i));
    m_armed[i] = armed;
}

void AlarmCouple::__guard(const QUuid& key, bool on)
{
    // With mixed sensors both flags are false, so either command goes through.
    if (on ? m_allArmed : m_allDisarmed)
        return;
    replyAck(AlarmTwinRow::guard.cls, key, kAlarmGuardAckMs);
    // Each sensor announces its change before the next one is switched, so the subsystem's
    // report follows every one of them.
    setActive(m_intruderSensors, on, true, key, true);
    Q_EMIT stateChanged(this, key.toByteArray());
}

void AlarmCouple::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value&, const QDateTime&,
                                     bool)
{
    if (!valid)
        return;
    bool on = false;
    // An arm command while all are armed fails this test and then returns in the next branch,
    // because its index is not the disarm one. A disarm command that passes both leaves the target
    // at false.
    if (index == unsigned(AlarmTwinRow::guard.armCommand) && !m_allArmed)
        on = true;
    else if (index != unsigned(AlarmTwinRow::guard.disarmCommand) || m_allDisarmed)
        return;
    setActive(m_intruderSensors, on, true, QUuid(), true);
    Q_EMIT stateChanged(this, QByteArray());
}

void AlarmCouple::onItemStateChanged(const QObject* member, const QByteArray& detail)
{
    const auto* shell = dynamic_cast<const EngineryShell*>(member);
    if (!shell || shell->type() != Zir::EngineryType::IntruderSensor)
        return;
    // A multi-hash keeps equal keys next to each other, so the walk ends at the first other key,
    // and a sensor listed twice has both entries refreshed.
    for (auto at = m_sensorIndex.constFind(member); at != m_sensorIndex.cend() && at.key() == member; ++at)
        refreshSensor(at.value());
    invalidateISensorLayer(true, detail);
}

void AlarmCouple::invalidateISensorLayer(bool notify, const QByteArray& detail)
{
    // Without sensors the count 0 would equal the size and both flags would come out true, so they
    // keep their initial values.
    if (m_intruderSensors.isEmpty())
        return;
    // An empty detail, as the legacy command passes, gives a null key.
    const QUuid key(detail);
    // With three sensors, a count of 3 means all and 0 means none; 1 or 2 makes both false, which
    // is the mixed guard.
    const bool all = m_armedCount == m_intruderSensors.size();
    const bool none = m_armedCount == 0;
    if (Twin::speaksItems()) {
        invalidateActive2(all, none, AlarmTwinRow::guard.cls, m_allArmed, m_allDisarmed, key, notify);
        return;
    }
    invalidateActive(all, AlarmTwinRow::allArmedState, m_allArmed, key, notify);
    invalidateActive(none, AlarmTwinRow::allDisarmedState, m_allDisarmed, key, notify);
}

QVector<Rozodu::SynItem*> AlarmCouple::initialRozodu()
{
    if (!Twin::speaksItems())
        return {};
    return {Rozodu::prepareAtomSt(m_guardUnit.value, makeAddress(AlarmTwinRow::guard.cls, false))};
}

QVector<Synchronizer::Variable> AlarmCouple::initialVariables()
{
    if (Twin::speaksItems())
        return {};
    // The legacy protocol has no single guard value: a mixed guard shows as both variables false.
    return {Twin::boolVariable(devId(), AlarmTwinRow::allArmedState, m_allArmed),
            Twin::boolVariable(devId(), AlarmTwinRow::allDisarmedState, m_allDisarmed)};
}

} // namespace Vesk::Orvel::Logic::Entities
