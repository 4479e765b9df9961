/*
 * Serves colour-bar video and silent audio over RTSP on a loopback port, with RTP and RTCP
 * interleaved into the control connection. RtspStandIn owns a thread on which RtspWorker accepts
 * connections, and an RtspSession parses the requests of each one it answers. DESCRIBE creates the
 * streams, PLAY starts a timer, and each tick pushes coded packets through FFmpeg's RTP muxer,
 * whose output callback writes back to the socket. The caller's thread and the worker share the
 * record of what happened, guarded by the owner's mutex.
 */
#include "support/RtspStandIn.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QMetaObject>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace BelvoTest {

// Bars from left to right as 0xRRGGBB, the layout fillBars takes apart by shifting.
const QVector<quint32> RtspStandIn::kBars{0xFFFFFF, 0xFFFF00, 0x00FFFF, 0x00FF00,
                                         0xFF00FF, 0xFF0000, 0x0000FF, 0x000000};

namespace {

// Larger than the biggest RTP packet below, so a whole packet fits into the I/O buffer.
constexpr int kIoSize = 2048;
constexpr int kRtpPacket = 1400;
constexpr int kAudioRate = 8000;

// One size's pictures, coded once.
struct CodedVideo
{
    QSize size;
    // Freed by RtspWorker's destructor, not here: copies of this struct share the pointer.
    AVCodecParameters* par = nullptr;
    QVector<QByteArray> packets;
};

void fillBars(AVFrame* rgb)
{
    const int bars = RtspStandIn::kBars.size();
    for (int y = 0; y < rgb->height; ++y) {
        // Rows can be padded, so the step is linesize and not 3 * width.
        uint8_t* row = rgb->data[0] + y * rgb->linesize[0];
        for (int x = 0; x < rgb->width; ++x) {
            // At width 640 each bar is 80 pixels wide: x = 79 gives 632 / 640 = 0, x = 80 gives 1
            // and x = 639 gives 7.
            const quint32 c = RtspStandIn::kBars[x * bars / rgb->width];
            row[3 * x] = uint8_t(c >> 16);
            row[3 * x + 1] = uint8_t(c >> 8);
            row[3 * x + 2] = uint8_t(c);
        }
    }
}

// Converts one picture and encodes it `count` times, so that sessions can replay the packets
// without an encoder of their own. The caller owns the returned parameters.
CodedVideo encodeBars(RtspStandIn::Codec codec, QSize size, int fps, int count)
{
    CodedVideo out;
    out.size = size;
    const bool jpeg = codec == RtspStandIn::Codec::Mjpeg;
    const AVCodec* encoder = avcodec_find_encoder(jpeg ? AV_CODEC_ID_MJPEG : AV_CODEC_ID_MPEG4);
    AVCodecContext* c = avcodec_alloc_context3(encoder);
    c->width = size.width();
    c->height = size.height();
    c->pix_fmt = jpeg ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
    c->time_base = AVRational{1, fps};
    c->framerate = AVRational{fps, 1};
    // One group spans the whole run, so packet 0 is a key frame and a replay can wrap round to it.
    c->gop_size = count;
    // Without B-frames the packets come out in display order, so a packet's index can serve for
    // its time.
    c->max_b_frames = 0;
    // QSCALE makes the encoder follow the quality set on each frame. GLOBAL_HEADER puts the
    // codec's headers into the extradata, from where they reach the stream description.
    c->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_GLOBAL_HEADER;
    if (jpeg) {
        av_opt_set(c->priv_data, "huffman", "default", 0);   // RTP/JPEG carries the standard tables only
        // Both quantisation tables even where they are equal: a receiver expects two, and with one
        // it logs two complaints per packet, which buries a failing test's own lines.
        av_opt_set_int(c->priv_data, "force_duplicated_matrix", 1, 0);
    }
    if (avcodec_open2(c, encoder, nullptr) < 0)
        qFatal("the stand-in's encoder does not open");

    AVFrame* rgb = av_frame_alloc();
    rgb->format = AV_PIX_FMT_RGB24;
    rgb->width = c->width;
    rgb->height = c->height;
    av_frame_get_buffer(rgb, 0);
    fillBars(rgb);
    AVFrame* yuv = av_frame_alloc();
    yuv->format = c->pix_fmt;
    yuv->width = c->width;
    yuv->height = c->height;
    av_frame_get_buffer(yuv, 0);
    SwsContext* sws = sws_getContext(c->width, c->height, AV_PIX_FMT_RGB24, c->width, c->height,
                                     jpeg ? AV_PIX_FMT_YUV420P : c->pix_fmt, SWS_BICUBIC, nullptr, nullptr,
                                     nullptr);
    if (jpeg) {
        // Full-range output, as the J format says.
        const int* coefs = sws_getCoefficients(SWS_CS_ITU601);
        // The two ones mark source and destination as full range. Brightness 0 and 1 << 16, which
        // is 1.0 in 16.16 fixed point, leave the picture unchanged.
        sws_setColorspaceDetails(sws, coefs, 1, coefs, 1, 0, 1 << 16, 1 << 16);
    }
    sws_scale(sws, rgb->data, rgb->linesize, 0, c->height, yuv->data, yuv->linesize);
    sws_freeContext(sws);

    AVPacket* pkt = av_packet_alloc();
    // Stops when the encoder wants another frame or, after the flush, has no more packets. The
    // bytes are copied because the unref gives the packet's buffer back.
    auto drain = [&] {
        while (avcodec_receive_packet(c, pkt) == 0) {
            out.packets.append(QByteArray(reinterpret_cast<const char*>(pkt->data), pkt->size));
            av_packet_unref(pkt);
        }
    };
    for (int i = 0; i < count; ++i) {
        yuv->pts = i;
        yuv->quality = FF_QP2LAMBDA * 2;
        avcodec_send_frame(c, yuv);
        drain();
    }
    // A null frame flushes the encoder, so packets it still holds come out.
    avcodec_send_frame(c, nullptr);
    drain();
    out.par = avcodec_parameters_alloc();
    avcodec_parameters_from_context(out.par, c);
    av_packet_free(&pkt);
    av_frame_free(&yuv);
    av_frame_free(&rgb);
    avcodec_free_context(&c);
    return out;
}

// Mono at one byte per sample, so byte counts and sample counts are the same in sendFrame. The
// caller frees the result.
AVCodecParameters* mulawParameters()
{
    AVCodecParameters* par = avcodec_parameters_alloc();
    par->codec_type = AVMEDIA_TYPE_AUDIO;
    par->codec_id = AV_CODEC_ID_PCM_MULAW;
    par->sample_rate = kAudioRate;
    par->format = AV_SAMPLE_FMT_S16;
    av_channel_layout_default(&par->ch_layout, 1);
    return par;
}

class RtspSession;

// One RTP stream of a connection: FFmpeg's "rtp" muxer writing through a custom I/O whose each
// flush is one RTP or RTCP packet.
struct RtpOut
{
    // Null mutes the stream: writePacket then drops the bytes.
    RtspSession* session = nullptr;
    int channel = 0;
    AVFormatContext* fc = nullptr;
    // The unit of `next`: one frame for video, one sample for audio.
    AVRational source{1, 25};
    qint64 next = 0;

