/*
 * Fetches one message from a broker by taking a socket through CONNECT, SUBSCRIBE, the first
 * PUBLISH, UNSUBSCRIBE and, on a socket of its own, DISCONNECT. setup() queues the start; from
 * then on the socket's signals and two timers drive the exchange, and each packet read in
 * _q_readyReadOperation() decides the next step. The first payload is kept in the private data,
 * from where the QIODevice side hands it out. A socket borrowed from a QMqttSocket is released
 * still open at the end, while an own one waits for the broker to close it; finished() reports
 * both ends.
 */
#include "sync/mqtt/QMqttReply.h"

#include <ios>
#include <utility>

#include <QCoreApplication>
#include <QPointer>
#include <QSslSocket>
#include <QTimerEvent>

#include "app/ErrorBoundary.h"
#include "sync/SyncLog.h"
#include "sync/mqtt/QMqttAccessManager.h"
#include "sync/mqtt/QMqttProtocol.h"
#include "sync/mqtt/QMqttReaderPrivate.h"
#include "sync/mqtt/QMqttSocket.h"

namespace {

// A socket lent by the request stays with its owner; only when there is none is a new one made,
// and `own` then holds it. The new socket gets no parent, and finish() relies on that to tell the
// two apart.
QSslSocket* replySocket(const QMqttRequest& request, std::unique_ptr<QSslSocket>& own)
{
    if (auto* bound = qobject_cast<QSslSocket*>(request.socket()))
        return bound;
    own.reset(new QSslSocket);
    return own.get();
}

} // namespace

class QMqttReplyPrivate
{
public:
    // The raw pointer comes separately because `own` is empty for a borrowed socket, while the
    // reader needs the socket in both cases.
    QMqttReplyPrivate(const QMqttRequest& request, std::unique_ptr<QSslSocket> own, QSslSocket* socket)
        : ownSocket(std::move(own))
        , reader(socket)
        , request(request)
    {
    }

    QSslSocket* socket() const { return reader.socket(); }

    std::unique_ptr<QSslSocket> ownSocket;   // only when the request is not bound to a QMqttSocket
    // Declared after ownSocket and so destroyed before the socket it points to.
    QMqttReaderPrivate reader;
    // Both ids are -1 while their timer is not running; the tests for >= 0 depend on it.
    int idleTimer = -1;
    int answerTimer = -1;
    // True from the start of the exchange until stop(). While it is false no bytes are read, as
    // they belong to the next user of the socket.
    bool started = false;
    bool sessionDone = false;
    bool reading = false;
    // Set by the first message; later ones are acknowledged but their payloads are not kept.
    bool gotMessage = false;
    bool saidGoodbye = false;   // DISCONNECT sent: the broker's close is the expected end
    QMqttRequest request;
    QMqttReply::MqttError error = QMqttReply::NoError;
    // subscribe() steps this before use, so the first packet id is 1.
    quint16 lastId = 0;
    QByteArray data;
    // Offset in `data` of the first byte not yet passed to QIODevice.
    qint64 readPos = 0;
    QPointer<QMqttAccessManager> manager;
};

QMqttReply::QMqttReply(const QMqttRequest& request, QObject* parent)
    : QIODevice(parent)
{
    std::unique_ptr<QSslSocket> own;
    QSslSocket* socket = replySocket(request, own);
    d.reset(new QMqttReplyPrivate(request, std::move(own), socket));
    // Opened before there is any data, since QIODevice refuses to read from a device that is not
    // open.
    QIODevice::open(QIODevice::ReadOnly);
}

// stop() has to come first: it cuts the socket's signals, so aborting an own socket calls no slot
// of a reply being destroyed. A borrowed socket is left as it is.
QMqttReply::~QMqttReply()
{
    stop();
    if (d->ownSocket)
        d->ownSocket->abort();
}

void QMqttReply::setup()
{
    // Case-sensitive on purpose: only the exact scheme asks for TLS.
    if (d->request.url().scheme() == QLatin1String("mqtts"))
        QMqttReaderPrivate::enableSsl(d->socket(), d->request.sslConfiguration());
    // Queued, so that the caller can still connect to finished() before the exchange can end.
    QMetaObject::invokeMethod(this, &QMqttReply::_q_startOperation, Qt::QueuedConnection);
}

