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
    // The same, and once the job has succeeded, its follow-up after `followUpDelayMs` more on the
    // same thread, before the wait ends: both delays elapse there. A wait broken in between
    // cancels the follow-up; a follow-up that throws leaves failed() as the job left it.
    bool exec(int delayMs, int followUpDelayMs);

signals:
    void finished();

protected:
    virtual void invoke() = 0;
    // The second stage of a two-stage exec, on the job's thread.
    virtual void followUp() {}

    bool m_failed = false;
    QEventLoop* m_loop;

private:
    // False when the stage threw.
    bool runStage(void (QLoader::*stage)());
};

} // namespace Vesk::Orvel
