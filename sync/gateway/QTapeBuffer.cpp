/*
 * A sequential QIODevice over a QByteArray used as a queue: writeData() grows the array at its
 * end, readData() copies from front() and moves an offset on. The private class holds that offset,
 * and size() and front() apply it, so code that touches the array directly has to account for it
 * or go through tape(). Writes also add to a byte count and post one _q_emit() call, which the
 * event loop later turns into bytesWritten and readyRead.
 */
#include "sync/gateway/QTapeBuffer.h"

#include <QtCore/private/qiodevice_p.h>

#include <QMetaMethod>

#include <climits>
#include <cstring>
#include <new>

#include "sync/SyncLog.h"

class QTapeBufferPrivate : public QIODevicePrivate
{
    Q_DECLARE_PUBLIC(QTapeBuffer)
public:
    QByteArray* buf = nullptr;
    QByteArray defaultBuf;
    bool signalsPending = false;
    qint64 writtenSinceLastEmit = 0;
    int listenerCount = 0;
    // Bytes already read from the front of the own tape. Dropping them on every read would
    // move the whole rest for each field the session reads, so they go in bulk; whatever
    // shows the tape drops them first. A tape supplied by the owner is always kept exact.
    int consumed = 0;

    QByteArray& tape()
    {
        compact();
        return *buf;
    }
    int size() const { return buf->size() - consumed; }
    const char* front() const { return buf->constData() + consumed; }

    void compact()
    {
        if (consumed == 0)
            return;
        if (consumed >= buf->size())
            buf->clear();
        else
            buf->remove(0, consumed);
        consumed = 0;
    }

    // For example, an own tape of 200000 bytes read in small steps keeps its read part until
    // 100001 bytes are consumed; then the other 99999 move to the front once. A tape read to its
    // end is cleared whatever its size.
    void consume(int n)
    {
        consumed += n;
        if (consumed >= buf->size() || buf != &defaultBuf || (consumed > 65536 && consumed > buf->size() / 2))
            compact();
    }

    qint64 peek(char* data, qint64 maxSize) override
    {
        const qint64 n = qMin<qint64>(maxSize, size());
        if (n <= 0)
            return 0;
        std::memcpy(data, front(), size_t(n));
        return n;
    }

    QByteArray peek(qint64 maxSize) override
    {
        const qint64 n = qMin<qint64>(maxSize, size());
        if (n <= 0)
            return QByteArray();
        return QByteArray(front(), int(n));
    }

    void _q_emit()
    {
        Q_Q(QTapeBuffer);
        // The count is taken and zeroed before the signal, so bytes that a directly connected
        // bytesWritten slot writes count for the next announcement. signalsPending is still set
        // then, so they post no call of their own; the readyRead below covers them.
        const qint64 written = writtenSinceLastEmit;
        writtenSinceLastEmit = 0;
        emit q->bytesWritten(written);
        // Cleared before readyRead: a reader that writes to this tape again is announced anew.
        signalsPending = false;
        emit q->readyRead();
    }
};

namespace {

const QMetaMethod& readyReadSignal()
{
    static const QMetaMethod method = QMetaMethod::fromSignal(&QIODevice::readyRead);
    return method;
}

const QMetaMethod& bytesWrittenSignal()
{
    static const QMetaMethod method = QMetaMethod::fromSignal(&QIODevice::bytesWritten);
    return method;
}

} // namespace

QTapeBuffer::QTapeBuffer(QObject* parent)
    : QTapeBuffer(nullptr, parent)
{
}

QTapeBuffer::QTapeBuffer(QByteArray* buffer, QObject* parent)
    : QIODevice(*new QTapeBufferPrivate, parent)
{
    Q_D(QTapeBuffer);
    d->buf = buffer ? buffer : &d->defaultBuf;
    d->defaultBuf.clear();
}

QTapeBuffer::~QTapeBuffer() = default;

// The reference shows exactly the unread bytes at the time of the call. Later reads of an own tape
// may leave read bytes at its front again until it is next compacted.
QByteArray& QTapeBuffer::buffer()
{
    Q_D(QTapeBuffer);
    return d->tape();
}

const QByteArray& QTapeBuffer::buffer() const
{
    return data();
}

