#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace Vesk::Orvel::Synchronizer {

// The device under a protocol session: opens it, reconnects it after a loss and turns its
// own signals into the six signals every client has.
class ClientBase : public QObject
{
    Q_OBJECT
public:
    enum RunState : qint32 { Running = 0, Closing = 1, Stopped = 2 };

    ClientBase(QObject* parent, qint64 connectionTimeout);
    ~ClientBase() override;

    virtual QObject* source() const = 0;
    virtual QString getInfo(bool local) const = 0;
    virtual void close(bool pause) = 0;
    virtual bool bo() const = 0;

    bool hasConnectionAttempts() const;
    bool canReconnect() const { return m_connectionTimeout > 0; }
    void setConnectionTimeout(qint64 msecs);
    qint64 connectionTimeout() const { return m_connectionTimeout; }

    qint32 runState() const { return m_runState; }
    quint32 connectId() const { return m_connectId; }
    quint32 attemptId() const { return m_attemptId; }

    // Run-state moves of the session: stop drops the start-up parameters, pause keeps them,
    // resume reconnects with them. Each is a no-op in the wrong run state.
    void stop();
    void pause();
    bool resume();

    virtual bool hasValidStartup() const = 0;

Q_SIGNALS:
    void deviceInit();
    void readyRead();
    void deviceDone();
    void maxConnectionAttempts();
    void asyncLoadingCanceling();
    // The device was reached but what it holds is no project: no retry would change that.
    void contentRejected();

public Q_SLOTS:
    virtual void generalConnect() = 0;
    virtual void abortConnection() = 0;

protected:
    virtual void clearStartup() = 0;
    // Run by the handlers on an unconnected or stopped device.
    void restartOnTimeout();
    void cancelRestart() { m_restart.stop(); }
    void setRunState(qint32 state) { m_runState = state; }

private:
    friend class ClientHandler;

    qint32 m_runState = Stopped;
    quint32 m_connectId = 0;
    quint32 m_attemptId = 0;
    qint64 m_connectionTimeout = 0;
    bool m_contentRejected = false;
    QTimer m_restart;
};

} // namespace Vesk::Orvel::Synchronizer
