/*
 * Resets a stored value from the outside in: the pending mark, then state, flag and time stamp,
 * then the typed value through clear().
 */
#include "app/channels/IStoredValueBase.h"
#include "app/channels/IStoredValueWeak.h"

namespace Vesk::Orvel {

IStoredValueBase::~IStoredValueBase() = default;

void IStoredValueBase::reset()
{
    m_state = StoreType::IsEmpty;
    m_inconsistent = false;
    m_timestamp = QDateTime();
    clear();
}

void IStoredValueBase::setFlags(const QDateTime& t, bool valid, bool inconsistent)
{
    // Either way the value stops being empty; IsEmpty comes back through reset().
    m_state = valid ? StoreType::IsValid : StoreType::IsInvalid;
    m_inconsistent = inconsistent;
    m_timestamp = t;
}

void IStoredValueWeak::reset()
{
    m_actionPending = false;
    IStoredValueBase::reset();
}

} // namespace Vesk::Orvel
