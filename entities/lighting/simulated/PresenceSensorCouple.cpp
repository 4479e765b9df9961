#include "entities/lighting/simulated/PresenceSensorCouple.h"

#include "entities/lighting/simulated/TwinSupport.h"
#include "packets/items/ItemBuilders.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using R = Rozodu::ClassId;

// The legacy start values of presence and hold time, which the twin never simulates.
constexpr int kPresenceIndex = 3;
constexpr int kHoldTimeIndex = 4;

} // namespace

PresenceSensorCouple::PresenceSensorCouple(const Zir::Enginery* record,
                                           QVector<QSharedPointer<ProviderShell>>& providers,
                                           Synchronizer::INavoManager* manager,
                                           const QSharedPointer<HistoryCouple>& history)
    : GSensorCouple(record, providers, manager, history, R::PresenceSensor_On)
{
    m_presence.value = false;
    m_holdTime.value = 0;
    finish({{&m_presence, R::PresenceSensor_CurrentPresence}, {&m_holdTime, R::PresenceSensor_HoldTime}});
}

PresenceSensorCouple::~PresenceSensorCouple() = default;

QVector<Rozodu::SynItem*> PresenceSensorCouple::initialRozodu()
{
    if (!Twin::speaksItems())
        return {};
    return {Rozodu::prepareAtomSt(m_onUnit.value, makeAddress(R::PresenceSensor_On, false)),
            Rozodu::prepareAtomSt(m_presence.value, makeAddress(R::PresenceSensor_CurrentPresence, false)),
            Rozodu::prepareAtomSt(m_holdTime.value, makeAddress(R::PresenceSensor_HoldTime, false))};
}

QVector<Synchronizer::Variable> PresenceSensorCouple::initialVariables()
{
    if (Twin::speaksItems())
        return {};
    return {Twin::boolVariable(devId(), OnState, isActive()), Twin::boolVariable(devId(), kPresenceIndex, false),
            Twin::intVariable(devId(), kHoldTimeIndex, 0)};
}

} // namespace Vesk::Orvel::Logic::Entities
