/*
 * Follows one stored boolean and adds or withdraws a bar message when the value, the enabled flag
 * or the user's rights change. Each handler leaves early if another condition already keeps the
 * message hidden, and otherwise lets present do the work. The raised state and its time are
 * recorded even while hidden, so the message can come back later.
 */
#include "entities/core/alerts/RozoduAlert.h"

#include "app/channels/IStoredChannel.h"
#include "app/channels/IStoredValueWeak.h"
#include "entities/core/shells/EngineryShell.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

bool toBool(const QVariant& v)
{
    if (v.userType() == QMetaType::Bool)
        return v.toBool();
    // convert changes the variant in place, hence the copy; a value that fails to convert counts
    // as false.
    QVariant copy = v;
    return copy.convert(QMetaType::Bool) && copy.toBool();
}

} // namespace

RozoduAlert::RozoduAlert(const IStoredChannel* channel, const QString& messageKey, const QString& textKey,
                         bool /*flag*/, bool enabled, IEntity* entity)
    : Alert(entity)
    , m_channel(channel)
    , m_messageKey(messageKey)
    , m_textKey(textKey)
    , m_enabled(enabled)
{
    // Returning here leaves the alert unraised for good, so later rights or enabled changes show
    // nothing.
    if (!m_channel || !m_channel->storedValue() || !m_channel->storedValue()->variant().canConvert<bool>())
        return;
    connect(m_channel, &IStoredChannel::permanent, this, &RozoduAlert::onPermanent, Qt::DirectConnection);
    if (auto* shell = qobject_cast<EngineryShell*>(entity))
        connect(shell, &EngineryShell::absAccessRightsChanged, this, &RozoduAlert::onRightsChanged,
                Qt::DirectConnection);
}

RozoduAlert::~RozoduAlert() = default;

bool RozoduAlert::hiddenByRights() const
{
    const auto* shell = qobject_cast<const EngineryShell*>(entity());
    return shell && shell->absAccessRights() == Auth::AccessRights::None;
}

void RozoduAlert::present(bool shown)
{
    if (shown)
        addKeyMessage(m_messageKey, true, m_textKey, QDateTime(), m_raiseTime);
    else
        deleteMessage(m_messageKey);
}

void RozoduAlert::onPermanent(bool /*final*/, const QDateTime& t)
{
    // The constructor connects this handler only after finding a channel with a stored value, and
    // this line relies on that.
    const IStoredValueWeak* stored = m_channel->storedValue();
    if (!stored->isValid())
        return;
    const bool value = toBool(stored->variant());
    // Repeats stop here, so a value true at 10:00 and again at 10:05 keeps 10:00 as its raise
    // time.
    if (value == m_raised)
        return;
    m_raised = value;
    m_raiseTime = value ? t : QDateTime();
    if (hiddenByRights() || !m_enabled)
        return;
    present(m_raised);
}

void RozoduAlert::onRightsChanged()
{
    if (!m_raised || !m_enabled)
        return;
    // A change between two levels that both allow viewing adds the message again under the same
    // key and raise time.
    present(!hiddenByRights());
}

void RozoduAlert::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (hiddenByRights() || !m_raised)
        return;
    present(m_enabled);
}

} // namespace Vesk::Orvel::Logic::Entities