    ~RtpOut()
    {
        if (!fc)
            return;
        // The muxer's packet buffer goes with its trailer, which sends nothing more.
        session = nullptr;
        av_write_trailer(fc);
        if (fc->pb) {
            // avio_context_free leaves the buffer alone, so it is freed first, and through the
            // context, since FFmpeg may have replaced the one it was given.
            av_freep(&fc->pb->buffer);
            avio_context_free(&fc->pb);
        }
        avformat_free_context(fc);
    }
};

} // namespace

// Built on the caller's thread, where it encodes all pictures, and then moved. The server and the
// sessions are created later on the worker thread as its children, so shutdown() has to delete
// them there.
class RtspWorker : public QObject
{
public:
    RtspWorker(RtspStandIn* owner, const RtspStandIn::Options& options);
    ~RtspWorker() override;

    quint16 listen();
    void shutdown();

    RtspStandIn* owner;
    RtspStandIn::Options options;
    QVector<CodedVideo> coded;
    AVCodecParameters* audio = nullptr;
    QTcpServer* server = nullptr;
    // Also the index of the next connection, which chooses its picture size.
    int accepted = 0;

    // Runs `f` on the shared record under the owner's mutex; the public getters wait meanwhile, so
    // it should stay short.
    template<class F>
    void record(F f)
    {
        QMutexLocker lock(&owner->m_mutex);
        f(owner->m_record);
    }
};

