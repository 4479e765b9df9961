/*
 * Turns the state and error signals of a client's service into calls on that client.
 * StartPendingState counts an attempt, RunningState counts a connection and StoppedState asks for
 * a restart, while a content error marks the client so that the next stop ends in giving up.
 */
#include "sync/clients/AbstractCServiceHandler.h"

#include "sync/session/ClientBase.h"

namespace Vesk::Orvel::Synchronizer {

AbstractCServiceHandler::AbstractCServiceHandler(ClientBase* client)
    : ClientHandler(client)
    , m_service(client ? client->source() : nullptr)
{
    if (!m_service)
        return;
    // The service is held as a plain QObject, so the connection goes by signature text: the
    // argument type must be spelled exactly as in the signal's declaration.
    connect(m_service, SIGNAL(error(QAbstractService::ServiceError)), this,
            SLOT(serviceError(QAbstractService::ServiceError)));
    connect(m_service, SIGNAL(stateChanged(QAbstractService::ServiceState)), this,
            SLOT(stateChanged(QAbstractService::ServiceState)));
}

AbstractCServiceHandler::~AbstractCServiceHandler()
{
    if (m_service)
        disconnect(m_service, nullptr, this, nullptr);
}

void AbstractCServiceHandler::serviceError(QAbstractService::ServiceError error)
{
    // Logged; the state change that follows drives the reconnection, or, for content that is
    // no project, the giving up.
    logChange(error);
    // A failed start reports its error before it enters StoppedState, so the mark is already set
    // when restartOnTimeout() runs.
    if (error == QAbstractService::ContentError)
        rejectContent();
}

void AbstractCServiceHandler::stateChanged(QAbstractService::ServiceState state)
{
    if (!client())
        return;
    logChange(state);
    switch (state) {
    case QAbstractService::StartPendingState:
        incAttemptId();
        break;
    case QAbstractService::RunningState:
        incConnectId();
        break;
    case QAbstractService::StoppedState:
        restartOnTimeout();
        break;
    case QAbstractService::StopPendingState:
        break;
    }
}

} // namespace Vesk::Orvel::Synchronizer
