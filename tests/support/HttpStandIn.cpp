/*
 * Serves scripted HTTP answers on the loopback address, with the listening and TLS left to the
 * server object it owns. Each accepted socket collects bytes until a request is whole, which is
 * then parsed, matched to a reply and recorded. A reply is written and the connection closed; an
 * empty one parks the socket in a waiting list, from which answerLater() can still answer it.
 * Everything runs in socket signals, so the thread's event loop must turn for requests to be
 * served.
 */
#include "support/HttpStandIn.h"

#include "support/TlsServer.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace BelvoTest {

namespace {

// Requests above this size are a fault of the client under test, not something to buffer.
constexpr int kMaxRequestBytes = 1 << 20;

} // namespace

// An empty body still gets "Content-Length: 0", which tells the client that the answer ends at the
// blank line.
QByteArray httpAnswer(const QByteArray& status, const QByteArray& body, const QByteArray& extra)
{
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

HttpStandIn::HttpStandIn(Unanswered unanswered, quint16 port)
    : m_server(std::make_unique<TlsServer>())
    , m_unanswered(unanswered)
{
    // Port 0 lets the system pick a free one, which port() then reports.
    m_server->listen(QHostAddress(QStringLiteral("127.0.0.1")), port);
    connect(m_server.get(), &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            ++m_connections;
            serve(socket);
        }
    });
}

HttpStandIn::~HttpStandIn() = default;

bool HttpStandIn::useTls(const TestCa& ca)
{
    return m_server->useTls(ca);
}

quint16 HttpStandIn::port() const
{
    return m_server->serverPort();
}

QString HttpStandIn::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

QString HttpStandIn::httpAddress() const
{
    return QStringLiteral("http://") + hostAndPort();
}

QUrl HttpStandIn::url(const QString& path, const QString& userInfo) const
{
    const char* scheme = m_server->isTls() ? "https" : "http";
    QUrl u(QStringLiteral("%1://%2%3").arg(QLatin1String(scheme), hostAndPort(), path));
    if (!userInfo.isEmpty())
        u.setUserInfo(userInfo);
    return u;
}

void HttpStandIn::answer(const QString& path, const QByteArray& body, const QByteArray& status)
{
    // A second call for the same path replaces the earlier reply.
    m_replies.insert(path, "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: "
                               + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
}

void HttpStandIn::answerRaw(const QString& path, const QByteArray& bytes)
{
    m_replies.insert(path, bytes);
}

QByteArray HttpStandIn::replyTo(const Request& request)
{
    // An empty entry is used up as well, and its request stays unanswered without trying the
    // sources below.
    if (!m_inTurn.isEmpty())
        return m_inTurn.takeFirst();
    QByteArray answered;
    if (m_responder && m_responder(request, &answered))
        return answered;
    const auto canned = m_replies.constFind(request.path);
    if (canned != m_replies.constEnd())
        return canned.value();
    return m_unanswered == NotFound ? httpAnswer("404 Not Found", QByteArray()) : QByteArray();
}

bool HttpStandIn::answerLater(const QByteArray& reply)
{
    while (!m_waiting.isEmpty()) {
        // Sockets that were deleted or have disconnected are dropped on the way, so the reply goes
        // to the oldest one still connected.
        const QPointer<QTcpSocket> socket = m_waiting.takeFirst();
        if (!socket || socket->state() != QAbstractSocket::ConnectedState)
            continue;
        socket->write(reply);
        socket->disconnectFromHost();
        return true;
    }
    return false;
}

void HttpStandIn::serve(QTcpSocket* socket)
{
    // Shared with the handler below, so that a request arriving in several pieces adds up across
    // calls.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
        buffer->append(socket->readAll());
        // Checked before parsing, so headers that never end are bounded too; the limit is
        // 1,048,576 bytes.
        if (buffer->size() > kMaxRequestBytes) {
            socket->abort();
            return;
        }
        const int end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer->left(end).split('\n');
        // Splitting at "\n" leaves a "\r" on each line, which trimming removes here and in the
        // headers.
        const QList<QByteArray> start = lines.first().trimmed().split(' ');
        Request request;
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines.at(i).indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = lines.at(i).left(colon).trimmed().toLower();
            request.headers.insert(name, lines.at(i).mid(colon + 1).trimmed());
        }
        // A missing length reads as 0, so a request without a body is whole at its blank line.
        const int length = request.headers.value("content-length").toInt();
        if (buffer->size() < end + 4 + length)
            return;
        request.method = start.value(0);
        const QUrl target(QString::fromLatin1(start.value(1)));
        request.path = target.path();
        request.query = QUrlQuery(target.query());
        request.body = buffer->mid(end + 4, length);
        request.raw = buffer->left(end + 4 + length);
        buffer->clear();
        // The reply is chosen before the request is recorded, so a reply function that looks at
        // requests() finds only the earlier ones.
        const QByteArray reply = replyTo(request);
        m_requests << request;
        if (reply.isEmpty()) {
            m_waiting << socket;
            return;
        }
        socket->write(reply);
        // Closes only after the pending bytes are written, so the reply is not cut short.
        socket->disconnectFromHost();
    });
}

} // namespace BelvoTest