namespace {

// Lives as long as its connection: it deletes itself when the socket disconnects, or is deleted by
// the worker's shutdown. All of it runs on the worker thread, so its members need no lock.
class RtspSession : public QObject
{
public:
    RtspSession(RtspWorker* worker, QTcpSocket* socket, const CodedVideo* video)
        : QObject(worker), m_worker(worker), m_socket(socket), m_video(video)
    {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, &RtspSession::readRequests);
        connect(socket, &QTcpSocket::disconnected, this, [this] {
            m_worker->record([](auto& r) { ++r.closed; });
            m_timer.stop();
            // Deferred, because the socket that is emitting this signal belongs to the session.
            deleteLater();
        });
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &RtspSession::sendFrame);
    }

    ~RtspSession() override
    {
        // The socket's last signals must not reach a half-destroyed session.
        m_socket->disconnect(this);
        // The streams can go after the socket because RtpOut clears its session before it writes
        // the trailer.
        delete m_socket;
        qDeleteAll(m_outs);
    }

    // Wraps one packet in RTSP's interleaved framing: "$", the channel and a 16-bit big-endian
    // length. RTP goes out on the stream's own channel and RTCP on the next one.
    void write(int channel, const uint8_t* data, int size)
    {
        QByteArray frame(4, 0);
        frame[0] = '$';
        // RTCP's packet types 200..204 sit where RTP keeps its marker and payload type.
        frame[1] = char(channel + (size > 1 && data[1] >= 200 && data[1] <= 204 ? 1 : 0));
        // A size of 1400 is 0x0578 and is sent as 05 78.
        frame[2] = char(size >> 8);
        frame[3] = char(size);
        frame.append(reinterpret_cast<const char*>(data), size);
        m_socket->write(frame);
    }

