/*
 * Reads MQTT packets from a socket by blocking until the requested bytes have arrived. A caller
 * takes the fixed header first and passes its remaining length to `readBody` or `readPublish`,
 * which must consume exactly that many bytes so that the next header starts at the right place.
 * Both fetch the body in pieces through `readPart`, the one place that touches the incoming data.
 * Failures are thrown as `std::ios_base::failure`, whose text `failureText` recovers. After a
 * failure in the middle of a packet the position in the stream is lost.
 */
#include "sync/mqtt/QMqttReaderPrivate.h"

#include "app/settings/CoreOptions.h"
#include "sync/SyncLog.h"

#include <ios>
#include <optional>

#include <QDebug>
#include <QEventLoop>
#include <QSettings>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStandardPaths>

namespace {

// The mark sits on the socket itself, so another reader of the same socket sees it too.
const char* const SslEnabledProperty = "_belvo_mqtt_ssl";

[[noreturn]] void fail(const QString& text)
{
    throw std::ios_base::failure(text.toStdString());
}

QString progress(const char* format, qint64 done, qint64 wanted)
{
    return QString::fromLatin1(format).arg(done).arg(wanted);
}

// Bodies are read in pieces of this size, the buffer growing with each.
constexpr qint64 BodyStep = 1 << 20;

// While a payload over one piece is read, the socket takes in at most this much ahead of it,
// so that the message is not held twice, once in the socket's buffer and once in its array.
constexpr qint64 ReadAhead = 256 * 1024;

class ReadAheadLimit
{
public:
    explicit ReadAheadLimit(QSslSocket* socket)
        : m_socket(socket)
        , m_size(socket->readBufferSize())
    {
        // A size of 0 means unlimited in Qt; a tighter limit that is already set stays.
        if (m_size == 0 || m_size > ReadAhead)
            m_socket->setReadBufferSize(ReadAhead);
    }
    // Runs on a thrown read error as well, so the socket gets its old limit back.
    ~ReadAheadLimit() { m_socket->setReadBufferSize(m_size); }
    ReadAheadLimit(const ReadAheadLimit&) = delete;
    ReadAheadLimit& operator=(const ReadAheadLimit&) = delete;

private:
    QSslSocket* m_socket;
    qint64 m_size;
};

} // namespace

QMqttReaderPrivate::QMqttReaderPrivate(QSslSocket* socket)
    : m_socket(socket)
    , m_maxBody(maxBodySize())
{
}

bool QMqttReaderPrivate::isSslEnabled() const
{
    return m_socket && m_socket->property(SslEnabledProperty).toBool();
}

void QMqttReaderPrivate::enableSsl(QSslSocket* socket, const QSslConfiguration& configuration)
{
    socket->setSslConfiguration(configuration);
    socket->setProperty(SslEnabledProperty, true);
}

void QMqttReaderPrivate::readRawData(char* buffer, qint64 size, int eventTime)
{
    if (size == 0)
        return;
    if (size < 0)
        fail(QStringLiteral("invalid length"));
    readPart(buffer, size, 0, size, eventTime);
}

