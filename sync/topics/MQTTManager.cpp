/*
 * Sends a manager's subscribe and unsubscribe requests over the session's stream, and passes
 * received messages to its readers. Both requests go through send, which re-queues itself when
 * called off the session's thread. Header and topic list are written back to back, as one packet.
 */
#include "sync/topics/MQTTManager.h"

#include "sync/session/LNavoStreamWrapper.h"
#include "sync/session/NavoTrace.h"
#include "sync/session/SessionBase.h"
#include "sync/session/SessionTopics.h"

#include <QMutexLocker>

namespace Vesk::Orvel::Synchronizer {

QSharedPointer<MQTTManagerObject> makeSessionTopics(LNavoStreamWrapper& wrapper, SessionBase* session)
{
    // The manager is also a child of the session, so the last shared pointer has to go before the
    // session deletes its children.
    return QSharedPointer<MQTTManager>(new MQTTManager(wrapper, session));
}

void dispatchSessionTopic(MQTTManagerObject& manager, const QString& topic, const QByteArray& payload)
{
    // The mutex is recursive, so a reader called from here may lock it again on this thread.
    QMutexLocker lock(&manager.mutex());
    manager.processItem(topic, payload);
}

MQTTManager::MQTTManager(LNavoStreamWrapper& wrapper, SessionBase* session)
    : MQTTManagerObject(session)
    , m_wrapper(wrapper)
{
}

void MQTTManager::sendSubscribePacket(const QStringList& topics)
{
    send(LNavoPacketType::SUBSCRIBE_REQ, topics);
}

void MQTTManager::sendUnsubscribePacket(const QStringList& topics)
{
    send(LNavoPacketType::UNSUBSCRIBE_REQ, topics);
}

void MQTTManager::send(quint32 type, const QStringList& topics)
{
    auto* session = qobject_cast<SessionBase*>(parent());
    if (session) {
        session->checkThreadId();
        // Written on the session's thread only; the job goes with this manager.
        if (!session->isOwnerThread()) {
            // The list is captured by copy, since the caller's may be gone when the job runs. That
            // second call finds itself on the owner thread and writes.
            QMetaObject::invokeMethod(this, [this, type, topics] { send(type, topics); }, Qt::QueuedConnection);
            return;
        }
    }
    const LNavoStreamWrapper::Header header = m_wrapper.nextHeader(LNavoPacketType::Enum(type), 0);
    m_wrapper.writeHeader(header);
    printHeader(PacketDirection::outgoing, header);
    m_wrapper.writeStringList(topics);
    if (traceOn())
        for (const QString& topic : topics)
            printData(topic.toUtf8());
}

} // namespace Vesk::Orvel::Synchronizer
