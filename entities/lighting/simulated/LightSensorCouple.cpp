/*
 * Adds a luminosity unit to the shared sensor behaviour and lists the start states of both. The
 * mode decides which list is filled: initialRozodu() when items are spoken, initialVariables()
 * otherwise, and the other one stays empty.
 */
#include "entities/lighting/simulated/LightSensorCouple.h"

#include "entities/lighting/simulated/TwinSupport.h"
#include "packets/items/ItemBuilders.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using LightSensorRow = LightLayout::LightSensor;

} // namespace

LightSensorCouple::LightSensorCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                     Synchronizer::INavoManager* manager, const QSharedPointer<HistoryCouple>& history)
    : GSensorCouple(record, providers, manager, history, LightSensorRow::onClass, LightSensorRow::onState)
{
    m_luminosity.value = 0;
    // The start value is set first, since finish() also puts this unit on the list that is
    // listened to.
    finish({{&m_luminosity, LightSensorRow::luminosityClass}});
}

LightSensorCouple::~LightSensorCouple() = default;

QVector<Rozodu::SynItem*> LightSensorCouple::initialRozodu()
{
    if (!Twin::speaksItems())
        return {};
    return {Rozodu::prepareAtomSt(m_onUnit.value, makeAddress(LightSensorRow::onClass, false)),
            Rozodu::prepareAtomSt(m_luminosity.value, makeAddress(LightSensorRow::luminosityClass, false))};
}

// The on state is read from isActive() because setActive() writes the on unit only when items are
// spoken.
QVector<Synchronizer::Variable> LightSensorCouple::initialVariables()
{
    if (Twin::speaksItems())
        return {};
    // The luminosity's start value, which the twin never simulates.
    return {Twin::boolVariable(devId(), onState(), isActive()),
            Twin::intVariable(devId(), LightSensorRow::luminosityState, 0)};
}

} // namespace Vesk::Orvel::Logic::Entities