// Fills `buffer` with exactly `size` bytes or throws. `offset` and `whole` serve only the error
// text, which reports progress within the piece that this read belongs to.
void QMqttReaderPrivate::readPart(char* buffer, qint64 size, qint64 offset, qint64 whole, int eventTime)
{
    if (size == 0)
        return;
    qint64 done = 0;
    int wait = 8;
    for (;;) {
        // Tested on every pass, because event handlers run below may have closed the socket.
        if (!m_socket->isOpen())
            fail(progress("unexpected close on while, readed %1 of %2", offset + done, whole));
        const qint64 chunk = qMin(m_socket->bytesAvailable(), size - done);
        if (chunk > 0) {
            const qint64 got = m_socket->read(buffer + done, chunk);
            if (got < 0)
                fail(progress("at end, readed %1 of %2", offset + done, whole));
            done += got;
            if (done == size)
                return;
        }
        // Lets the thread handle its other events while a long body arrives; 0 skips this step.
        if (eventTime > 0) {
            QEventLoop loop;
            loop.processEvents(QEventLoop::AllEvents, eventTime);
        }
        // The event pass may have brought in data, which is read before any further waiting.
        if (m_socket->bytesAvailable() > 0)
            continue;
        if (m_socket->waitForReadyRead(wait)) {
            wait = 8;
            continue;
        }
        // Timeouts double from 8 to 256 ms and start over when data arrives. The connection is
        // therefore examined only after up to 8 + 16 + 32 + 64 + 128 + 256 = 504 ms of silence.
        if (wait <= 255) {
            wait *= 2;
            continue;
        }
        if (m_socket->state() != QAbstractSocket::ConnectedState || m_socket->atEnd())
            fail(progress("close or at end on wait, readed %1 of %2", offset + done, whole));
    }
}

QMqttProtocol::OpCode QMqttReaderPrivate::readHeader(quint64* remaining, QMqttProtocol::QoS* qos, bool* dup,
                                                     bool* retain)
{
    quint8 first = 0;
    readRawData(reinterpret_cast<char*>(&first), 1, 0);
    quint64 length = 0;
    // Undoes the encoding of `prepareHeader`: AC 02 gives 44 + 2 * 128 = 300. Stopping after four
    // bytes keeps the result within MaxRemainingLength.
    for (int k = 0; k < 4; ++k) {
        quint8 byte = 0;
        readRawData(reinterpret_cast<char*>(&byte), 1, 0);
        length += quint64(byte & 0x7F) << (7 * k);
        if (!(byte & 0x80))
            break;
    }
    if (remaining)
        *remaining = length;
    if (qos)
        *qos = QMqttProtocol::QoS((first >> 1) & 3);
    if (dup)
        *dup = (first & 0x08) != 0;
    if (retain)
        *retain = (first & 0x01) != 0;
    // Only the type bits are kept; the cast accepts unlisted values too, so the caller must be
    // ready for them.
    return QMqttProtocol::OpCode(first & 0xF0);
}

QByteArray QMqttReaderPrivate::readBody(quint64 remaining, int eventTime)
{
    const quint64 cap = m_maxBody;
    // Refused before anything is allocated. The cap is at most MaxRemainingLength, which also
    // makes the `int` casts below lossless.
    if (remaining > cap)
        fail(QStringLiteral("remaining length %1 over the limit %2").arg(remaining).arg(cap));
    QByteArray body;
    qint64 done = 0;
    const qint64 size = qint64(remaining);
    while (done < size) {
        const qint64 chunk = qMin(BodyStep, size - done);
        // Grows only as data arrives, so a large announced length alone does not claim the memory.
        body.resize(int(done + chunk));
        readRawData(body.data() + done, chunk, eventTime);
        done += chunk;
    }
    return body;
}

