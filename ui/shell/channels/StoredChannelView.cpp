/*
 * Feeds the reports of a stored channel into the properties a QML editor binds to. Binding,
 * reset() and the channel's signal all lead to reload(), which updates validity, then the syn
 * flag, then the value. The validity and syn setters also refresh the item's enabled state, even
 * when their own flag stays the same.
 */
#include "ui/shell/channels/StoredChannelView.h"

#include "app/ErrorBoundary.h"
#include "app/channels/IStoredChannel.h"

namespace Vesk::Orvel::Engine {

StoredChannelView::StoredChannelView(QQuickItem* parent)
    : QQuickItem(parent)
{
}

StoredChannelView::~StoredChannelView() = default;

void StoredChannelView::setValid(bool valid)
{
    if (m_valid != valid) {
        m_valid = valid;
        Q_EMIT validChanged();
    }
    checkEnabled();
}

void StoredChannelView::setIsSyn(bool isSyn)
{
    if (m_isSyn != isSyn) {
        m_isSyn = isSyn;
        Q_EMIT isSynChanged();
    }
    checkEnabled();
}

void StoredChannelView::setChanged(bool changed)
{
    if (m_changed == changed)
        return;
    m_changed = changed;
    Q_EMIT changedChanged();
}

void StoredChannelView::setIgnoreChannel(bool ignore)
{
    if (m_ignoreChannel == ignore)
        return;
    m_ignoreChannel = ignore;
    Q_EMIT ignoreChannelChanged();
    checkEnabled();
}

void StoredChannelView::checkEnabled()
{
    setEnabled((m_valid && m_isSyn) || m_ignoreChannel);
}

void StoredChannelView::setValue(const QVariant& value)
{
    m_value = value;
    // Updated before valueChanged goes out, so its handlers already see the right changed flag.
    setChanged(m_value != m_current);
    // Every write is announced, an unchanged one too: free editors write their value back on it.
    Q_EMIT valueChanged();
}

void StoredChannelView::setCurrent(const QVariant& current)
{
    m_current = current;
    Q_EMIT currentChanged();
    // Overwrites the user's edit. With current 20 and value edited to 25, a final report of 22
    // leaves both at 22 and changed false.
    setValue(m_current);
}

void StoredChannelView::setValueFromJson(const QJsonObject& value)
{
    setValue(QVariant(value));
}

void StoredChannelView::setValueFromJsonArray(const QJsonArray& value)
{
    setValue(QVariant(value));
}

void StoredChannelView::setChannel(IStoredChannel* channel)
{
    // Without this, binding the same channel twice would deliver each report twice, and a replaced
    // channel would go on triggering reloads.
    if (m_channel)
        disconnect(m_channel, &QMutable::changed, this, &StoredChannelView::onChannelChanged);
    m_channel = channel;
    // Unbinding stops here, so the flags and values stay as the last channel left them until
    // something reloads the view.
    if (!m_channel)
        return;
    connect(m_channel, &QMutable::changed, this, &StoredChannelView::onChannelChanged);
    reload(true);
}

void StoredChannelView::reset()
{
    reload(true);
}

void StoredChannelView::onChannelChanged(bool syn)
{
    reload(syn);
}

void StoredChannelView::reload(bool syn)
{
    // Reading the value and the QML handlers behind the notifications run inside the boundary:
    // this is reached from the channel's signal.
    runGuarded(QStringLiteral("channel view update"), [this, syn] {
        const IStoredValueWeak* stored = m_channel ? m_channel->storedValue() : nullptr;
        if (m_ignoreChannel)
            setValid(true);
        else
            setValid(stored && stored->isValid());
        setIsSyn(syn);
        // While syn is false, current and the user's edit are left alone.
        if (m_isSyn && stored)
            setCurrent(stored->variant());
    });
}

} // namespace Vesk::Orvel::Engine
