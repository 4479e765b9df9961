#pragma once

#include <QObject>

class QIODevice;

namespace Vesk::Orvel::Synchronizer {

// Knows the thread that owns the session and whether a device client is attached.
class SessionBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY isRunningChanged)
public:
    explicit SessionBase(QObject* parent = nullptr);

    bool isRunning() const { return m_isRunning; }
    // Logs "wrong thread" when called from a thread other than the owner's.
    void checkThreadId() const;
    bool isOwnerThread() const;
    static void flushIfAvailable(QIODevice* device);

Q_SIGNALS:
    void isRunningChanged(bool running);

protected:
    void setRunning(bool running);

private:
    Qt::HANDLE m_ownerThread;
    bool m_isRunning = false;
};

} // namespace Vesk::Orvel::Synchronizer