void QMqttReply::setManager(QMqttAccessManager* manager)
{
    d->manager = manager;
}

QMqttReply::MqttError QMqttReply::error() const
{
    return d->error;
}

QMqttRequest QMqttReply::request() const
{
    return d->request;
}

QMqttAccessManager* QMqttReply::manager() const
{
    return d->manager.data();
}

bool QMqttReply::isSessionDone() const
{
    return d->sessionDone;
}

bool QMqttReply::isSequential() const
{
    return true;
}

// Unread bytes may sit in two places: `data` and the buffer of QIODevice. If the device has
// buffered all of a 1000-byte payload and the caller has read 10 bytes, this gives 1000 - 1000 +
// 990 = 990.
qint64 QMqttReply::bytesAvailable() const
{
    return d->data.size() - d->readPos + QIODevice::bytesAvailable();
}

// Moves the array out only while it is untouched. After a partial read the rest is split between
// `data` and the device's buffer, and only readAll() joins the two. A second call returns an empty
// array.
QByteArray QMqttReply::takeAll()
{
    if (d->readPos != 0 || QIODevice::bytesAvailable() > 0)
        return readAll();
    return std::exchange(d->data, QByteArray());
}

// Returns 0, not -1, when nothing is left or no message has come: for a sequential device this
// means no data now rather than an error.
qint64 QMqttReply::readData(char* data, qint64 maxSize)
{
    const qint64 n = qMin(maxSize, qint64(d->data.size()) - d->readPos);
    if (n <= 0)
        return 0;
    memcpy(data, d->data.constData() + d->readPos, size_t(n));
    d->readPos += n;
    return n;
}

qint64 QMqttReply::writeData(const char*, qint64)
{
    return 0;
}

// Restarts the wait from zero. The old timer is stopped first, because its id would be overwritten
// and it could then no longer be killed.
void QMqttReply::armAnswerTimer()
{
    stopAnswerTimer();
    // Precise: a coarse timer may end a 10 s wait up to half a second early.
    d->answerTimer = startTimer(AnswerTimeout, Qt::PreciseTimer);
}

void QMqttReply::stopAnswerTimer()
{
    if (d->answerTimer >= 0) {
        killTimer(d->answerTimer);
        d->answerTimer = -1;
    }
}

void QMqttReply::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == d->idleTimer) {
        killTimer(d->idleTimer);
        d->idleTimer = -1;
        // No message came within the idle duration. That sets no error: the fetch ends normally
        // with an empty payload.
        finish();
    } else if (event->timerId() == d->answerTimer) {
        stopAnswerTimer();
        qCWarning(lcSync, "MQTT: no answer from %s within %d ms", qPrintable(d->request.url().toString(QUrl::RemovePassword)),
                  AnswerTimeout);
        // The error must be in place before abort(), which changes the socket's state and so emits
        // finished() from within the call.
        d->error = TimeoutError;
        setErrorString(QCoreApplication::translate("QAbstractSocket", "Socket operation time out"));
        d->socket()->abort();
    } else {
        QIODevice::timerEvent(event);
    }
}

