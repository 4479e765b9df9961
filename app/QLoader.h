#pragma once

#include <QObject>

class QEventLoop;

namespace Vesk::Orvel {

// A background job: `exec` runs `invoke()` on a thread of its own while the caller waits in
// its event loop, which stays responsive to events and to `exit()` from elsewhere.
class QLoader : public QObject
{
    Q_OBJECT
public:
    explicit QLoader(QEventLoop* loop, QObject* parent = nullptr);

    bool failed() const { return m_failed; }
    QEventLoop* loop() const { return m_loop; }

    // Starts the job after `delayMs` and waits for it; true when the wait was broken by a
    // non-zero exit code of the loop (the job may then never have run).
    bool exec(int delayMs);

signals:
    void finished();

public slots:
    void run();

protected:
    virtual void invoke() = 0;

    bool m_failed = false;
    QEventLoop* m_loop;
};

} // namespace Vesk::Orvel
