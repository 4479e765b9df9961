/*
 * Runs the demo regulator on a single unit, which is not made read-only, so the level can be set.
 */
#include "entities/generic/simulated/RegulatorCouple.h"

#include "packets/items/ItemBuilders.h"

namespace Vesk::Orvel::Logic::Entities {

RegulatorCouple::RegulatorCouple(const Zir::Enginery* record, const Providers& providers,
                                 Synchronizer::INavoManager* manager)
    : GGenericCouple(record, providers, manager, GenericLayout::Regulator::kind)
{
    m_level = function<Rozodu::LbkFUnit<double>>(*this, manager, GenericLayout::Regulator::level);
    finishConstruction();
}

RegulatorCouple::~RegulatorCouple() = default;

QVector<Rozodu::SynItem*> RegulatorCouple::initialRozodu()
{
    // The level is read at the time of the call: a session that starts after the level went to 70
    // is told 70, not the starting 0.
    return {Rozodu::prepareAtomSt(m_level->value, makeAddress(GenericLayout::Regulator::level, false))};
}

} // namespace Vesk::Orvel::Logic::Entities