// Reads topic and id apart from the payload, so the payload lands directly in its own array and
// needs no copy out of a whole body. `id` must be non-null exactly when the message carries a
// packet id.
QByteArray QMqttReaderPrivate::readPublish(quint64 remaining, QString& topic, quint16* id, int eventTime)
{
    if (remaining > m_maxBody)
        fail(QStringLiteral("remaining length %1 over the limit %2").arg(remaining).arg(m_maxBody));
    if (remaining < 2)
        fail(QStringLiteral("invalid length"));
    // The body is read in readBody's pieces, so that a read that fails reports the same progress.
    const qint64 size = qint64(remaining);
    const qint64 first = qMin(BodyStep, size);
    char length[2];
    readPart(length, 2, 0, first, eventTime);
    const qint64 topicLength = (qint64(quint8(length[0])) << 8) | quint8(length[1]);
    // A topic announced longer than the body takes what there is, and the payload is empty.
    const qint64 head = qMin(size, 2 + topicLength + (id ? 2 : 0));
    // Spares an allocation for usual heads; longer ones go to `large`.
    char small[256];
    QByteArray large;
    char* prefix = small;
    if (head > qint64(sizeof small)) {
        large.resize(int(head));
        prefix = large.data();
    }
    prefix[0] = length[0];
    prefix[1] = length[1];
    readPart(prefix + 2, head - 2, 2, first, eventTime);
    // `fromRawData` does not copy, so the buffer must outlive this call. The array ends where the
    // payload would begin, so the returned payload is of no use and is ignored.
    QMqttProtocol::parsePublishPayload(QByteArray::fromRawData(prefix, int(head)), topic, id);
    QByteArray payload;
    // Optional so that small messages leave the socket alone, yet the limit lasts until the
    // function is left.
    std::optional<ReadAheadLimit> limit;
    if (size > first)
        limit.emplace(m_socket);
    // Pieces are aligned to the body, not the payload. With a size of 1500000 and a head of 7, the
    // payload grows to 1048569 bytes and then to 1499993.
    for (qint64 done = head; done < size;) {
        const qint64 pieceStart = done / BodyStep * BodyStep;
        const qint64 pieceEnd = qMin(pieceStart + BodyStep, size);
        payload.resize(int(pieceEnd - head));
        readPart(payload.data() + (done - head), pieceEnd - done, done - pieceStart, pieceEnd - pieceStart, eventTime);
        done = pieceEnd;
    }
    return payload;
}

// One granted topic is enough for true; a body without codes gives false. A level other than QoS 2
// is logged but still counts as granted.
bool QMqttReaderPrivate::checkSubAck(const QByteArray& body)
{
    quint16 id = 0;
    const QVector<QMqttProtocol::SubAckRetCode> codes = QMqttProtocol::parseSubAckPayload(body, &id);
    qCDebug(lcSync) << "SubAck message Id:" << id;
    bool granted = false;
    for (QMqttProtocol::SubAckRetCode code : codes) {
        if (code == QMqttProtocol::SubscribeFailure) {
            qCWarning(lcSync) << "QoS Failure";
            continue;
        }
        granted = true;
        if (code != QMqttProtocol::GrantedQoS2)
            qCWarning(lcSync) << "Unexpected QoS";
    }
    return granted;
}

QString QMqttReaderPrivate::failureText(const std::ios_base::failure& failure)
{
    QString text = QString::fromStdString(failure.what());
    // The standard library may append the error code's message to the text given to `fail`;
    // cutting it off leaves the original wording.
    const QString suffix = QStringLiteral(": ") + QString::fromStdString(failure.code().message());
    if (text.endsWith(suffix))
        text.chop(suffix.size());
    return text;
}

quint64 QMqttReaderPrivate::maxBodySize()
{
    if (const auto* options = Vesk::Orvel::GetCoreOptions()) {
        const qint64 limit = options->maxArchiveSize();
        // A negative setting means no limit of its own, leaving the protocol's; it is tested
        // before the cast, which would turn it into a huge number.
        return limit < 0 ? QMqttProtocol::MaxRemainingLength : qMin(quint64(limit), QMqttProtocol::MaxRemainingLength);
    }
    // Before the client settings exist (tools, tests): the same key and default, read directly.
    const QString path = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)
        + QStringLiteral("/belvo.conf");
    const QSettings settings(path, QSettings::IniFormat);
    bool ok = false;
    // The default of 536870912 exceeds MaxRemainingLength (268435455), so without a setting the
    // protocol's limit applies. A value that is no number is treated like a negative one.
    const qint64 limit = settings.value(QStringLiteral("Limits/MaxArchiveSize"), 536870912).toLongLong(&ok);
    if (!ok || limit < 0)
        return QMqttProtocol::MaxRemainingLength;
    return qMin(quint64(limit), QMqttProtocol::MaxRemainingLength);
}
