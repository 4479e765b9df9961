#pragma once

#include <QByteArray>
#include <QMutex>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class QThread;

namespace BelvoTest {

class RtspWorker;

// A camera on 127.0.0.1 that speaks just enough RTSP for FFmpeg's demuxer: OPTIONS, DESCRIBE
// (an SDP from FFmpeg's own writer), SETUP of interleaved TCP, PLAY, TEARDOWN and then the RTP
// packets of FFmpeg's "rtp" muxer, each framed as "$", channel, 16-bit length. The pictures are
// colour bars (kBars, left to right) coded once at start by FFmpeg's encoders and sent in a loop.
// The server runs on a thread of its own, so a client may block on it from the test's thread.
class RtspStandIn
{
public:
    enum class Codec { Mjpeg, Mpeg4 };
    enum class Fault {
        None,
        Describe404,       // DESCRIBE answers 404
        AudioOnly,         // the SDP holds one audio stream and no video
        CloseAfterFrames,  // the connection closes after closeAfter frames
        SilenceAfterPlay,  // after closeAfter frames nothing more is sent, the connection stays
        NoAnswer,          // the connection is accepted and never answered
        BasicChallenge,    // DESCRIBE wants Basic credentials user:password
        AddedAudio,        // a PCMU stream beside the video, at twice its packet rate
        SilentVideo,       // a second video stream in the SDP that never sends a packet
    };

    struct Options
    {
        Codec codec = Codec::Mjpeg;
        // The picture size of each connection in turn; the last one holds for the rest.
        QVector<QSize> sizes{QSize(320, 240)};
        int fps = 25;
        Fault fault = Fault::None;
        int closeAfter = 10;
        QByteArray user = "user";
        QByteArray password = "secret";
        // Pictures coded at start and sent in a loop.
        int distinctFrames = 5;
    };

    // The colour bars' RGB values, left to right, each 1/8 of the picture's width.
    static const QVector<quint32> kBars;

    explicit RtspStandIn(const Options& options);
    RtspStandIn() : RtspStandIn(Options()) {}
    ~RtspStandIn();
    RtspStandIn(const RtspStandIn&) = delete;
    RtspStandIn& operator=(const RtspStandIn&) = delete;

    quint16 port() const { return m_port; }
    QString url(const QString& userInfo = QString()) const;

    // What the clients did, read from any thread.
    int connections() const;
    int closedConnections() const;
    QStringList methods() const;   // every request's method, in order, over all connections
    int count(const QString& method) const;
    QStringList authorizations() const;   // the Authorization headers seen
    QStringList transports() const;       // the Transport headers of the SETUPs
    int framesSent() const;

private:
    friend class RtspWorker;
    struct Record
    {
        int connections = 0;
        int closed = 0;
        QStringList methods;
        QStringList authorizations;
        QStringList transports;
        int frames = 0;
    };

    QThread* m_thread = nullptr;
    RtspWorker* m_worker = nullptr;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    Record m_record;
};

} // namespace BelvoTest
