/*
 * Opens, decodes and closes one stream through the FFmpeg function table in m_av. play() first
 * calls stop() so that open() starts from null pointers, then starts a timer whose tick() feeds
 * one video packet to the decoder and passes what comes out to convert(). The states set along the
 * way drive the retry timer and tell the owner where the stream is. Only the picture buffer, its
 * size and the new-picture flag are shared with the render thread, under m_mutex, while the abort
 * flag may be set from another thread.
 */
#include "ui/controls/video/Stream.h"

#include <QMutexLocker>
#include <QTimerEvent>

#include <cmath>

#include "ui/controls/video/FfmpegLibrary.h"

namespace Vesk::Orvel::Engine::FFmpeg {

namespace {

// Packets of other streams one tick may drop before it gives up until the next tick.
constexpr int kSkippedPacketsPerTick = 256;

} // namespace

const char Stream::kProtocols[] = "rtsp,rtsps,rtp,tcp,udp,tls,http,https";

Stream::Stream(const QString& url, QObject* parent)
    : QObject(parent), m_url(url), m_retry(this)
{
    // The timer is a child of the stream, so it moves along in moveToThread() and its time-out
    // runs play() on the decoding thread.
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryPauseMs);
    m_retry.setTimerType(Qt::PreciseTimer);
    connect(&m_retry, &QTimer::timeout, this, &Stream::play);
    m_av = library();
    if (m_av)
        m_packet = m_av->av_packet_alloc();
}

Stream::~Stream()
{
    // FFmpeg's objects go while m_av is still usable; the packet is freed here because it lives as
    // long as the stream and is reused by each open.
    stop(true);
    if (m_av)
        m_av->av_packet_free(&m_packet);
}

int Stream::frameIntervalMs(int num, int den)
{
    // 25/1 gives 40 ms, 30000/1001 gives 33.37 and so 33, and 1/2 gives 2000, which is cut to
    // 1000. The division is done in double, so a large den cannot overflow.
    if (num <= 0 || den <= 0)
        return 40;
    const double ms = std::round(1000.0 * den / num);
    return int(qBound(1.0, ms, 1000.0));
}

int Stream::scalerSourceFormat(int pixelFormat)
{
    switch (pixelFormat) {
    case AV_PIX_FMT_YUVJ420P: return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P: return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P: return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P: return AV_PIX_FMT_YUV440P;
    default: return pixelFormat;
    }
}

bool Stream::isFullRangeFormat(int pixelFormat)
{
    // A format is full range exactly when the mapping above changes it: YUVJ420P becomes YUV420P
    // and gives true, YUV420P stays itself and gives false.
    return scalerSourceFormat(pixelFormat) != pixelFormat;
}

QSize Stream::frameSize() const
{
    QMutexLocker lock(&m_mutex);
    return m_size;
}

void Stream::setState(StreamState::Enum state)
{
    // Setting the same state again emits nothing and does not restart a retry that is already
    // counting down.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
    if (state == StreamState::PlayError)
        m_retry.start();
}

void Stream::setUrl(const QString& url)
{
    // In any state but Running the address is only stored; a retry pending after PlayError picks
    // it up, since play() reads m_url afresh.
    m_url = url;
    if (m_state == StreamState::Running)
        play();
}

bool Stream::takeNewPicture()
{
    // The caller must hold m_mutex: the flag is a plain bool that convert() sets on the decoding
    // thread. Reading clears it, so each picture is reported once.
    const bool fresh = m_newPicture;
    m_newPicture = false;
    return fresh;
}

// FFmpeg polls this during blocking calls with the Stream as opaque; a non-zero result makes the
// call give up.
int Stream::interrupted(void* opaque)
{
    return static_cast<Stream*>(opaque)->m_abort.load();
}

void Stream::play()
{
    stop(false);
    if (m_url.isEmpty())
        return;
    setState(StreamState::Opening);
    if (!open()) {
        // open() may fail halfway and leave some objects made; stop() frees them. It also sets
        // Stopped, so InitError has to come after it.
        stop(false);
        setState(StreamState::InitError);
        return;
    }
    m_timerId = startTimer(m_intervalMs, Qt::CoarseTimer);
    setState(StreamState::Running);
}

