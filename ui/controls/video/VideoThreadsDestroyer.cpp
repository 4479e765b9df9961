#include "ui/controls/video/VideoThreadsDestroyer.h"

#include "ui/controls/ControlsLog.h"
#include "ui/controls/video/RenderThead.h"

#include <QRegularExpression>

#include <cstdarg>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

namespace Vesk::Orvel::Engine::FFmpeg {

namespace {

QSharedPointer<VideoThreadsDestroyer>& theDestroyer()
{
    static QSharedPointer<VideoThreadsDestroyer> destroyer;
    return destroyer;
}

// FFmpeg's own messages go into the log at debug level, never to stderr, with the credentials
// a camera address or an RTSP request carries masked.
void logMessage(void* context, int level, const char* format, va_list args)
{
    if (level > av_log_get_level() || !lcControls().isDebugEnabled())
        return;
    char line[1024];
    int prefix = 1;
    av_log_format_line2(context, level, format, args, line, sizeof line, &prefix);
    QString text = QString::fromUtf8(line).trimmed();
    static const QRegularExpression userInfo(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://)[^/@\\s]*@"));
    static const QRegularExpression authorization(QStringLiteral("(Authorization:)[^\\r\\n]*"),
                                                  QRegularExpression::CaseInsensitiveOption);
    text.replace(userInfo, QStringLiteral("\\1***@"));
    text.replace(authorization, QStringLiteral("\\1 ***"));
    if (!text.isEmpty())
        qCDebug(lcControls, "ffmpeg: %s", qUtf8Printable(text));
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
    avformat_network_init();
    av_log_set_callback(&logMessage);
    theDestroyer().reset(new VideoThreadsDestroyer);
}

void release()
{
    theDestroyer().reset();
    avformat_network_deinit();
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
