#include "ui/controls/video/VideoPlayer.h"

#include "ui/controls/video/RenderThead.h"
#include "ui/controls/video/Stream.h"
#include "ui/controls/video/TextureFrame.h"
#include "ui/controls/video/VideoThreadsDestroyer.h"

#include <QMetaMethod>
#include <QMutexLocker>

#include <cmath>

namespace Vesk::Orvel::Engine::FFmpeg {

VideoPlayer::VideoPlayer(QQuickItem* parent) : QQuickItem(parent), m_thread(new RenderThead)
{
    setFlag(ItemHasContents, true);
    m_thread->setObjectName(QStringLiteral("video"));
}

VideoPlayer::~VideoPlayer()
{
    if (m_stream) {
        // A blocking open or read returns on the flag; the stream then goes on its own thread.
        m_stream->abort();
        m_stream->deleteLater();
        m_stream = nullptr;
    }
    if (destroyer()) {
        deleteVideoThread(m_thread);
    } else {
        // No destroyer to hand it to: the thread must not outlive its player unowned.
        m_thread->quit();
        m_thread->wait();
        delete m_thread;
    }
    m_thread = nullptr;
}

void VideoPlayer::setUrl(const QString& url)
{
    if (m_url == url)
        return;
    m_url = url;
    emit urlChanged(url);
}

void VideoPlayer::setStreamState(StreamState::Enum state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit streamStateChanged(state);
}

void VideoPlayer::play()
{
    if (!m_stream) {
        m_stream = new Stream(m_url);
        // Joined by meta-methods, so that Qt keeps no slot object for it: Qt 5 can lose a
        // reference to one when the stream's thread emits while the player is being destroyed.
        static const QMetaMethod changed = QMetaMethod::fromSignal(&Stream::stateChanged);
        static const QMetaMethod take = staticMetaObject.method(
            staticMetaObject.indexOfMethod("setStreamState(Vesk::Orvel::Engine::FFmpeg::StreamState::Enum)"));
        connect(m_stream, changed, this, take, Qt::QueuedConnection);
        m_stream->moveToThread(m_thread);
    }
    // A call posted before the thread runs waits in its queue for the thread's loop.
    if (!m_thread->isRunning())
        m_thread->start(QThread::InheritPriority);
    QMetaObject::invokeMethod(m_stream, "play", Qt::QueuedConnection);
}

void VideoPlayer::stop()
{
    if (m_stream)
        QMetaObject::invokeMethod(m_stream, qOverload<>(&Stream::stop), Qt::QueuedConnection);
}

QRectF VideoPlayer::fitRect(const QSizeF& frame, const QSizeF& item)
{
    if (frame.isEmpty())
        return QRectF(0, 0, 1, 1);
    const double s = qMin(item.width() / frame.width(), item.height() / frame.height());
    const double w = std::round(frame.width() * s);
    const double h = std::round(frame.height() * s);
    return QRectF(int((item.width() - w) * 0.5), int((item.height() - h) * 0.5), w, h);
}

QSGNode* VideoPlayer::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<TextureNode*>(old);
    if (!node)
        node = new TextureNode;
    if (!m_stream) {
        node->markDirty(QSGNode::DirtyMaterial);
        update();
        return node;
    }
    QSize size;
    {
        QMutexLocker lock(m_stream->mutex());
        size = m_stream->lockedFrameSize();
        if (m_stream->takeNewPicture() && node->upload(m_stream->lockedPicture(), size))
            ++m_uploads;
    }
    node->frame()->setTextureSize(size);
    const QRectF place = fitRect(size, QSizeF(width(), height()));
    const QRectF now = node->rect();
    if (!qFuzzyCompare(now.x() + 1, place.x() + 1) || !qFuzzyCompare(now.y() + 1, place.y() + 1)
        || !qFuzzyCompare(now.width() + 1, place.width() + 1) || !qFuzzyCompare(now.height() + 1, place.height() + 1)) {
        node->setRect(place);
        node->markDirty(QSGNode::DirtyGeometry | QSGNode::DirtyMaterial);
    } else {
        node->markDirty(QSGNode::DirtyMaterial);
    }
    // Drawn on every frame of the window while shown: a new picture needs no signal to show.
    update();
    return node;
}

} // namespace Vesk::Orvel::Engine::FFmpeg