bool Stream::open()
{
    if (!m_av || !m_packet)
        return false;   // what is missing was logged when FFmpeg was opened
    // The context is made by hand so that the interrupt callback is in place before
    // avformat_open_input(), which can already block while connecting.
    m_format = m_av->avformat_alloc_context();
    m_format->interrupt_callback.callback = &Stream::interrupted;
    m_format->interrupt_callback.opaque = this;
    AVDictionary* options = nullptr;
    m_av->av_dict_set(&options, "rtsp_transport", "tcp", 0);
    m_av->av_dict_set(&options, "protocol_whitelist", kProtocols, 0);
    m_av->av_dict_set_int(&options, "timeout", kSocketTimeoutUs, 0);
    const int opened = m_av->avformat_open_input(&m_format, m_url.toUtf8().constData(), nullptr, &options);
    m_av->av_dict_free(&options);
    if (opened < 0)
        return false;   // the context is freed and forgotten
    m_format->max_analyze_duration = kAnalyseDurationUs;
    if (m_av->avformat_find_stream_info(m_format, nullptr) < 0)
        return false;

    // The first video stream wins; with none, m_videoIndex keeps the -1 that stop() left.
    for (unsigned i = 0; i < m_format->nb_streams; ++i) {
        if (m_format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            m_videoIndex = int(i);
            break;
        }
    }
    if (m_videoIndex < 0)
        return false;
    AVStream* video = m_format->streams[m_videoIndex];
    const AVCodec* codec = m_av->avcodec_find_decoder(video->codecpar->codec_id);
    if (!codec)
        return false;
    m_decoder = m_av->avcodec_alloc_context3(codec);
    if (!m_decoder || m_av->avcodec_parameters_to_context(m_decoder, video->codecpar) < 0
        || m_av->avcodec_open2(m_decoder, codec, nullptr) < 0)
        return false;

    const int width = m_decoder->width;
    const int height = m_decoder->height;
    if (width <= 0 || height <= 0)
        return false;   // before the item ever sees the size
    const int source = m_decoder->pix_fmt;
    m_sourceFormat = source;
    // Source and target have the same size, so only the pixel format is converted.
    m_scaler = m_av->sws_getContext(width, height, AVPixelFormat(scalerSourceFormat(source)), width, height,
                              AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr);
    if (!m_scaler)
        return false;
    if (isFullRangeFormat(source)) {
        // The plain format's name stops the scaler's warning; the range it dropped is told here.
        const int* coefficients = m_av->sws_getCoefficients(SWS_CS_ITU601);
        // Both range arguments are 1, for full range in and out; brightness 0 and 1 << 16, which
        // is 1.0 in 16.16 fixed point, leave contrast and saturation unchanged.
        m_av->sws_setColorspaceDetails(m_scaler, coefficients, 1, coefficients, 1, 0, 1 << 16, 1 << 16);
    }

    m_frame = m_av->av_frame_alloc();
    m_rgbaFrame = m_av->av_frame_alloc();
    const QSize size(width, height);
    {
        // Size, buffer and flag change together: the render thread copies the buffer by its
        // own size under the same lock.
        QMutexLocker lock(&m_mutex);
        // Alignment 1 means rows without padding: 640 x 480 takes 1228800 bytes, the exact count
        // TextureNode::upload() insists on.
        m_rgba = QByteArray(m_av->av_image_get_buffer_size(AV_PIX_FMT_RGBA, width, height, 1), 0);
        m_size = size;
        m_newPicture = false;
    }
    // The frame only points into m_rgba and does not own the pixels, so m_rgba must not be resized
    // while this frame is in use.
    m_av->av_image_fill_arrays(m_rgbaFrame->data, m_rgbaFrame->linesize, reinterpret_cast<uint8_t*>(m_rgba.data()),
                         AV_PIX_FMT_RGBA, width, height, 1);
    m_rgbaFrame->width = width;
    m_rgbaFrame->height = height;
    emit frameSizeChanged(size);

    const AVRational rate = m_av->av_guess_frame_rate(m_format, video, nullptr);
    m_intervalMs = frameIntervalMs(rate.num, rate.den);
    return true;
}

