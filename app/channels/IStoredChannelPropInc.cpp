/*
 * Adds the inconsistency flag to what a refresh compares, so a change of that flag alone also
 * makes internalUpdate() emit updated().
 */
#include "app/channels/IStoredChannelPropInc.h"

namespace Vesk::Orvel {

IStoredChannelPropInc::IStoredChannelPropInc(IStoredValueWeak* value, QObject* parent)
    : IStoredChannelProp(value, parent)
{
}

IStoredChannelPropInc::~IStoredChannelPropInc() = default;

bool IStoredChannelPropInc::refreshView()
{
    // Runs first and unconditionally, so value and state are copied whatever the flag does.
    const bool changed = IStoredChannelProp::refreshView();
    const bool inconsistent = storedValue()->isInconsistent();
    const bool flagChanged = inconsistent != m_inconsistent;
    m_inconsistent = inconsistent;
    return changed || flagChanged;
}

} // namespace Vesk::Orvel
