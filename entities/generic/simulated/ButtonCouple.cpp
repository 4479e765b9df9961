/*
 * Simulates a button with one loopback unit that holds its on state.
 */
#include "entities/generic/simulated/ButtonCouple.h"

#include "packets/items/ItemBuilders.h"

namespace Vesk::Orvel::Logic::Entities {

ButtonCouple::ButtonCouple(const Zir::Enginery* record, const Providers& providers,
                           Synchronizer::INavoManager* manager)
    : GGenericCouple(record, providers, manager, GenericLayout::Button::kind)
{
    m_on = function<Rozodu::LbkFUnit<bool>>(*this, manager, GenericLayout::Button::on);
    finishConstruction();
}

ButtonCouple::~ButtonCouple() = default;

QVector<Rozodu::SynItem*> ButtonCouple::initialRozodu()
{
    // Reads the unit's value at the time of the call, so a session starting after a set is told
    // the changed state, not the initial one.
    return {Rozodu::prepareAtomSt(m_on->value, makeAddress(GenericLayout::Button::on, false))};
}

} // namespace Vesk::Orvel::Logic::Entities