const QByteArray& QTapeBuffer::data() const
{
    // Dropping read bytes changes nothing a reader of the tape can see.
    auto* d = const_cast<QTapeBufferPrivate*>(d_func());
    return d->tape();
}

void QTapeBuffer::setBuffer(QByteArray* buffer)
{
    Q_D(QTapeBuffer);
    if (isOpen()) {
        qCWarning(lcSync, "QTapeBuffer::setBuffer: Buffer is open");
        return;
    }
    d->buf = buffer ? buffer : &d->defaultBuf;
    // The offset belongs to the array just replaced; kept, it would skip unread bytes of the new
    // one.
    d->consumed = 0;
    d->defaultBuf.clear();
}

void QTapeBuffer::setData(const QByteArray& data)
{
    Q_D(QTapeBuffer);
    if (isOpen()) {
        qCWarning(lcSync, "QBuffer::setData: Buffer is open");
        return;
    }
    d->consumed = 0;
    *d->buf = data;
}

bool QTapeBuffer::open(OpenMode mode)
{
    Q_D(QTapeBuffer);
    if (mode & (Append | Truncate))
        mode |= WriteOnly;
    if ((mode & (ReadOnly | WriteOnly)) == 0) {
        qCWarning(lcSync, "QTapeBuffer::open: Buffer access not specified");
        return false;
    }
    if (mode & Truncate) {
        d->buf->clear();
        d->consumed = 0;
    }
    if (mode & WriteOnly)
        mode |= Append;
    // Unbuffered keeps QIODevice from reading ahead into a buffer of its own, whose bytes
    // bytesAvailable() would not count.
    return QIODevice::open(mode | Unbuffered);
}

bool QTapeBuffer::isSequential() const
{
    return true;
}

qint64 QTapeBuffer::bytesAvailable() const
{
    return d_func()->size();
}

bool QTapeBuffer::canReadLine() const
{
    Q_D(const QTapeBuffer);
    if (!isOpen())
        return false;
    if (std::memchr(d->front(), '\n', size_t(d->size())) != nullptr)
        return true;
    return QIODevice::canReadLine();
}

qint64 QTapeBuffer::readData(char* data, qint64 maxSize)
{
    Q_D(QTapeBuffer);
    const qint64 n = qMin<qint64>(maxSize, d->size());
    if (n <= 0)
        return 0;
    std::memcpy(data, d->front(), size_t(n));
    d->consume(int(n));
    return n;
}

qint64 QTapeBuffer::writeData(const char* data, qint64 len)
{
    Q_D(QTapeBuffer);
    if (len < 0)
        return -1;
    const int oldSize = d->buf->size();
    // oldSize includes read bytes not yet dropped. The limit is compared in 64 bits before
    // anything is added, so oldSize + len cannot overflow int below; a refused write leaves the
    // tape as it was.
    bool grown = len <= qint64(INT_MAX - 64) - oldSize;
    if (grown) {
        try {
            d->buf->resize(oldSize + int(len));
        } catch (const std::bad_alloc&) {
            grown = false;
        }
        grown = grown && d->buf->size() == oldSize + int(len);
    }
    if (!grown) {
        qCWarning(lcSync, "QBuffer::writeData: Memory allocation error");
        return -1;
    }
    if (len > 0)
        std::memcpy(d->buf->data() + oldSize, data, size_t(len));
    d->writtenSinceLastEmit += len;
    // With no listener nothing is posted, but the bytes stay in the count, so the first
    // announcement after a connection reports them too.
    if (!signalsBlocked() && !d->signalsPending && d->listenerCount > 0) {
        d->signalsPending = true;
        QMetaObject::invokeMethod(this, "_q_emit", Qt::QueuedConnection);
    }
    return len;
}

void QTapeBuffer::connectNotify(const QMetaMethod& signal)
{
    Q_D(QTapeBuffer);
    if (signal == readyReadSignal() || signal == bytesWrittenSignal())
        ++d->listenerCount;
}

void QTapeBuffer::disconnectNotify(const QMetaMethod& signal)
{
    Q_D(QTapeBuffer);
    // An invalid signal means that everything was disconnected at once, so the count starts over.
    if (!signal.isValid())
        d->listenerCount = 0;
    else if ((signal == readyReadSignal() || signal == bytesWrittenSignal()) && d->listenerCount > 0)
        --d->listenerCount;
}

#include "moc_QTapeBuffer.cpp"
