/*
 * Plays a detector whose only input is the demo trigger and whose only output is its triggered
 * state. The first reference opens the subscriptions and the last release closes them. In between,
 * a trigger passes from processVariableLow to AlarmTwin::demoTrigger, which writes m_triggered and
 * m_triggeredUnit together and reports the change. The starting state comes from initialRozodu or
 * initialVariables, whichever fits the protocol; the other returns an empty list.
 */
#include "entities/security/simulated/AlarmSensorCouple.h"

#include "entities/security/simulated/AlarmTwin.h"
#include "packets/items/ItemBuilders.h"

namespace Vesk::Orvel::Logic::Entities {

AlarmSensorCouple::AlarmSensorCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                     Synchronizer::INavoManager* manager, const AlarmLayout::Sensor& row)
    : EngineryCplTemplate(record, providers, manager)
    , m_row(row)
{
    m_triggeredUnit.value = false;
    // With setActive overridden to do nothing, no later call in this class changes the flag stored
    // here.
    storeActive(true);
    AlarmTwin::setUpTriggered(m_triggeredUnit, row.triggered, m_triggered, manager, this);
}

AlarmSensorCouple::~AlarmSensorCouple()
{
    Twin::dropReaders(*this, {&m_triggeredUnit});
}

// The demo trigger comes as a legacy variable whatever the protocol.
int AlarmSensorCouple::addRef()
{
    const int count = EngineryCplTemplate::addRef();
    // Only the step from 0 to 1 subscribes: a second reference gives 2 and adds nothing, so
    // release has one subscription to undo at 0.
    if (count == 1) {
        Twin::subscribe(*this, {&m_triggeredUnit}, {}, true);
        listenVariable(AlarmLayout::kDemoTrigger);
    }
    return count;
}

int AlarmSensorCouple::release()
{
    const int count = EngineryCplTemplate::release();
    if (count == 0) {
        Twin::subscribe(*this, {&m_triggeredUnit}, {}, false);
        shutdownVariable(AlarmLayout::kDemoTrigger);
    }
    return count;
}

void AlarmSensorCouple::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                                           const QDateTime&, bool)
{
    if (!valid || index != unsigned(AlarmLayout::kDemoTrigger))
        return;
    AlarmTwin::demoTrigger(*this, m_triggeredUnit, m_triggered, m_row, value);
    // Goes out even when the trigger repeated the present state, since demoTrigger does not tell
    // whether it changed anything.
    Q_EMIT stateChanged(this, QByteArray());
}

QVector<Rozodu::SynItem*> AlarmSensorCouple::initialRozodu()
{
    if (!Twin::speaksItems())
        return {};
    return {Rozodu::prepareAtomSt(m_triggered, makeAddress(m_row.triggered, false))};
}

QVector<Synchronizer::Variable> AlarmSensorCouple::initialVariables()
{
    if (Twin::speaksItems())
        return {};
    return {Twin::boolVariable(devId(), m_row.triggeredState, m_triggered)};
}

} // namespace Vesk::Orvel::Logic::Entities
