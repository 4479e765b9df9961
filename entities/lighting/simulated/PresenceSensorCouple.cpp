/*
 * Sets up the demo presence sensor on top of the common sensor twin, which gets the class and the
 * index of the on state from here. Presence and hold time are added as two further units. The
 * start state goes out once, by initialRozodu() with items or by initialVariables() in the legacy
 * protocol, and the other one returns an empty list.
 */
#include "entities/lighting/simulated/PresenceSensorCouple.h"

#include "entities/lighting/simulated/TwinSupport.h"
#include "packets/items/ItemBuilders.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using PresenceSensorRow = LightLayout::PresenceSensor;

} // namespace

PresenceSensorCouple::PresenceSensorCouple(const Zir::Enginery* record,
                                           QVector<QSharedPointer<ProviderShell>>& providers,
                                           Synchronizer::INavoManager* manager,
                                           const QSharedPointer<HistoryCouple>& history)
    : GSensorCouple(record, providers, manager, history, PresenceSensorRow::onClass, PresenceSensorRow::onState)
{
    // The values are set before finish() takes the units over, so they never go in without a start
    // value.
    m_presence.value = false;
    m_holdTime.value = 0;
    finish({{&m_presence, PresenceSensorRow::presenceClass}, {&m_holdTime, PresenceSensorRow::holdTimeClass}});
}

PresenceSensorCouple::~PresenceSensorCouple() = default;

QVector<Rozodu::SynItem*> PresenceSensorCouple::initialRozodu()
{
    if (!Twin::speaksItems())
        return {};
    // Items read the units, whereas the legacy list below takes isActive() and fixed values.
    return {Rozodu::prepareAtomSt(m_onUnit.value, makeAddress(PresenceSensorRow::onClass, false)),
            Rozodu::prepareAtomSt(m_presence.value, makeAddress(PresenceSensorRow::presenceClass, false)),
            Rozodu::prepareAtomSt(m_holdTime.value, makeAddress(PresenceSensorRow::holdTimeClass, false))};
}

QVector<Synchronizer::Variable> PresenceSensorCouple::initialVariables()
{
    if (Twin::speaksItems())
        return {};
    // The start values of presence and hold time, which the twin never simulates.
    return {Twin::boolVariable(devId(), onState(), isActive()),
            Twin::boolVariable(devId(), PresenceSensorRow::presenceState, false),
            Twin::intVariable(devId(), PresenceSensorRow::holdTimeState, 0)};
}

} // namespace Vesk::Orvel::Logic::Entities