private:
    // Reports the full size even when muted, so that the muxer sees no write error.
    static int writePacket(void* opaque, uint8_t* buf, int size)
    {
        auto* out = static_cast<RtpOut*>(opaque);
        if (out->session)
            out->session->write(out->channel, buf, size);
        return size;
    }

    RtpOut* makeOut(const AVCodecParameters* par, int channel, AVRational source)
    {
        auto* out = new RtpOut;
        out->session = this;
        out->channel = channel;
        out->source = source;
        avformat_alloc_output_context2(&out->fc, av_guess_format("rtp", nullptr, nullptr), nullptr, nullptr);
        // Duplicated with av_strdup because avformat_free_context frees it. It has no port, and
        // av_sdp_create then writes a control line for each stream, which the client needs for
        // SETUP.
        out->fc->url = av_strdup("rtp://0.0.0.0");
        AVStream* st = avformat_new_stream(out->fc, nullptr);
        avcodec_parameters_copy(st->codecpar, par);
        st->time_base = source;
        auto* buffer = static_cast<uint8_t*>(av_malloc(kIoSize));
        // `out` comes back as writePacket's opaque pointer, so it must stay at this address while
        // the muxer lives.
        out->fc->pb = avio_alloc_context(buffer, kIoSize, 1, out, nullptr, &RtspSession::writePacket, nullptr);
        out->fc->pb->max_packet_size = kRtpPacket;
        // The muxer sets its own time base on the stream here, which is why send() rescales from
        // out->source.
        if (avformat_write_header(out->fc, nullptr) < 0)
            qFatal("the stand-in's RTP muxer does not start");
        return out;
    }

    void makeOuts()
    {
        // A repeated DESCRIBE keeps the streams of the first, with their muxers and their
        // positions.
        if (!m_outs.isEmpty())
            return;
        const auto fault = m_worker->options.fault;
        const int fps = m_worker->options.fps;
        if (fault != RtspStandIn::Fault::AudioOnly)
            m_outs.append(makeOut(m_video->par, 0, AVRational{1, fps}));
        // Each stream takes two channels, RTP and RTCP: audio alone is on 0, audio after video on
        // 2.
        if (fault == RtspStandIn::Fault::AudioOnly || fault == RtspStandIn::Fault::AddedAudio)
            m_outs.append(makeOut(m_worker->audio, 2 * m_outs.size(), AVRational{1, kAudioRate}));
        if (fault == RtspStandIn::Fault::SilentVideo)
            m_outs.append(makeOut(m_video->par, 2, AVRational{1, fps}));
    }

    QByteArray sdp()
    {
        makeOuts();
        QVector<AVFormatContext*> contexts;
        for (RtpOut* out : qAsConst(m_outs))
            contexts.append(out->fc);
        // The description is written as a C string into this zeroed buffer and then cut at its
        // terminator.
        QByteArray text(4096, 0);
        av_sdp_create(contexts.data(), contexts.size(), text.data(), text.size());
        text.truncate(int(qstrlen(text.constData())));
        return text;
    }

    void readRequests()
    {
        // TCP may split a request or join several, so bytes collect here and the loop takes off
        // complete messages until one is unfinished.
        m_in += m_socket->readAll();
        for (;;) {
            if (m_in.startsWith('$')) {
                // The client's RTCP receiver reports.
                if (m_in.size() < 4)
                    return;
                // The bytes 24 01 00 20 announce 32 more, so 36 are dropped in all.
                const int length = (uchar(m_in[2]) << 8) | uchar(m_in[3]);
                if (m_in.size() < 4 + length)
                    return;
                m_in.remove(0, 4 + length);
                continue;
            }
            const int end = m_in.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = m_in.left(end);
            int body = 0;
            // Lines end in "\r\n"; the "\r" left by this split is trimmed off below. Names are
            // lower-cased, so lookups must use lower case.
            const QList<QByteArray> lines = head.split('\n');
            QMap<QByteArray, QByteArray> headers;
            for (int i = 1; i < lines.size(); ++i) {
                const int colon = lines[i].indexOf(':');
                if (colon > 0)
                    headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
            // A missing header converts to 0. A body is waited for and then dropped unread.
            body = headers.value("content-length").toInt();
            if (m_in.size() < end + 4 + body)
                return;
            m_in.remove(0, end + 4 + body);
            answer(lines.value(0).trimmed(), headers);
        }
    }

    // `extra` holds whole header lines, each ending in "\r\n", since the blank line follows it
    // directly.
    void reply(const QByteArray& status, const QByteArray& cseq, const QByteArray& extra = {},
               const QByteArray& body = {})
    {
        QByteArray text = "RTSP/1.0 " + status + "\r\nCSeq: " + cseq + "\r\n" + extra;
        if (!body.isEmpty())
            text += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        text += "\r\n" + body;
        m_socket->write(text);
    }

    void answer(const QByteArray& requestLine, const QMap<QByteArray, QByteArray>& headers)
    {
        const QList<QByteArray> words = requestLine.split(' ');
        const QByteArray method = words.value(0);
        const QByteArray url = words.value(1);
        const QByteArray cseq = headers.value("cseq");
        const auto fault = m_worker->options.fault;
        // Recorded before any reply is written, so a test whose client has the answer already
        // finds the request here.
        m_worker->record([&](auto& r) {
            r.methods.append(QString::fromLatin1(method));
            if (headers.contains("authorization"))
                r.authorizations.append(QString::fromLatin1(headers.value("authorization")));
            if (method == "SETUP")
                r.transports.append(QString::fromLatin1(headers.value("transport")));
        });
        const QByteArray session = "Session: 5A3C91E7;timeout=60\r\n";
        if (method == "OPTIONS") {
            reply("200 OK", cseq, "Public: OPTIONS, DESCRIBE, SETUP, PLAY, TEARDOWN, GET_PARAMETER\r\n");
        } else if (method == "DESCRIBE") {
            if (fault == RtspStandIn::Fault::Describe404) {
                reply("404 Not Found", cseq);
                return;
            }
            if (fault == RtspStandIn::Fault::BasicChallenge) {
                // User "u" and password "p" must arrive as "Basic dTpw", the Base64 form of "u:p".
                const QByteArray wanted =
                    "Basic " + (m_worker->options.user + ':' + m_worker->options.password).toBase64();
                if (headers.value("authorization") != wanted) {
                    reply("401 Unauthorized", cseq, "WWW-Authenticate: Basic realm=\"camera\"\r\n");
                    return;
                }
            }
            QByteArray base = url;
            // The slash makes a relative control name resolve below the URL instead of replacing
            // its last part.
            if (!base.endsWith('/'))
                base += '/';
            reply("200 OK", cseq, "Content-Type: application/sdp\r\nContent-Base: " + base + "\r\n", sdp());
        } else if (method == "SETUP") {
            // The client's transport is echoed unread, while the channels were fixed by makeOuts.
            // A client has to ask for 0-1 for the first stream and 2-3 for the second.
            reply("200 OK", cseq, session + "Transport: " + headers.value("transport") + "\r\n");
        } else if (method == "PLAY") {
            reply("200 OK", cseq, session + "Range: npt=0.000-\r\n");
            // Without an earlier DESCRIBE there are no streams, and the request is only
            // acknowledged.
            if (!m_outs.isEmpty()) {
                // Started before the first frame is sent, because sendFrame may stop the timer
                // again; the other order would restart it. The division is whole milliseconds: 25
                // fps gives 40, 30 fps gives 33.
                m_timer.start(1000 / m_worker->options.fps);
                sendFrame();
            }
        } else if (method == "TEARDOWN") {
            m_timer.stop();
            reply("200 OK", cseq, session);
        } else {
            reply("200 OK", cseq, session);
        }
    }

    // Hands one coded packet to the muxer, which may split it into several RTP packets. `pts`
    // counts in the stream's source time base.
    void send(RtpOut* out, const QByteArray& bytes, qint64 pts, bool key)
    {
        AVPacket* pkt = av_packet_alloc();
        // The packet only borrows the bytes: they must outlive av_write_frame, and av_packet_free
        // does not free them.
        pkt->data = reinterpret_cast<uint8_t*>(const_cast<char*>(bytes.constData()));
        pkt->size = bytes.size();
        pkt->pts = pkt->dts = pts;
        pkt->stream_index = 0;
        if (key)
            pkt->flags |= AV_PKT_FLAG_KEY;
        // At 25 fps with RTP's 90 kHz video clock, pts 1 becomes 3600.
        av_packet_rescale_ts(pkt, out->source, out->fc->streams[0]->time_base);
        av_write_frame(out->fc, pkt);
        av_packet_free(&pkt);
    }

    // One timer tick: a video frame or two audio packets for each stream that is not held silent,
    // then the faults that depend on the number of ticks.
    void sendFrame()
    {
        const auto& options = m_worker->options;
        const bool closing = options.fault == RtspStandIn::Fault::CloseAfterFrames;
        // A close after 0 frames sends none at all.
        if (closing && m_frames >= options.closeAfter) {
            hangUp();
            return;
        }
        for (RtpOut* out : qAsConst(m_outs)) {
            if (options.fault == RtspStandIn::Fault::SilentVideo && out != m_outs.first())
                continue;
            if (out->fc->streams[0]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
                // With 25 coded packets, frame 26 replays packet 1; the time stamp uses `next`
                // itself and so keeps rising.
                const int i = int(out->next % m_video->packets.size());
                send(out, m_video->packets[i], out->next, i == 0);
                ++out->next;
            } else {
                // Twice the video's packet rate.
                const int samples = kAudioRate / (2 * options.fps);
                // 0xFF is the mu-law code for zero.
                const QByteArray silence(samples, char(0xFF));
                for (int k = 0; k < 2; ++k) {
                    send(out, silence, out->next, true);
                    out->next += samples;
                }
            }
        }
        // Counts ticks, not packets, so it does not depend on the number of streams.
        ++m_frames;
        m_worker->record([](auto& r) { ++r.frames; });
        // Checked again here so that the connection closes right after its last frame, not one
        // interval later.
        if (closing && m_frames >= options.closeAfter)
            hangUp();
        // The connection stays open and requests are still answered; only the media stops.
        if (options.fault == RtspStandIn::Fault::SilenceAfterPlay && m_frames >= options.closeAfter)
            m_timer.stop();
    }

    void hangUp()
    {
        m_timer.stop();
        // Sends what is still buffered before closing; the disconnected handler then does the
        // cleanup.
        m_socket->disconnectFromHost();
    }

    RtspWorker* m_worker;
    QTcpSocket* m_socket;
    // Points into the worker's `coded`, which must not change after construction.
    const CodedVideo* m_video;
    QVector<RtpOut*> m_outs;
    QByteArray m_in;
    QTimer m_timer;
    int m_frames = 0;
};

} // namespace

