#pragma once

#include "ui/controls/video/StreamState.h"

#include <QQuickItem>
#include <QRectF>
#include <QString>

#include <atomic>

namespace Vesk::Orvel::Engine::FFmpeg {

class RenderThead;
class Stream;

// The QML item that shows one camera: its stream decodes on a thread of the item's own, the
// render thread uploads each new picture and draws it fitted into the item. The address is taken
// at the first play(); destroying the item aborts whatever the stream waits for and leaves its
// thread to the destroyer.
class VideoPlayer : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(Vesk::Orvel::Engine::FFmpeg::StreamState::Enum streamState READ streamState WRITE setStreamState
                   NOTIFY streamStateChanged)

public:
    explicit VideoPlayer(QQuickItem* parent = nullptr);
    ~VideoPlayer() override;

    QString url() const { return m_url; }
    void setUrl(const QString& url);
    StreamState::Enum streamState() const { return m_state; }
    Q_INVOKABLE void setStreamState(Vesk::Orvel::Engine::FFmpeg::StreamState::Enum state);

    // The picture's place in the item: as large as fits, its aspect kept, centred.
    static QRectF fitRect(const QSizeF& frame, const QSizeF& item);
    // Pictures uploaded into the texture so far (render thread writes, any thread reads).
    int uploads() const { return m_uploads.load(); }

public slots:
    void play();
    void stop();

signals:
    void urlChanged(const QString& url);
    void streamStateChanged(Vesk::Orvel::Engine::FFmpeg::StreamState::Enum state);

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    QString m_url;
    StreamState::Enum m_state = StreamState::Stopped;
    RenderThead* m_thread;
    Stream* m_stream = nullptr;
    std::atomic<int> m_uploads{0};
};

} // namespace Vesk::Orvel::Engine::FFmpeg
