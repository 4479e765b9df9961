/*
 * Binds a session to a device client: attach connects the signals before the session counts as
 * running, and detach undoes both steps in reverse. Both go through the virtual attachSignals and
 * detachSignals, so a subclass adds its own connections without repeating that order.
 */
#include "sync/session/ClientSession.h"

#include "sync/session/ClientBase.h"

namespace Vesk::Orvel::Synchronizer {

ClientSession::ClientSession(QObject* parent)
    : PendingSession(parent)
{
}

void ClientSession::attach(ClientBase& client)
{
    attachSignals(client);
    setRunning(true);
}

void ClientSession::detach(ClientBase& client)
{
    setRunning(false);
    detachSignals(client);
}

void ClientSession::attachSignals(ClientBase& client)
{
    connect(&client, &ClientBase::deviceInit, this, &ClientSession::onDeviceInit);
    connect(&client, &ClientBase::deviceDone, this, &ClientSession::onDeviceDone);
}

void ClientSession::detachSignals(ClientBase& client)
{
    disconnect(&client, &ClientBase::deviceDone, this, &ClientSession::onDeviceDone);
    disconnect(&client, &ClientBase::deviceInit, this, &ClientSession::onDeviceInit);
}

} // namespace Vesk::Orvel::Synchronizer
