#include "app/channels/IStoredChannel.h"

#include "app/ErrorBoundary.h"
#include "app/log/AppLog.h"

#include <QTimerEvent>

namespace Vesk::Orvel {

IStoredChannel::IStoredChannel(IStoredValueWeak* value, QObject* parent)
    : QMutable(parent)
    , m_value(value)
{
}

IStoredChannel::~IStoredChannel()
{
    // The window dies with the channel: nothing fires, nothing is emitted.
    killWindow();
}

void IStoredChannel::setTimeout(int ms)
{
    m_timeout = qBound(MinTimeout, ms, MaxTimeout);
}

void IStoredChannel::setSender(const QJsonObject& sender)
{
    if (m_sender == sender)
        return;
    m_sender = sender;
    Q_EMIT senderChanged();
}

void IStoredChannel::insertSender(const QString& key, const QJsonValue& value)
{
    const auto it = m_sender.constFind(key);
    if (it != m_sender.constEnd() && it.value() == value)
        return;
    m_sender.insert(key, value);
    Q_EMIT senderChanged();
}

void IStoredChannel::removeSender(const QString& key)
{
    if (!m_sender.contains(key))
        return;
    m_sender.remove(key);
    Q_EMIT senderChanged();
}

void IStoredChannel::init()
{
}

void IStoredChannel::internalUpdate()
{
}

void IStoredChannel::killWindow()
{
    if (m_timerId != -1) {
        killTimer(m_timerId);
        m_timerId = -1;
    }
}

void IStoredChannel::startChanges(const QDateTime& t)
{
    internalUpdate();
    killWindow();
    const int id = startTimer(m_timeout);
    if (id != 0) {
        m_timerId = id;
        Q_EMIT permanent(false, t);
    } else {
        // No event loop to time the window: the value is final at once.
        Q_EMIT permanent(true, t);
        Q_EMIT changed(true);
    }
}

void IStoredChannel::stopChanges(const QDateTime& t, int index)
{
    killWindow();
    m_value->restore(index);
    internalUpdate();
    Q_EMIT permanent(true, t);
    Q_EMIT changed(true);
}

void IStoredChannel::unsetActionPending(const QUuid& key, const QDateTime& t)
{
    stopChanges(t, -1);
    if (m_pendingKeys.remove(key) && m_pendingKeys.isEmpty())
        m_value->unsetActionPending();
}

void IStoredChannel::setActionPending(const QUuid& key, const QDateTime& t, const QByteArray& error)
{
    Q_UNUSED(t);
    if (!error.isEmpty()) {
        // A refused command: the value is final as it is. The caller logs the refusal.
        Q_EMIT changed(true);
        Q_EMIT this->error(error);
        return;
    }
    if (m_pendingKeys.isEmpty())
        m_value->setActionPending();
    if (m_pendingKeys.contains(key))
        qCWarning(lcApp, "duplicate keys");
    else
        m_pendingKeys.insert(key);
    Q_EMIT changed(false);
}

void IStoredChannel::resetToDefault(const QDateTime& t)
{
    // Pending keys and an open window stay: their answers and the expiry still come.
    m_value->reset();
    internalUpdate();
    Q_EMIT permanent(true, t);
    Q_EMIT changed(true);
}

void IStoredChannel::dropPending()
{
    killWindow();
    m_pendingKeys.clear();
    m_value->unsetActionPending();
}

void IStoredChannel::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId) {
        QMutable::timerEvent(event);
        return;
    }
    // The window expired without a final value: back to the value from before it.
    runGuarded(QStringLiteral("change window expiry"), [this] { stopChanges(QDateTime::currentDateTime(), 0); });
}

} // namespace Vesk::Orvel
