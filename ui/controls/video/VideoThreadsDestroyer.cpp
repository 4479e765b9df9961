/*
 * Takes over the threads of destroyed players and deletes them once they have ended, so that the
 * caller need not wait. destroyThread() asks a thread to quit and a single-shot timer looks again
 * until the list is empty. One shared instance exists between init() and release().
 */
#include "ui/controls/video/VideoThreadsDestroyer.h"

#include "ui/controls/video/FfmpegLibrary.h"
#include "ui/controls/video/RenderThead.h"

namespace Vesk::Orvel::Engine::FFmpeg {

namespace {

QSharedPointer<VideoThreadsDestroyer>& theDestroyer()
{
    static QSharedPointer<VideoThreadsDestroyer> destroyer;
    return destroyer;
}

} // namespace

VideoThreadsDestroyer::VideoThreadsDestroyer()
{
    m_check.setSingleShot(true);
    m_check.setInterval(kCheckMs);
    connect(&m_check, &QTimer::timeout, this, &VideoThreadsDestroyer::clearClosedThreads);
}

VideoThreadsDestroyer::~VideoThreadsDestroyer()
{
    // Here waiting is unavoidable: deleting a QThread that still runs aborts the program.
    for (const auto& thread : qAsConst(m_threads)) {
        thread->quit();
        thread->wait();
    }
    m_threads.clear();
}

void VideoThreadsDestroyer::destroyThread(RenderThead* thread)
{
    m_threads.append(QSharedPointer<RenderThead>(thread));
    thread->quit();
    fire();
}

void VideoThreadsDestroyer::fire()
{
    if (!m_check.isActive())
        m_check.start();
}

void VideoThreadsDestroyer::clearClosedThreads()
{
    for (auto it = m_threads.begin(); it != m_threads.end();) {
        // A thread that was never started is not running either, so it is dropped at the first
        // check.
        if ((*it)->isFinished() || !(*it)->isRunning())
            it = m_threads.erase(it);
        else
            ++it;
    }
    if (!m_threads.isEmpty())
        fire();
}

void init()
{
    // FFmpeg itself opens with the first stream (library()).
    theDestroyer().reset(new VideoThreadsDestroyer);
}

void release()
{
    // The destroyer goes first because it joins the threads, whose streams may still be calling
    // into the library.
    theDestroyer().reset();
    releaseLibrary();
}

void deleteVideoThread(RenderThead* thread)
{
    if (auto& destroyer = theDestroyer())
        destroyer->destroyThread(thread);
}

VideoThreadsDestroyer* destroyer()
{
    return theDestroyer().data();
}

} // namespace Vesk::Orvel::Engine::FFmpeg
