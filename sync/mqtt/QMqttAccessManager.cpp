/*
 * Creates replies, starts them through `setup` and turns each reply's own end signal into the
 * manager's `finished`, which names the reply.
 */
#include "sync/mqtt/QMqttAccessManager.h"

#include "sync/mqtt/QMqttReply.h"
#include "sync/mqtt/QMqttRequest.h"

class QMqttAccessManagerPrivate
{
};

QMqttAccessManager::QMqttAccessManager(QObject* parent)
    : QObject(parent)
    , d(new QMqttAccessManagerPrivate)
{
    // Lets requests travel through queued signal connections, which need a registered type.
    qRegisterMetaType<QMqttRequest>("QMqttRequest");
}

// Defined here, where the private class is complete, as `unique_ptr` needs for deleting it.
QMqttAccessManager::~QMqttAccessManager() = default;

QMqttReply* QMqttAccessManager::exec(const QMqttRequest& request)
{
    QMqttReply* reply = createRequest(request);
    // `createRequest` is virtual, so an override may return null.
    if (!reply)
        return nullptr;
    reply->setManager(this);
    connect(reply, &QMqttReply::finished, this, &QMqttAccessManager::_q_replyFinished);
    return reply;
}

QMqttReply* QMqttAccessManager::createRequest(const QMqttRequest& request)
{
    auto* reply = new QMqttReply(request, this);
    reply->setup();
    return reply;
}

void QMqttAccessManager::_q_replyFinished()
{
    // `sender` is null when the slot is called directly rather than by a signal.
    auto* reply = qobject_cast<QMqttReply*>(sender());
    if (!reply)
        return;
    // A reply can report its end more than once; only the first one is passed on.
    disconnect(reply, &QMqttReply::finished, this, &QMqttAccessManager::_q_replyFinished);
    emit finished(reply);
}
