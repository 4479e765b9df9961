#include "entities/lighting/simulated/LightSensorCouple.h"

#include "entities/lighting/simulated/TwinSupport.h"
#include "packets/items/ItemBuilders.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using R = Rozodu::ClassId;

// The legacy start value of the luminosity, which the twin never simulates.
constexpr int kLuminosityIndex = 3;

} // namespace

LightSensorCouple::LightSensorCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                     Synchronizer::INavoManager* manager, const QSharedPointer<HistoryCouple>& history)
    : GSensorCouple(record, providers, manager, history, R::LightSensor_On)
{
    m_luminosity.value = 0;
    finish({{&m_luminosity, R::LightSensor_CurrentLuminosity}});
}

LightSensorCouple::~LightSensorCouple() = default;

QVector<Rozodu::SynItem*> LightSensorCouple::initialRozodu()
{
    if (!Twin::speaksItems())
        return {};
    return {Rozodu::prepareAtomSt(m_onUnit.value, makeAddress(R::LightSensor_On, false)),
            Rozodu::prepareAtomSt(m_luminosity.value, makeAddress(R::LightSensor_CurrentLuminosity, false))};
}

QVector<Synchronizer::Variable> LightSensorCouple::initialVariables()
{
    if (Twin::speaksItems())
        return {};
    return {Twin::boolVariable(devId(), OnState, isActive()), Twin::intVariable(devId(), kLuminosityIndex, 0)};
}

} // namespace Vesk::Orvel::Logic::Entities