// The pictures are coded before the thread starts, so the first connection does not wait for the
// encoder.
RtspWorker::RtspWorker(RtspStandIn* owner, const RtspStandIn::Options& options)
    : owner(owner), options(options)
{
    for (const QSize& size : options.sizes)
        coded.append(encodeBars(options.codec, size, options.fps, options.distinctFrames));
    audio = mulawParameters();
}

// Runs after shutdown() has deleted the sessions; their muxers hold copies of these parameters.
RtspWorker::~RtspWorker()
{
    for (CodedVideo& c : coded)
        avcodec_parameters_free(&c.par);
    avcodec_parameters_free(&audio);
}

// Must run on the worker thread, so that the server and its sockets belong to that thread's event
// loop.
quint16 RtspWorker::listen()
{
    server = new QTcpServer(this);
    QObject::connect(server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server->nextPendingConnection()) {
            const int n = accepted++;
            record([](auto& r) { ++r.connections; });
            // The connection is accepted and held open, but its bytes are never read; only its
            // closing is recorded.
            if (options.fault == RtspStandIn::Fault::NoAnswer) {
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                    record([](auto& r) { ++r.closed; });
                    socket->deleteLater();
                });
                continue;
            }
            // With two sizes, connections 0 and 1 get one each and later ones repeat the last. At
            // least one size is needed.
            new RtspSession(this, socket, &coded[qMin(n, coded.size() - 1)]);
        }
    });
    if (!server->listen(QHostAddress::LocalHost, 0))
        qFatal("the RTSP stand-in cannot listen");
    return server->serverPort();
}

