/*
 * Holds two independent states, the triggered flag and the guard, and reports their changes in the
 * protocol in use. Guard commands arrive by two paths: legacy variables through
 * processVariableLow, and items through m_guardUnit, whose feedback signal runs __guard. Both end
 * in setActive, which stores the active flag and sends the report. The demo trigger goes to
 * AlarmTwin::demoTrigger instead and leaves the guard alone. The subscriptions last from the first
 * reference to the last release.
 */
#include "entities/security/simulated/IntruderSensorCouple.h"

#include "entities/security/simulated/AlarmTwin.h"
#include "packets/items/ItemBuilders.h"

namespace Vesk::Orvel::Logic::Entities {

using IntruderTwinRow = AlarmLayout::IntruderSensor;

// A guard command is acknowledged this soon; the guard it sets follows as the twin's own report.
constexpr qint64 kIntruderGuardAckMs = 10;

IntruderSensorCouple::IntruderSensorCouple(const Zir::Enginery* record,
                                           QVector<QSharedPointer<ProviderShell>>& providers,
                                           Synchronizer::INavoManager* manager)
    : EngineryCplTemplate(record, providers, manager)
{
    m_triggeredUnit.value = false;
    m_guardUnit.value = false;
    AlarmTwin::setUpTriggered(m_triggeredUnit, IntruderTwinRow::sensor.triggered, m_triggered, manager, this);
    AlarmTwin::setUp(m_guardUnit, IntruderTwinRow::guard.cls, manager, this);
    if (Twin::speaksItems()) {
        // Starts from the stored active flag, so that guard() and initialRozodu agree before the
        // first command.
        m_guardUnit.value = isActive();
        m_guardUnit.setFeedback(Rozodu::LbkFUnitBase::AckAndFeedback);
        m_guardUnit.setAckDelay(kIntruderGuardAckMs);
        // Whatever the action: the guard goes where the unit's value says.
        connect(&m_guardUnit, &Rozodu::LbkFUnitBase::feedback, this,
                [this](Rozodu::Action::Enum, const QUuid& key) { __guard(key); });
    }
    referenceFromBirth();
}

IntruderSensorCouple::~IntruderSensorCouple()
{
    // Done in the destructor's body, while both units are still live members.
    Twin::dropReaders(*this, {&m_triggeredUnit, &m_guardUnit});
}

// The demo trigger comes as a legacy variable whatever the protocol.
int IntruderSensorCouple::addRef()
{
    const int count = EngineryCplTemplate::addRef();
    if (count == 1) {
        Twin::subscribe(*this, {&m_triggeredUnit, &m_guardUnit},
                        {IntruderTwinRow::guard.armCommand, IntruderTwinRow::guard.disarmCommand}, true);
        listenVariable(AlarmLayout::kDemoTrigger);
    }
    return count;
}

int IntruderSensorCouple::release()
{
    // Mirrors addRef: the same units, commands and trigger must be named in both, or a
    // subscription would outlast the last reference.
    const int count = EngineryCplTemplate::release();
    if (count == 0) {
        Twin::subscribe(*this, {&m_triggeredUnit, &m_guardUnit},
                        {IntruderTwinRow::guard.armCommand, IntruderTwinRow::guard.disarmCommand}, false);
        shutdownVariable(AlarmLayout::kDemoTrigger);
    }
    return count;
}

void IntruderSensorCouple::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                                              const QDateTime&, bool)
{
    // Past this check an arm command gives setActive(true) and a disarm command setActive(false),
    // as the argument compares the index with armCommand alone.
    if (!valid)
        return;
    // The commands' values are not read: the live sensor sends true for both.
    if (index == unsigned(IntruderTwinRow::guard.armCommand) || index == unsigned(IntruderTwinRow::guard.disarmCommand))
        setActive(index == unsigned(IntruderTwinRow::guard.armCommand), false, QUuid());
    else if (index == unsigned(AlarmLayout::kDemoTrigger))
        AlarmTwin::demoTrigger(*this, m_triggeredUnit, m_triggered, IntruderTwinRow::sensor, value);
    else
        return;
    // Reached for the two commands and the trigger even when the state stayed as it was; any other
    // index has returned by now.
    Q_EMIT stateChanged(this, QByteArray());
}

void IntruderSensorCouple::setActive(bool on, bool, const QUuid& key)
{
    if (on == isActive())
        return;
    storeActive(on);
    if (Twin::speaksItems()) {
        // An item command has already put this value in the unit, but a switch from the subsystem
        // has not, so it is set here for both.
        m_guardUnit.value = on;
        replySyn(IntruderTwinRow::guard.cls, key, AlarmTwin::kStateMs, Rozodu::createAtom(on), false);
        return;
    }
    sendBool(IntruderTwinRow::guardState, on);
}

// Announced whether or not the guard changed, so that the subsystem looks again.
void IntruderSensorCouple::__guard(const QUuid& key)
{
    // An arming item leaves true in the unit while isActive() is still false, so setActive stores
    // true and reports it under the same key. A second arming finds true already stored and sends
    // no report, yet the signal below still goes out.
    setActive(m_guardUnit.value, true, key);
    Q_EMIT stateChanged(this, key.toByteArray());
}

QVector<Rozodu::SynItem*> IntruderSensorCouple::initialRozodu()
{
    if (!Twin::speaksItems())
        return {};
    return {Rozodu::prepareAtomSt(m_triggered, makeAddress(IntruderTwinRow::sensor.triggered, false)),
            Rozodu::prepareAtomSt(isActive(), makeAddress(IntruderTwinRow::guard.cls, false))};
}

QVector<Synchronizer::Variable> IntruderSensorCouple::initialVariables()
{
    if (Twin::speaksItems())
        return {};
    // The guard is read from the active flag because, in legacy variables, setActive leaves
    // m_guardUnit as it is.
    return {Twin::boolVariable(devId(), IntruderTwinRow::guardState, isActive()),
            Twin::boolVariable(devId(), IntruderTwinRow::sensor.triggeredState, m_triggered)};
}

} // namespace Vesk::Orvel::Logic::Entities
