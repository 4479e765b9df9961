/*
 * Keeps a lasting broker session over one socket and connects again after a loss until close() is
 * called. The socket's signals lead from TCP, through TLS where configured, to CONNECT, and only
 * an accepted CONNACK makes the state connected; messages then go out through recvMessage(). The
 * connection may also come from a finished QMqttReply, in which case open() adopts it without a
 * new CONNECT. Slots connected to the signals may close or destroy the object, so the code checks
 * a QPointer after emitting wherever it goes on to use its members.
 */
#include "sync/mqtt/QMqttSocket.h"

#include <ios>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QRandomGenerator>
#include <QSslSocket>
#include <QTimer>
#include <QTimerEvent>

#include "app/ErrorBoundary.h"
#include "sync/SyncLog.h"
#include "sync/mqtt/QMqttProtocol.h"
#include "sync/mqtt/QMqttReaderPrivate.h"

class QMqttSocketPrivate
{
public:
    explicit QMqttSocketPrivate(QSslSocket* socket)
        : reader(socket)
    {
    }

    QSslSocket* socket() const { return reader.socket(); }

    QMqttReaderPrivate reader;
    QUrl url;
    QString clientId;
    bool attached = false;
    // True between open and close(): it freezes the URL and allows reconnecting.
    bool opened = false;
    // State of the MQTT session, not of TCP: it becomes connected only through enterConnected().
    QAbstractSocket::SocketState state = QAbstractSocket::UnconnectedState;
    int keepAliveTimer = -1;
    int keepAliveInterval = QMqttSocket::DefaultKeepAliveInterval;
    quint16 nextId = 1;
    bool reading = false;
    bool discarding = false;   // saying goodbye: what the broker still sends is dropped
    QTimer reconnectTimer;
    QTimer handshakeTimer;
};

namespace {

// Keeps the password out of the log.
QString logUrl(const QUrl& url)
{
    return url.toString(QUrl::RemovePassword);
}

} // namespace

