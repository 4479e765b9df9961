#pragma once

#include "sync/session/SessionBase.h"

#include <QUuid>

namespace Vesk::Orvel::Synchronizer {

// The state of a session (idle, initialising, ready) and the two properties derived from it.
class PendingSession : public SessionBase
{
    Q_OBJECT
    Q_PROPERTY(bool isActive READ isActive NOTIFY isActiveChanged)
    Q_PROPERTY(bool isReady READ isReady NOTIFY isReadyChanged)
public:
    enum State : qint32 { Idle = 0, Init = 1, Ready = 2 };
    Q_ENUM(State)

    explicit PendingSession(QObject* parent = nullptr);
    ~PendingSession() override;

    State state() const { return m_state; }
    bool isActive() const { return m_state != Idle; }
    bool isReady() const { return m_state == Ready; }
    const QUuid& sessionId() const { return m_sessionId; }

Q_SIGNALS:
    void stateChanged(Vesk::Orvel::Synchronizer::PendingSession::State state);
    void isActiveChanged(bool active);
    void isReadyChanged(bool ready);

protected:
    // Stores, logs and announces the state.
    void setState(State state);

private Q_SLOTS:
    void onStateChanged(Vesk::Orvel::Synchronizer::PendingSession::State state);

private:
    QUuid m_sessionId;
    State m_state = Idle;
};

} // namespace Vesk::Orvel::Synchronizer
