/*
 * Translates incoming items into changes of a unit's value and channel. A state item with data
 * goes to the family's ExecuteProcess; one without data, or with a holder of the wrong type,
 * invalidates the value and ends the pending command. An acknowledgement touches only the command
 * state, never the value.
 */
#include "packets/units/live/OVLItemReaderImpl.h"

#include "app/ErrorBoundary.h"
#include "app/channels/IStoredChannel.h"
#include "model/Sender.h"
#include "packets/PacketsLog.h"
#include "packets/items/AckItem.h"
#include "packets/items/SynItem.h"

namespace Vesk::Orvel::Rozodu {

// Stores the pointers and must not follow value yet: it is a member of the concrete unit and is
// constructed later.
OVLItemReaderImpl::OVLItemReaderImpl(IStoredValueBase* value, IStoredChannel* channel)
    : m_value(value)
    , m_channel(channel)
{
}

OVLItemReaderImpl::~OVLItemReaderImpl() = default;

void OVLItemReaderImpl::generalReset()
{
    // A key left from before a reconnect would keep the next command's acknowledgement from
    // marking the value pending, so the reset starts the command bookkeeping over as well.
    m_channel->dropPending();
    // No item causes a reset, so the local clock supplies the time.
    m_channel->resetToDefault(QDateTime::currentDateTime());
}

void OVLItemReaderImpl::ProcessSynItem(const SynItem* item)
{
    // A return inside the lambda leaves only the lambda.
    runGuarded(QStringLiteral("state item"), [&] {
        const QUuid key = item->keyValue();
        const QDateTime& timestamp = item->timestamp();
        if (const SynDataBase* data = item->get_data()) {
            const Address* address = item->get_address();
            // An item without an address gets an empty tag; single-value units ignore the tag,
            // keyed units test it against their set.
            ExecuteProcess(data, address ? address->tag() : QString(), key, timestamp, item->get_sender(),
                           item->flags());
            return;
        }
        closeWithoutData(key, timestamp);
    });
}

void OVLItemReaderImpl::ProcessAckItem(const AckItem* item)
{
    runGuarded(QStringLiteral("acknowledgement"), [&] {
        const QUuid key = item->keyValue();
        if (const AckErrorBase* error = item->get_error()) {
            const QByteArray text = error->prepare();
            m_channel->setActionPending(key, item->timestamp(), text);
            // The text is passed as an argument, so a percent sign in it is not read as a format.
            qCWarning(lcPackets, "%s", text.constData());
            return;
        }
        // An empty text reports an acknowledgement without error.
        m_channel->setActionPending(key, item->timestamp(), QByteArray());
    });
}

void OVLItemReaderImpl::refuseHolder(const QUuid& key, const QDateTime& timestamp)
{
    qCWarning(lcPackets, "holder of another type for class id %d", clsId());
    closeWithoutData(key, timestamp);
}

void OVLItemReaderImpl::closeWithoutData(const QUuid& key, const QDateTime& timestamp)
{
    m_value->invalidate();
    // The key tells the channel which command this item answers.
    m_channel->unsetActionPending(key, timestamp);
}

void OVLItemReaderImpl::takeSender(const Auth::Sender* sender, const QDateTime& timestamp)
{
    // The call is made without a sender too, so the previous one is not left standing beside a
    // newer value.
    m_channel->setSender(sender ? sender->save(timestamp) : QJsonObject());
}

void OVLItemReaderImpl::takeSender(const QString& tag, const Auth::Sender* sender, const QDateTime& timestamp)
{
    // Only this tag's entry changes; the other members keep theirs.
    if (sender)
        m_channel->insertSender(tag, sender->save(timestamp));
    else
        m_channel->removeSender(tag);
}

} // namespace Vesk::Orvel::Rozodu
