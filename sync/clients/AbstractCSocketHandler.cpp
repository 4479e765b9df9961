/*
 * Drives a client's counters and reconnection from its socket's state changes alone:
 * ConnectingState counts an attempt, ConnectedState a connection, and UnconnectedState asks for a
 * restart.
 */
#include "sync/clients/AbstractCSocketHandler.h"

#include "sync/session/ClientBase.h"

namespace Vesk::Orvel::Synchronizer {

// Calls source() while the client is still being constructed, which works because Client declares
// m_device ahead of m_handler.
AbstractCSocketHandler::AbstractCSocketHandler(ClientBase* client)
    : ClientHandler(client)
    , m_device(client ? client->source() : nullptr)
{
    if (!m_device)
        return;
    connect(m_device, SIGNAL(error(QAbstractSocket::SocketError)), this,
            SLOT(socketError(QAbstractSocket::SocketError)));
    connect(m_device, SIGNAL(stateChanged(QAbstractSocket::SocketState)), this,
            SLOT(stateChanged(QAbstractSocket::SocketState)));
}

AbstractCSocketHandler::~AbstractCSocketHandler()
{
    // The socket is still alive here, since ~Client only schedules its deletion with
    // deleteLater().
    if (m_device)
        disconnect(m_device, nullptr, this, nullptr);
}

void AbstractCSocketHandler::socketError(QAbstractSocket::SocketError error)
{
    // An error that leaves the socket connected changes nothing but the log.
    logChange(error);
}

void AbstractCSocketHandler::stateChanged(QAbstractSocket::SocketState state)
{
    if (!client())
        return;
    logChange(state);
    switch (state) {
    case QAbstractSocket::ConnectingState:
        incAttemptId();
        break;
    case QAbstractSocket::ConnectedState:
        incConnectId();
        break;
    case QAbstractSocket::UnconnectedState:
        restartOnTimeout();
        break;
    default:
        break;
    }
}

} // namespace Vesk::Orvel::Synchronizer
