/*
 * Lets the device handlers act on their client, where the counters, the rejection mark and the
 * restart live. Each call looks the client up again through client() and does nothing when there
 * is none.
 */
#include "sync/clients/ClientHandler.h"

#include "sync/SyncLog.h"
#include "sync/session/ClientBase.h"

#include <QDebug>

namespace Vesk::Orvel::Synchronizer {

ClientHandler::ClientHandler(ClientBase* client)
    : QObject(client)
{
}

ClientBase* ClientHandler::client() const
{
    // Gives null without a parent, and also once the parent's destruction has gone past
    // ~ClientBase.
    return qobject_cast<ClientBase*>(parent());
}

void ClientHandler::incConnectId()
{
    if (ClientBase* owner = client())
        ++owner->m_connectId;
}

void ClientHandler::incAttemptId()
{
    if (ClientBase* owner = client())
        ++owner->m_attemptId;
}

void ClientHandler::restartOnTimeout()
{
    if (ClientBase* owner = client())
        owner->restartOnTimeout();
}

void ClientHandler::rejectContent()
{
    if (ClientBase* owner = client())
        owner->m_contentRejected = true;
}

void ClientHandler::logLine(const QString& key) const
{
    if (ClientBase* owner = client())
        qCDebug(lcSync).noquote() << "QASS" << key << owner->getInfo(false);
}

} // namespace Vesk::Orvel::Synchronizer
