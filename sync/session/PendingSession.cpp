/*
 * Turns a session's state changes into signals: setState stores and logs the state, and its emit
 * runs onStateChanged at once, over a direct connection, to derive isActiveChanged.
 */
#include "sync/session/PendingSession.h"

#include "sync/session/NavoTrace.h"

namespace Vesk::Orvel::Synchronizer {

PendingSession::PendingSession(QObject* parent)
    : SessionBase(parent)
    , m_sessionId(QUuid::createUuid())
{
    connect(this, &PendingSession::stateChanged, this, &PendingSession::onStateChanged, Qt::DirectConnection);
}

PendingSession::~PendingSession()
{
    disconnect(this, &PendingSession::stateChanged, this, &PendingSession::onStateChanged);
}

void PendingSession::setState(State state)
{
    // Stored before the emit, so that slots reading state() or isActive() already see the new
    // value.
    m_state = state;
    printState(int(state));
    emit stateChanged(state);
}

void PendingSession::onStateChanged(State state)
{
    if (state == Idle)
        emit isActiveChanged(false);
    else if (state == Init)
        emit isActiveChanged(true);
}

} // namespace Vesk::Orvel::Synchronizer