void RtspWorker::shutdown()
{
    // A copy, because each deleted child removes itself from the worker's own list.
    const QObjectList children = this->children();
    for (QObject* child : children)
        delete child;
    server = nullptr;
}

RtspStandIn::RtspStandIn(const Options& options)
{
    m_worker = new RtspWorker(this, options);
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("rtsp-stand-in"));
    m_worker->moveToThread(m_thread);
    m_thread->start();
    // Blocks until the server listens, so the port is known when the constructor returns.
    QMetaObject::invokeMethod(m_worker, [this] { m_port = m_worker->listen(); }, Qt::BlockingQueuedConnection);
}

RtspStandIn::~RtspStandIn()
{
    // Sockets and timers have to be deleted on their own thread while its event loop still runs.
    // The worker itself can go from here once the thread has ended.
    QMetaObject::invokeMethod(m_worker, [this] { m_worker->shutdown(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_worker;
    delete m_thread;
}

QString RtspStandIn::url(const QString& userInfo) const
{
    const QString user = userInfo.isEmpty() ? QString() : userInfo + QLatin1Char('@');
    return QStringLiteral("rtsp://") + user + QStringLiteral("127.0.0.1:%1/cam").arg(m_port);
}

int RtspStandIn::connections() const
{
    QMutexLocker lock(&m_mutex);
    return m_record.connections;
}

int RtspStandIn::closedConnections() const
{
    QMutexLocker lock(&m_mutex);
    return m_record.closed;
}

// Returns a copy taken under the lock, with the requests of all connections in the order they were
// parsed.
QStringList RtspStandIn::methods() const
{
    QMutexLocker lock(&m_mutex);
    return m_record.methods;
}

int RtspStandIn::count(const QString& method) const
{
    QMutexLocker lock(&m_mutex);
    return m_record.methods.count(method);
}

QStringList RtspStandIn::authorizations() const
{
    QMutexLocker lock(&m_mutex);
    return m_record.authorizations;
}

QStringList RtspStandIn::transports() const
{
    QMutexLocker lock(&m_mutex);
    return m_record.transports;
}

// Sums the ticks of all connections. A frame is counted once it is handed to the socket, which may
// be before the client has it.
int RtspStandIn::framesSent() const
{
    QMutexLocker lock(&m_mutex);
    return m_record.frames;
}

} // namespace BelvoTest
