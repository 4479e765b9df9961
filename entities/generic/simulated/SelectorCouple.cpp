/*
 * Picks the demo selector's starting mode from the project and tells it to new sessions. Its unit
 * stays writable, so the mode may later differ from the one picked here.
 */
#include "entities/generic/simulated/SelectorCouple.h"

#include "packets/items/ItemBuilders.h"

namespace Vesk::Orvel::Logic::Entities {

SelectorCouple::SelectorCouple(const Zir::Enginery* record, const Providers& providers,
                               Synchronizer::INavoManager* manager)
    : GGenericCouple(record, providers, manager, GenericLayout::Selector::kind)
{
    m_mode = function<Rozodu::LbkFUnit<QString>>(*this, manager, GenericLayout::Selector::mode);
    // Empty slots are passed over: null, "Eco", "Day" starts in "Eco".
    for (const auto& mode : attributes()->get_modes()) {
        if (mode) {
            m_mode->value = mode->get_name();
            m_hasModes = true;
            break;
        }
    }
    finishConstruction();
}

SelectorCouple::~SelectorCouple() = default;

QVector<Rozodu::SynItem*> SelectorCouple::initialRozodu()
{
    // A set does not raise the flag, so without a listed mode a session is told nothing even after
    // one.
    if (!m_hasModes)
        return {};
    return {Rozodu::prepareAtomSt(m_mode->value, makeAddress(GenericLayout::Selector::mode, false))};
}

} // namespace Vesk::Orvel::Logic::Entities
