/*
 * Drives the life of one device client: its run state, the pause before a reconnect and the
 * reports that end the retries. resume enters Running and connects; stop and pause pass through
 * Closing while the device closes, and stop also drops the start-up parameters. restartOnTimeout
 * arms a single-shot timer, whose shot checks the run state again before it connects.
 */
#include "sync/session/ClientBase.h"

#include <utility>

namespace Vesk::Orvel::Synchronizer {

ClientBase::ClientBase(QObject* parent, qint64 connectionTimeout)
    : QObject(parent)
    , m_connectionTimeout(connectionTimeout)
{
    m_restart.setSingleShot(true);
    // A coarse timer may fire early; the pause is a lower bound.
    m_restart.setTimerType(Qt::PreciseTimer);
    // A stop or pause between the arming and the shot must not bring the device back.
    connect(&m_restart, &QTimer::timeout, this, [this] {
        if (m_runState == Running && canReconnect())
            generalConnect();
    });
}

ClientBase::~ClientBase() = default;

bool ClientBase::hasConnectionAttempts() const
{
    return m_connectId != 0 || m_attemptId == 0;
}

void ClientBase::setConnectionTimeout(qint64 msecs)
{
    if (m_connectionTimeout != msecs)
        m_connectionTimeout = msecs;
    if (!canReconnect())
        cancelRestart();
}

void ClientBase::stop()
{
    if (m_runState != Running)
        return;
    cancelRestart();
    // Closing makes restartOnTimeout return early if the close itself reports the loss.
    m_runState = Closing;
    close(false);
    m_runState = Stopped;
    clearStartup();
}

void ClientBase::pause()
{
    if (m_runState != Running)
        return;
    cancelRestart();
    m_runState = Closing;
    close(true);
    m_runState = Stopped;
}

bool ClientBase::resume()
{
    if (m_runState != Stopped || !hasValidStartup())
        return false;
    m_runState = Running;
    generalConnect();
    return true;
}

void ClientBase::restartOnTimeout()
{
    // Cleared before the early return, so a rejection does not carry over to a later loss.
    const bool rejected = std::exchange(m_contentRejected, false);
    if (m_runState != Running || !canReconnect())
        return;
    if (rejected) {
        emit contentRejected();
        return;
    }
    if (!hasConnectionAttempts()) {
        emit maxConnectionAttempts();
        return;
    }
    // The timer takes an int here, so a larger qint64 is capped instead of wrapping.
    m_restart.start(int(qMin<qint64>(m_connectionTimeout, INT_MAX)));
}

} // namespace Vesk::Orvel::Synchronizer