// Connects the signals before the connection is begun, so that even an immediate failure is seen.
// The `started` test keeps the slots from being connected twice.
void QMqttReply::_q_startOperation()
{
    if (d->started)
        return;
    d->started = true;
    QSslSocket* s = d->socket();
    connect(s, &QAbstractSocket::errorOccurred, this, &QMqttReply::_q_socketError);
    connect(s, &QAbstractSocket::stateChanged, this, &QMqttReply::_q_stateChanged);
    connect(s, &QAbstractSocket::connected, this, &QMqttReply::_q_connectedOperation);
    connect(s, &QAbstractSocket::disconnected, this, &QMqttReply::_q_disconnectedOperation);
    connect(s, &QIODevice::readyRead, this, &QMqttReply::_q_readyReadOperation);
    connect(s, &QSslSocket::encrypted, this, &QMqttReply::_q_encryptedOperation);
    // Armed before the host lookup, so one limit covers lookup, TCP connection, TLS handshake and
    // CONNACK.
    armAnswerTimer();
    const QUrl url = d->request.url();
    const QString host = url.host(QUrl::FullyDecoded);
    // The given ports are only defaults: without a port in the URL an encrypted connection goes to
    // 8883 and a plain one to 1883, while a URL ending in :1884 goes to 1884.
    if (d->reader.isSslEnabled())
        s->connectToHostEncrypted(host, quint16(url.port(8883)), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    else
        s->connectToHost(host, quint16(url.port(1883)), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

// QSslSocket emits connected() once TCP is up, before encryption. A CONNECT written now would come
// too early, so with TLS it is left to _q_encryptedOperation().
void QMqttReply::_q_connectedOperation()
{
    if (d->reader.isSslEnabled() && !d->socket()->isEncrypted())
        return;   // CONNECT follows the TLS handshake
    sendConnect();
}

void QMqttReply::_q_encryptedOperation()
{
    sendConnect();
}

// The session id is that of the bound QMqttSocket, so the connection it later takes over already
// runs under its own client id; without a bound socket it is empty. The packet builder reports bad
// input by throwing text, before anything is written.
void QMqttReply::sendConnect()
{
    const QUrl url = d->request.url();
    try {
        d->socket()->write(QMqttProtocol::prepareConnectPacket(d->request.sessionId(), url.userName(QUrl::FullyDecoded),
                                                               url.password(QUrl::FullyDecoded), 4, 60));
    } catch (const char* text) {
        qCCritical(lcSync, "MQTT: CONNECT to %s not sent: %s", qPrintable(url.toString(QUrl::RemovePassword)), text);
        closeSocket();
    }
}

void QMqttReply::_q_disconnectedOperation()
{
    d->sessionDone = true;
}

// Only the end of the connection matters here, whatever its cause. A borrowed socket whose
// connection goes on ends the fetch through stop() instead.
void QMqttReply::_q_stateChanged(QAbstractSocket::SocketState socketState)
{
    if (socketState != QAbstractSocket::UnconnectedState)
        return;
    stopAnswerTimer();
    // The socket may report the error right after this change, still within this emission, so the
    // connections stay until the reply is stopped or destroyed.
    emit finished();
}

void QMqttReply::_q_socketError(QAbstractSocket::SocketError socketError)
{
    switch (socketError) {
    case QAbstractSocket::ConnectionRefusedError:
        d->error = ConnectionRefusedError;
        setErrorString(QCoreApplication::translate("QMqtt", "Connection refused"));
        break;
    case QAbstractSocket::RemoteHostClosedError:
        // After our DISCONNECT the broker closes the connection, which the socket reports as an
        // error. Leaving `error` alone keeps a successful fetch at NoError.
        if (d->saidGoodbye)
            break;
        d->error = RemoteHostClosedError;
        setErrorString(QCoreApplication::translate("QMqtt", "Connection closed"));
        break;
    case QAbstractSocket::HostNotFoundError: {
        const QString peer = d->socket() ? d->socket()->peerName() : QStringLiteral("localhost");
        d->error = HostNotFoundError;
        setErrorString(QCoreApplication::translate("QMqtt", "Host %1 not found").arg(peer));
        break;
    }
    case QAbstractSocket::SocketTimeoutError:
        break;
    case QAbstractSocket::NetworkError:
        d->error = UnknownNetworkError;
        setErrorString(QString());
        break;
    case QAbstractSocket::SslHandshakeFailedError:
        d->error = SslHandshakeFailedError;
        setErrorString(QCoreApplication::translate("QMqtt", "Ssl handshake failed"));
        break;
    default:
        d->error = UnknownNetworkError;
        setErrorString(QCoreApplication::translate("QMqtt", "unknown network error"));
        break;
    }
}

// Takes the next packet id and queues the packet, so it is written from the event loop and not
// from inside the handling of the packet that led to it. The lambda holds copies of topics and id,
// and Qt drops the call if the reply is destroyed first.
void QMqttReply::subscribe(bool subscribing)
{
    ++d->lastId;
    // MQTT does not allow packet id 0: after 65535 the counter wraps to 0 and goes on with 1.
    if (d->lastId == 0)
        d->lastId = 1;
    const QStringList topics = d->request.topics();
    const ushort id = d->lastId;
    if (subscribing)
        QMetaObject::invokeMethod(this, [this, topics, id] { _q_subscribeOperation(topics, id); }, Qt::QueuedConnection);
    else
        QMetaObject::invokeMethod(this, [this, topics, id] { _q_unsubscribeOperation(topics, id); },
                                  Qt::QueuedConnection);
}

void QMqttReply::_q_subscribeOperation(const QStringList& topics, ushort id)
{
    try {
        const QVector<QString> list = topics.toVector();
        // The protocol wants one QoS per topic, so the second list must be as long as the first.
        // QoS 2 is the highest the broker may use for delivery.
        d->socket()->write(QMqttProtocol::prepareSubscribePacket(
            list, QVector<QMqttProtocol::QoS>(list.size(), QMqttProtocol::ExactlyOnce), id));
    } catch (const char* text) {
        qCWarning(lcSync, "MQTT: subscription of %d topics not sent: %s", int(topics.size()), text);
        closeSocket();
    }
}

void QMqttReply::_q_unsubscribeOperation(const QStringList& topics, ushort id)
{
    try {
        d->socket()->write(QMqttProtocol::prepareUnsubscribePacket(topics.toVector(), id));
    } catch (const char* text) {
        qCWarning(lcSync, "MQTT: unsubscription of %d topics not sent: %s", int(topics.size()), text);
        closeSocket();
    }
}

void QMqttReply::closeSocket()
{
    d->socket()->close();
}

// Reads packets for as long as bytes are there. Handling a packet can stop or destroy the reply,
// so `self` and `started` are tested again before each one, and `d` may be touched only while
// `self` is set.
void QMqttReply::_q_readyReadOperation()
{
    // The body read lets events run; a readyRead among them must not start a second packet.
    if (d->reading || !d->started)
        return;
    QPointer<QMqttReply> self(this);
    d->reading = true;
    QSslSocket* s = d->socket();
    while (self && d->started && s->bytesAvailable() > 0) {
        // Anything the broker sends ends the idle wait; only a granted SUBACK starts it, and only
        // while no message is in.
        if (d->idleTimer >= 0) {
            killTimer(d->idleTimer);
            d->idleTimer = -1;
        }
        // A packet that cannot be decoded ends the connection; one whose handling fails is
        // dropped and the next is read.
        try {
            quint64 remaining = 0;
            QMqttProtocol::QoS qos = QMqttProtocol::AtMostOnce;
            bool dup = false;
            bool retain = false;
            const quint8 type = d->reader.readHeader(&remaining, &qos, &dup, &retain);
            // A PUBLISH body begins with a 2-byte topic length, hence the minimum of 2. One that
            // is shorter or has the invalid QoS 3 goes to handlePacket(), which closes the
            // connection. With QoS 0 there is no packet id to read, so none is asked for.
            if (type == QMqttProtocol::PUBLISH && remaining >= 2 && qos <= QMqttProtocol::ExactlyOnce) {
                QString topic;
                quint16 id = 0;
                QByteArray payload = d->reader.readPublish(remaining, topic, qos > 0 ? &id : nullptr, 5);
                if (!self)
                    return;
                handlePublish(qos, id, std::move(payload));
                continue;
            }
            const QByteArray body = d->reader.readBody(remaining, 5);
            if (!self)
                return;
            // Puts the first header byte together again so that handlePacket() can check the
            // flags. A PUBREL, 0x62 on the wire, is read as type 0x60 with QoS 1 and no other
            // flag: 0x60 | (1 << 1) = 0x62.
            const quint8 first = quint8(type | (dup ? 0x08 : 0) | (qos << 1) | (retain ? 0x01 : 0));
            handlePacket(first, body);
        } catch (const std::ios_base::failure& failure) {
            qCCritical(lcSync, "MQTT: %s", qPrintable(QMqttReaderPrivate::failureText(failure)));
            if (self)
                closeSocket();
            // After a failed read the start of the next packet is unknown, so no further one can
            // be read from this connection.
            break;
        } catch (...) {
            const QString text = Vesk::Orvel::exceptionText(std::current_exception());
            if (text.isEmpty())
                qCCritical(lcSync, "MQTT: a packet was dropped");
            else
                qCCritical(lcSync, "MQTT: a packet was dropped: %s", qPrintable(text));
        }
    }
    if (self)
        d->reading = false;
}

// Keeps the first payload and acknowledges each message as its QoS demands: PUBACK for 1, PUBREC
// for 2, nothing for 0.
void QMqttReply::handlePublish(int qos, quint16 id, QByteArray payload)
{
    QSslSocket* s = d->socket();
    if (qos > 0)
        qCDebug(lcSync) << "Publish message Id:" << id;
    if (!d->gotMessage) {
        d->gotMessage = true;
        d->data = std::move(payload);
        // From here the broker has to complete the exchange up to UNSUBACK within the limit.
        armAnswerTimer();
    }
    if (qos == QMqttProtocol::AtLeastOnce)
        s->write(QMqttProtocol::preparePubAckPacket(id));
    else if (qos == QMqttProtocol::ExactlyOnce)
        s->write(QMqttProtocol::preparePubRecPacket(id));
    // With QoS 2 the handshake is still open, so unsubscribing waits for the PUBREL in
    // handlePacket().
    if (qos != QMqttProtocol::ExactlyOnce)
        subscribe(false);
}

// Every packet but a PUBLISH the exchange takes (read apart, see _q_readyReadOperation).
void QMqttReply::handlePacket(quint8 first, const QByteArray& body)
{
    QSslSocket* s = d->socket();
    const quint8 type = first & 0xF0;
    switch (type) {
    case QMqttProtocol::CONNACK:
        if (body.size() == 2 && QMqttProtocol::parseConnAckPayload(body, nullptr) == 0) {
            // The answer wait ends here: how long to wait for a message is the matter of the idle
            // duration.
            stopAnswerTimer();
            subscribe(true);
            return;
        }
        break;
    case QMqttProtocol::PUBREL:
        // MQTT fixes the flag bits of a PUBREL at 0010; other values are a protocol error and
        // close the connection.
        if (body.size() == 2 && (first & 0x0F) == 0x02) {
            quint16 id = 0;
            QMqttProtocol::parsePubAckRecRelCommUnsubAckPayload(body, &id);
            s->write(QMqttProtocol::preparePubCompPacket(id));
            subscribe(false);
            return;
        }
        break;
    case QMqttProtocol::SUBACK:
        if (body.size() >= 2) {
            // With no topic granted no message can come, so the session is ended at once.
            if (!QMqttReaderPrivate::checkSubAck(body)) {
                d->saidGoodbye = true;
                s->write(QMqttProtocol::prepareDisconnectPacket());
            } else if (d->request.idleDuration() > 0 && !d->gotMessage) {
                // A broker may send a message ahead of the SUBACK; then there is nothing left to
                // wait for and no idle timer is started.
                d->idleTimer = startTimer(d->request.idleDuration());
            }
            return;
        }
        break;
    case QMqttProtocol::UNSUBACK:
        if (body.size() == 2) {
            quint16 id = 0;
            QMqttProtocol::parsePubAckRecRelCommUnsubAckPayload(body, &id);
            qCDebug(lcSync) << "UnsubAck message Id:" << id;
            finish();
            return;
        }
        break;
    default:
        break;
    }
    // Not a packet this exchange accepts.
    closeSocket();
}

// A parent marks the socket as one borrowed from a QMqttSocket: it is only let go, with its
// connection open. An own socket gets a DISCONNECT, and finished() follows when the connection has
// closed.
void QMqttReply::finish()
{
    stopAnswerTimer();
    if (d->socket()->parent())
        stop();   // the bound QMqttSocket takes the open connection over
    else {
        d->saidGoodbye = true;
        d->socket()->write(QMqttProtocol::prepareDisconnectPacket());
    }
}

// Lets go of the socket without closing it. `started` is cleared first, which ends a running read
// loop and makes a repeated call do nothing.
void QMqttReply::stop()
{
    if (!d->started)
        return;
    d->started = false;
    stopAnswerTimer();
    if (d->idleTimer >= 0) {
        killTimer(d->idleTimer);
        d->idleTimer = -1;
    }
    // Disconnected before finished() is emitted, so whoever takes the socket over in that signal
    // is its only listener.
    disconnect(d->socket(), nullptr, this, nullptr);
    emit finished();
}
