/*
 * Remembers the thread that constructed the session, so that calls from another one can be
 * detected, and announces whether the session is running.
 */
#include "sync/session/SessionBase.h"

#include <QAbstractSocket>
#include <QDebug>
#include <QLocalSocket>
#include <QThread>

#include "sync/SyncLog.h"

namespace Vesk::Orvel::Synchronizer {

SessionBase::SessionBase(QObject* parent)
    : QObject(parent)
    , m_ownerThread(QThread::currentThreadId())
{
}

bool SessionBase::isOwnerThread() const
{
    return QThread::currentThreadId() == m_ownerThread;
}

void SessionBase::checkThreadId() const
{
    if (!isOwnerThread())
        qCDebug(lcSync).noquote() << "wrong thread";
}

// QIODevice itself has no flush(), so the two socket kinds are tried in turn; a null pointer or
// another kind of device is left alone.
void SessionBase::flushIfAvailable(QIODevice* device)
{
    if (auto* socket = qobject_cast<QAbstractSocket*>(device))
        socket->flush();
    else if (auto* local = qobject_cast<QLocalSocket*>(device))
        local->flush();
}

void SessionBase::setRunning(bool running)
{
    m_isRunning = running;
    emit isRunningChanged(running);
}

} // namespace Vesk::Orvel::Synchronizer