QMqttSocket::QMqttSocket(QObject* parent, int keepAliveInterval)
    : QObject(parent)
    , d(new QMqttSocketPrivate(new QSslSocket))
{
    // The parent owns the socket and also marks it as borrowed for QMqttReply::finish().
    d->socket()->setParent(this);
    d->keepAliveInterval = keepAliveInterval;
    // Eight hex digits padded with zeros: the value 0x2a gives QOrvel0000002a. The id is made
    // once, so reconnections and bound fetches use the same one.
    d->clientId = QStringLiteral("QOrvel%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    d->reconnectTimer.setSingleShot(true);
    d->reconnectTimer.setInterval(ReconnectDelay);
    connect(&d->reconnectTimer, &QTimer::timeout, this, &QMqttSocket::_q_connectOperation);
    d->handshakeTimer.setSingleShot(true);
    d->handshakeTimer.setInterval(HandshakeTimeout);
    connect(&d->handshakeTimer, &QTimer::timeout, this, &QMqttSocket::_q_handshakeTimeout);
}

// The socket is a child and is destroyed only by the QObject base, after this class's own part is
// gone. Cutting its signals first keeps its end from reaching the slots here.
QMqttSocket::~QMqttSocket()
{
    detach();
}

QUrl QMqttSocket::url() const
{
    return d->url;
}

// Ignored once opened, since reconnections must go to the same broker.
void QMqttSocket::setUrl(const QUrl& url)
{
    if (!d->opened)
        d->url = url;
}

QString QMqttSocket::sessionId() const
{
    return d->clientId;
}

QAbstractSocket* QMqttSocket::socket() const
{
    return d->socket();
}

bool QMqttSocket::isValid() const
{
    return d->state == QAbstractSocket::ConnectedState;
}

QAbstractSocket::SocketState QMqttSocket::state() const
{
    return d->state;
}

// Repeated calls must not connect the signals again, or each slot would run twice per signal.
void QMqttSocket::attach()
{
    if (d->attached)
        return;
    d->attached = true;
    QSslSocket* s = d->socket();
    connect(s, &QAbstractSocket::errorOccurred, this,
            &QMqttSocket::_q_socketError);
    connect(s, &QAbstractSocket::stateChanged, this, &QMqttSocket::_q_stateChanged);
    connect(s, &QAbstractSocket::connected, this, &QMqttSocket::_q_connectedOperation);
    connect(s, &QAbstractSocket::disconnected, this, &QMqttSocket::_q_disconnectedOperation);
    connect(s, &QIODevice::readyRead, this, &QMqttSocket::_q_readyReadOperation);
    connect(s, &QSslSocket::encrypted, this, &QMqttSocket::_q_encryptedOperation);
}

void QMqttSocket::detach()
{
    if (!d->attached)
        return;
    d->attached = false;
    disconnect(d->socket(), nullptr, this, nullptr);
}

// Adopts a connection that is already open, as left by a bound fetch: CONNACK has been received on
// it. If there is none, a new connection is made to the stored URL.
void QMqttSocket::open()
{
    attach();
    start(true);
}

// Does not adopt: a socket that is already open gets a CONNECT of its own, and the session begins
// with the CONNACK.
void QMqttSocket::open(const QUrl& url)
{
    if (!d->opened)
        d->url = url;
    attach();
    start(false);
}

void QMqttSocket::start(bool adopt)
{
    if (d->opened)
        return;
    d->opened = true;
    // An unopened socket needs the full path from the host lookup on; both other branches work on
    // the open connection.
    if (!d->socket()->isOpen()) {
        _q_connectOperation();
    } else if (adopt) {
        enterConnected();
        // Whatever arrived before this object was listening has raised no signal for it.
        if (d->socket()->bytesAvailable() > 0)
            QMetaObject::invokeMethod(this, &QMqttSocket::_q_readyReadOperation, Qt::QueuedConnection);
    } else {
        // The state must be connecting before the CONNECT goes out. TCP is already up and will not
        // signal again, so the handshake limit is started here too.
        setState(QAbstractSocket::ConnectingState);
        d->handshakeTimer.start();
        sendConnect();
    }
}

// Ends the session and stops reconnecting. With `abort` the socket is cut after a short goodbye;
// without it pending data is sent first and the call waits in a local event loop, so other slots
// can run before it returns.
void QMqttSocket::close(bool abort)
{
    if (!d->opened)
        return;
    // Cleared before the socket closes, since _q_stateChanged() would otherwise schedule a
    // reconnection.
    d->opened = false;
    d->reconnectTimer.stop();
    QSslSocket* s = d->socket();
    if (!s->isOpen())
        return;
    // Taken before aboutToClose(), whose slots may change the state. A session still in its
    // handshake gets no DISCONNECT and is simply aborted.
    const bool wasConnected = d->state == QAbstractSocket::ConnectedState;
    if (wasConnected) {
        emit aboutToClose();
        s->write(QMqttProtocol::prepareDisconnectPacket());
    }
    if (abort) {
        if (wasConnected)
            awaitGoodbye();
        s->abort();
        return;
    }
    if (!wasConnected) {
        s->abort();
        return;
    }
    s->disconnectFromHost();
    // With nothing left to send the socket may be closed already; disconnected() would then not
    // come again and the loop would run to its timeout.
    if (s->state() == QAbstractSocket::UnconnectedState)
        return;
    // Bounded, so that a peer that never closes cannot hold the caller forever.
    QEventLoop loop;
    connect(s, &QAbstractSocket::disconnected, &loop, &QEventLoop::quit);
    QTimer::singleShot(HandshakeTimeout, &loop, &QEventLoop::quit);
    loop.exec();
    if (s->state() != QAbstractSocket::UnconnectedState)
        s->abort();
}

void QMqttSocket::awaitGoodbye()
{
    // Closing a socket with bytes of the broker still unread resets the connection, and the
    // broker may then lose the DISCONNECT in front of it and take the end for a lost client.
    // So the broker closes first (it does on DISCONNECT), and whatever it still sends is read
    // and dropped; bounded, for a broker that never closes.
    QSslSocket* s = d->socket();
    d->discarding = true;
    QPointer<QMqttSocket> self(this);
    QDeadlineTimer deadline(GoodbyeTimeout);
    // The DISCONNECT is only in the socket's buffer so far; it has to go out before the broker can
    // react to it.
    s->flush();
    while (self && s->state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        // close() may have been called from a recvMessage() slot. _q_readyReadOperation() then
        // returns at once because a packet is being read, so the bytes are dropped here.
        s->readAll();
        // At least 1 ms, because the deadline can run out between the loop's test and this call.
        s->waitForDisconnected(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    if (self) {
        s->readAll();
        d->discarding = false;
    }
}

// Sends with QoS 0, which has no packet id and no acknowledgement: true means the packet was
// handed to the socket, not that the broker has it.
bool QMqttSocket::publish(const QString& topic, const QByteArray& payload)
{
    if (!d->socket()->isOpen() || d->state != QAbstractSocket::ConnectedState)
        return false;
    try {
        d->socket()->write(
            QMqttProtocol::preparePublishPacket(topic, nullptr, QMqttProtocol::AtMostOnce, false, false, payload));
    } catch (const char* text) {
        qCWarning(lcSync, "MQTT: publish of %d bytes to a topic of %d characters not sent: %s", payload.size(), topic.size(),
                  text);
        return false;
    }
    return true;
}

bool QMqttSocket::subscribe(const QStringList& topics)
{
    return writeControl(topics, true);
}

bool QMqttSocket::unsubscribe(const QStringList& topics)
{
    return writeControl(topics, false);
}

// Builds the whole packet before writing, so a bad topic leaves nothing half sent. True says only
// that the packet was handed to the socket; the broker's answer arrives later in handlePacket().
bool QMqttSocket::writeControl(const QStringList& topics, bool subscribing)
{
    if (!d->socket()->isOpen() || d->state != QAbstractSocket::ConnectedState)
        return false;
    // MQTT 3.1.1 has no empty SUBSCRIBE or UNSUBSCRIBE: the broker would drop the connection.
    if (topics.isEmpty())
        return false;
    const QVector<QString> list = topics.toVector();
    QByteArray packet;
    try {
        packet = subscribing
            ? QMqttProtocol::prepareSubscribePacket(list, QVector<QMqttProtocol::QoS>(list.size(), QMqttProtocol::ExactlyOnce),
                                                    d->nextId)
            : QMqttProtocol::prepareUnsubscribePacket(list, d->nextId);
    } catch (const char* text) {
        qCWarning(lcSync, "MQTT: %s of %d topics not sent: %s", subscribing ? "subscription" : "unsubscription",
                  int(list.size()), text);
        return false;
    }
    // The id moves on only after a packet was written; a failed one leaves it for the next call.
    // After 65535 it wraps to 0, which MQTT does not allow, and becomes 1.
    d->socket()->write(packet);
    if (++d->nextId == 0)
        d->nextId = 1;
    return true;
}

// Emits on every call, even for an unchanged state. A slot may destroy the object, so callers that
// go on must check for that.
void QMqttSocket::setState(QAbstractSocket::SocketState state)
{
    d->state = state;
    emit stateChanged(state);
}

// Reached from an accepted CONNACK or from adopting a connection. Either signal may lead to
// close() or destruction, so both are checked before the keep-alive timer is started.
void QMqttSocket::enterConnected()
{
    d->handshakeTimer.stop();
    QPointer<QMqttSocket> self(this);
    setState(QAbstractSocket::ConnectedState);
    if (!self)
        return;
    emit connected();
    if (!self || d->state != QAbstractSocket::ConnectedState)
        return;
    // A running timer is kept; a second one would overwrite its id and could not be killed.
    if (d->keepAliveTimer < 0)
        d->keepAliveTimer = startTimer(d->keepAliveInterval, Qt::CoarseTimer);
}

// Used for the first connection and for each reconnection, with the same client id. If the packet
// cannot be built, the abort leads through the state change to another attempt while the object is
// opened.
void QMqttSocket::sendConnect()
{
    try {
        d->socket()->write(QMqttProtocol::prepareConnectPacket(d->clientId, d->url.userName(QUrl::FullyDecoded),
                                                               d->url.password(QUrl::FullyDecoded), 4, 60));
    } catch (const char* text) {
        qCCritical(lcSync, "MQTT: CONNECT to %s not sent: %s", qPrintable(logUrl(d->url)), text);
        d->socket()->abort();
    }
}

void QMqttSocket::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != d->keepAliveTimer) {
        QObject::timerEvent(event);
        return;
    }
    // A ping before the CONNACK would break the protocol, so the timer is quiet unless the session
    // is connected.
    if (d->socket()->isOpen() && d->state == QAbstractSocket::ConnectedState)
        d->socket()->write(QMqttProtocol::preparePingReqPacket());
}

void QMqttSocket::_q_socketError(QAbstractSocket::SocketError error)
{
    // The state change that follows drives the reconnection; the error is only worth a line.
    qCDebug(lcSync, "MQTT: socket error %d on %s: %s", int(error), qPrintable(logUrl(d->url)),
            qPrintable(d->socket()->errorString()));
}

// Maps socket states to session states. A connected TCP socket falls to the default branch, since
// the session is not accepted yet. disconnected() is emitted only if the session had been
// connected; a failed attempt just returns to unconnected.
void QMqttSocket::_q_stateChanged(QAbstractSocket::SocketState socketState)
{
    switch (socketState) {
    case QAbstractSocket::ConnectingState:
        setState(QAbstractSocket::ConnectingState);
        break;
    case QAbstractSocket::ClosingState:
        // A socket closing during the handshake stays in the connecting state, so its end below is
        // not reported as a lost session.
        if (d->state == QAbstractSocket::ConnectedState)
            setState(QAbstractSocket::ClosingState);
        break;
    case QAbstractSocket::UnconnectedState: {
        QPointer<QMqttSocket> self(this);
        if (d->state == QAbstractSocket::ConnectingState) {
            setState(QAbstractSocket::UnconnectedState);
        } else if (d->state == QAbstractSocket::ClosingState) {
            setState(QAbstractSocket::UnconnectedState);
            if (self)
                emit disconnected();
        } else if (d->state == QAbstractSocket::ConnectedState) {
            // The connection dropped without a closing phase: still a disconnection.
            setState(QAbstractSocket::UnconnectedState);
            if (self)
                emit disconnected();
        }
        // Also reached after a failed host lookup, which never got to the connecting state: no
        // signal is emitted, but another attempt follows. After close() `opened` is false and none
        // does.
        if (self && d->opened)
            d->reconnectTimer.start();
        break;
    }
    default:
        break;
    }
}

// Runs from start() and from the reconnect timer. By the time that timer fires the object may have
// been closed or the socket may be in use again; either way nothing is done.
void QMqttSocket::_q_connectOperation()
{
    if (!d->opened)
        return;
    QSslSocket* s = d->socket();
    if (s->state() != QAbstractSocket::UnconnectedState)
        return;
    const QString host = d->url.host(QUrl::FullyDecoded);
    // TLS follows from the socket's configuration, not from the URL's scheme here:
    // QMqttReply::setup() configures it for a bound mqtts request. Without a port in the URL, 8883
    // or 1883 is used.
    if (d->reader.isSslEnabled())
        s->connectToHostEncrypted(host, quint16(d->url.port(8883)), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    else
        s->connectToHost(host, quint16(d->url.port(1883)), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void QMqttSocket::_q_connectedOperation()
{
    // Started once TCP is up, so it limits the TLS handshake and the wait for CONNACK together,
    // but not the connection attempt itself.
    d->handshakeTimer.start();
    if (d->reader.isSslEnabled() && !d->socket()->isEncrypted())
        return;   // CONNECT follows the TLS handshake
    sendConnect();
}

void QMqttSocket::_q_encryptedOperation()
{
    // A second CONNECT on one connection is a protocol error, so a session past its handshake
    // sends none.
    if (d->state == QAbstractSocket::ConnectingState)
        sendConnect();
}

// The abort brings the socket to unconnected, and from there the reconnect timer starts the next
// attempt.
void QMqttSocket::_q_handshakeTimeout()
{
    if (d->state == QAbstractSocket::ConnectedState)
        return;
    qCWarning(lcSync, "MQTT: %s did not accept the connection within %d ms", qPrintable(logUrl(d->url)), HandshakeTimeout);
    d->socket()->abort();
}

// Both timers belong to a single connection. Resetting the id lets enterConnected() start a new
// keep-alive timer for the next one.
void QMqttSocket::_q_disconnectedOperation()
{
    d->handshakeTimer.stop();
    if (d->keepAliveTimer >= 0) {
        killTimer(d->keepAliveTimer);
        d->keepAliveTimer = -1;
    }
}

// Reads packets while bytes are there. A slot of recvMessage() or connected() may destroy the
// object, so `self` is tested before each packet and before `reading` is cleared.
void QMqttSocket::_q_readyReadOperation()
{
    // A slot run from inside a packet read must not start reading another packet.
    if (d->reading)
        return;
    if (d->discarding) {
        d->socket()->readAll();
        return;
    }
    QPointer<QMqttSocket> self(this);
    d->reading = true;
    QSslSocket* s = d->socket();
    while (self && s->bytesAvailable() > 0) {
        // A packet that cannot be decoded ends the connection; one whose handling fails is
        // dropped and the next is read.
        try {
            quint64 remaining = 0;
            QMqttProtocol::QoS qos = QMqttProtocol::AtMostOnce;
            const quint8 type = d->reader.readHeader(&remaining, &qos, nullptr, nullptr);
            // A body under 2 bytes cannot hold the topic length, and QoS 3 does not exist. Such a
            // PUBLISH is still read whole, which keeps the stream in step, and handlePacket() then
            // ignores it.
            if (type == QMqttProtocol::PUBLISH && remaining >= 2 && qos <= QMqttProtocol::ExactlyOnce) {
                QString topic;
                quint16 id = 0;
                const QByteArray payload = d->reader.readPublish(remaining, topic, qos > 0 ? &id : nullptr, 0);
                handlePublish(qos, id, topic, payload);
                continue;
            }
            const QByteArray body = d->reader.readBody(remaining, 0);
            handlePacket(type, body);
        } catch (const std::ios_base::failure& failure) {
            qCCritical(lcSync, "MQTT: %s", qPrintable(QMqttReaderPrivate::failureText(failure)));
            // The position in the stream is lost, so only a new connection helps; the abort leads
            // to one while the object is opened.
            if (self)
                s->abort();
            break;
        } catch (...) {
            const QString text = Vesk::Orvel::exceptionText(std::current_exception());
            if (text.isEmpty())
                qCCritical(lcSync, "MQTT: a packet from %s was dropped", qPrintable(logUrl(d->url)));
            else
                qCCritical(lcSync, "MQTT: a packet from %s was dropped: %s", qPrintable(logUrl(d->url)), qPrintable(text));
        }
    }
    if (self)
        d->reading = false;
}

// The message is delivered before it is acknowledged: if a slot throws, no acknowledgement goes
// out and the read loop logs the packet as dropped. A QoS 2 message is handed out here, on its
// PUBLISH; the later PUBREL only gets its PUBCOMP.
void QMqttSocket::handlePublish(int qos, quint16 id, const QString& topic, const QByteArray& payload)
{
    QSslSocket* s = d->socket();
    if (qos > 0)
        qCDebug(lcSync) << "Publish message Id:" << id;
    QPointer<QMqttSocket> self(this);
    emit recvMessage(topic, payload);
    // `self` must be tested first: the socket is a child and is gone together with this object.
    if (!self || !s->isOpen())
        return;
    if (qos == QMqttProtocol::AtLeastOnce)
        s->write(QMqttProtocol::preparePubAckPacket(id));
    else if (qos == QMqttProtocol::ExactlyOnce)
        s->write(QMqttProtocol::preparePubRecPacket(id));
}

// Every packet but a PUBLISH that is read (read apart, see _q_readyReadOperation).
void QMqttSocket::handlePacket(quint8 type, const QByteArray& body)
{
    QSslSocket* s = d->socket();
    switch (type) {
    case QMqttProtocol::CONNACK:
        if (body.size() == 2) {
            const quint8 code = QMqttProtocol::parseConnAckPayload(body, nullptr);
            // A refusal is only logged. The state stays connecting until the broker closes the
            // connection or the handshake timer aborts it, and both lead to a new attempt.
            if (code == 0)
                enterConnected();
            else
                qCWarning(lcSync, "MQTT: %s refused the connection with code %d", qPrintable(logUrl(d->url)), int(code));
        }
        break;
    case QMqttProtocol::PUBREL:
        if (body.size() == 2) {
            quint16 id = 0;
            QMqttProtocol::parsePubAckRecRelCommUnsubAckPayload(body, &id);
            // Completes the QoS 2 handshake, so the broker can release the packet id.
            s->write(QMqttProtocol::preparePubCompPacket(id));
        }
        break;
    case QMqttProtocol::SUBACK:
        // Unlike in a fetch, a subscription without any granted topic does not end the session;
        // the result is only logged.
        if (body.size() >= 2)
            QMqttReaderPrivate::checkSubAck(body);
        break;
    case QMqttProtocol::UNSUBACK:
        if (body.size() == 2) {
            quint16 id = 0;
            QMqttProtocol::parsePubAckRecRelCommUnsubAckPayload(body, &id);
            qCDebug(lcSync) << "UnsubAck message Id:" << id;
        }
        break;
    case QMqttProtocol::PINGRESP:
        if (body.isEmpty())
            qCDebug(lcSync) << "PingResp from broker" << QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
        break;
    // Other packet types are ignored and the connection stays open.
    default:
        break;
    }
}