void Stream::stop(bool bReleaseContext)
{
    Q_UNUSED(bReleaseContext)   // the demuxer context goes with the input in either case
    if (m_timerId) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
    // A stopped stream does not reopen itself: a pending retry is cancelled.
    m_retry.stop();
    // Without FFmpeg nothing of it was ever made.
    if (m_av) {
        // These calls accept null, so a half-opened or already stopped stream passes through. The
        // frame and decoder calls reset their pointers; sws_freeContext() takes its pointer by
        // value, so that one is cleared by hand. m_rgba and m_size are kept, and the last picture
        // stays readable.
        m_av->av_frame_free(&m_frame);
        m_av->av_frame_free(&m_rgbaFrame);
        m_av->sws_freeContext(m_scaler);
        m_scaler = nullptr;
        m_av->avcodec_free_context(&m_decoder);
    }
    if (m_format) {
        // Closing says goodbye to the camera (RTSP's TEARDOWN), which an abort would swallow:
        // nothing blocks here but that one write, bounded by the socket time-out.
        const bool aborted = m_abort.exchange(0) != 0;
        m_av->avformat_close_input(&m_format);
        if (aborted)
            m_abort.store(1);
    }
    m_videoIndex = -1;
    setState(StreamState::Stopped);
}

void Stream::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timerId)
        tick();
    else
        QObject::timerEvent(event);
}

void Stream::tick()
{
    if (m_state != StreamState::Running)
        return;
    // The decode timer dies before PlayError is announced, so no tick touches the faulty input
    // during the pause. The FFmpeg objects stay until the retry's play() calls stop().
    auto fail = [this] {
        if (m_timerId) {
            killTimer(m_timerId);
            m_timerId = 0;
        }
        setState(StreamState::PlayError);
    };
    // Running out of this loop is no fault: the next tick goes on reading where this one ended.
    for (int skipped = 0; skipped < kSkippedPacketsPerTick; ++skipped) {
        if (m_av->av_read_frame(m_format, m_packet) < 0) {
            fail();
            return;
        }
        if (m_packet->stream_index != m_videoIndex) {
            m_av->av_packet_unref(m_packet);
            continue;
        }
        // The decoder keeps its own reference to what it accepts, so the packet is released at
        // once on success and failure alike. EAGAIN only says that pictures must be taken out
        // first, which the loop below does.
        const int sent = m_av->avcodec_send_packet(m_decoder, m_packet);
        m_av->av_packet_unref(m_packet);
        if (sent < 0 && sent != AVERROR(EAGAIN)) {
            fail();
            return;
        }
        int received;
        // One packet may yield no picture or several, so the decoder is drained until it asks for
        // more input with EAGAIN.
        while ((received = m_av->avcodec_receive_frame(m_decoder, m_frame)) == 0) {
            // The scaler and the RGBA buffer were made for the opened size and format; converting
            // anything else could read or write past the planes.
            const bool fits = m_frame->width == m_rgbaFrame->width && m_frame->height == m_rgbaFrame->height
                && m_frame->format == m_sourceFormat;
            if (!fits) {
                // A picture of another size than the one opened: opened again by the retry.
                m_av->av_frame_unref(m_frame);
                fail();
                return;
            }
            convert();
            m_av->av_frame_unref(m_frame);
        }
        if (received != AVERROR(EAGAIN) && received != AVERROR_EOF)
            fail();
        return;
    }
}

void Stream::convert()
{
    {
        // The lock covers the whole conversion, so the render thread cannot copy a half-written
        // picture. A picture not yet taken is overwritten, and the renderer gets the newest.
        QMutexLocker lock(&m_mutex);
        m_av->sws_scale(m_scaler, m_frame->data, m_frame->linesize, 0, m_rgbaFrame->height, m_rgbaFrame->data,
                  m_rgbaFrame->linesize);
        m_newPicture = true;
    }
    ++m_pictures;
}

} // namespace Vesk::Orvel::Engine::FFmpeg
