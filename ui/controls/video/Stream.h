#pragma once

#include "ui/controls/video/StreamState.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <QString>
#include <QTimer>

#include <atomic>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace Vesk::Orvel::Engine::FFmpeg {

struct Library;

// One camera stream, decoded on the thread it lives on: it opens the address over RTSP/TCP,
// decodes the first video stream at its frame rate and converts each picture into an RGBA buffer
// that the render thread copies out under the mutex. A read or decode fault retries the whole
// open after the retry pause; an open fault stays until the next play().
//
//   Stopped --play--> Opening --opened--> Running --read/decode fault--> PlayError
//      ^                  |                                                  |
//      |                  +--open fault--> (Stopped) InitError               | retry pause
//      +------------------------------stop() from any state <----------------+--> play()
class Stream : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Vesk::Orvel::Engine::FFmpeg::StreamState::Enum state READ state WRITE setState NOTIFY stateChanged)
    // Read-only: the size changes only together with the picture buffer.
    Q_PROPERTY(QSize frameSize READ frameSize NOTIFY frameSizeChanged)

public:
    static constexpr int kRetryPauseMs = 3000;
    // FFmpeg's socket time-out for a camera that stops answering.
    static constexpr qint64 kSocketTimeoutUs = 5000000;
    static constexpr qint64 kAnalyseDurationUs = 500000;
    // The only protocols a project's camera address may open.
    static const char kProtocols[];

    explicit Stream(const QString& url, QObject* parent = nullptr);
    ~Stream() override;

    StreamState::Enum state() const { return m_state; }
    void setState(StreamState::Enum state);
    QSize frameSize() const;
    QString url() const { return m_url; }

    // The decode timer's interval for a guessed rate num/den: 1000 den / num rounded, within
    // 1..1000 ms; an unknown or non-positive rate gives 40 ms.
    static int frameIntervalMs(int num, int den);
    // The scaler's source format: the full-range JPEG formats read as their plain counterparts
    // (the range is told to the scaler apart). Formats are AVPixelFormat values.
    static int scalerSourceFormat(int pixelFormat);
    static bool isFullRangeFormat(int pixelFormat);

    int intervalMs() const { return m_intervalMs; }
    // Pictures converted since the stream was made, from any thread.
    quint64 pictures() const { return m_pictures.load(); }

    // One decode tick: reads until one video packet has gone to the decoder (other streams'
    // packets are dropped on the way), converting every picture the decoder gives back.
    void tick();

    // Set from the GUI thread when the owner goes; FFmpeg's blocking calls return on it.
    void abort() { m_abort.store(1); }

    // The render thread's view of the picture. Under lock(): the size, the buffer of exactly
    // width x height x 4 bytes and the new-picture flag always agree.
    QMutex* mutex() { return &m_mutex; }
    QSize lockedFrameSize() const { return m_size; }
    const QByteArray& lockedPicture() const { return m_rgba; }
    bool takeNewPicture();

signals:
    void stateChanged(Vesk::Orvel::Engine::FFmpeg::StreamState::Enum state);
    void frameSizeChanged(const QSize& size);

public slots:
    void play();
    void stop(bool bReleaseContext);
    void stop() { stop(false); }
    void setUrl(const QString& url);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    static int interrupted(void* opaque);
    bool open();
    void convert();

    QString m_url;
    StreamState::Enum m_state = StreamState::Stopped;
    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_decoder = nullptr;
    SwsContext* m_scaler = nullptr;
    int m_videoIndex = -1;
    int m_sourceFormat = -1;
    AVFrame* m_frame = nullptr;
    AVFrame* m_rgbaFrame = nullptr;
    // Null when FFmpeg cannot be opened: the stream then never opens.
    const Library* m_av = nullptr;
    AVPacket* m_packet = nullptr;
    int m_timerId = 0;
    int m_intervalMs = 40;
    QTimer m_retry;

    mutable QMutex m_mutex;
    QSize m_size{1, 1};
    QByteArray m_rgba;
    bool m_newPicture = false;

    std::atomic<int> m_abort{0};
    std::atomic<quint64> m_pictures{0};
};

} // namespace Vesk::Orvel::Engine::FFmpeg
