#pragma once

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QTimer>

namespace Vesk::Orvel::Engine::FFmpeg {

class RenderThead;

// Collects the decoding threads of destroyed players: each is asked to quit and deleted at the
// first check after its event loop ended, so that a player's destruction never waits for a
// camera. One instance, made by FFmpeg::init; GUI thread.
class VideoThreadsDestroyer : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCheckMs = 1000;

    VideoThreadsDestroyer();
    // Quits and waits for every thread still listed.
    ~VideoThreadsDestroyer() override;

    void destroyThread(RenderThead* thread);
    void fire();
    int pending() const { return m_threads.size(); }

private slots:
    void clearClosedThreads();

private:
    QList<QSharedPointer<RenderThead>> m_threads;
    QTimer m_check;
};

// The video library's start and end, run by the engine host.
void init();
void release();
// Hands a finished player's thread to the destroyer; without one the thread is left as it is.
void deleteVideoThread(RenderThead* thread);
// The destroyer while the library is started, else null.
VideoThreadsDestroyer* destroyer();

} // namespace Vesk::Orvel::Engine::FFmpeg
