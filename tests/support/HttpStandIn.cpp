#include "support/HttpStandIn.h"

#include "support/TlsServer.h"

#include <QTcpSocket>
#include <QUrl>

namespace BelvoTest {

namespace {

// Requests above this size are a fault of the client under test, not something to buffer.
constexpr int kMaxRequestBytes = 1 << 20;

} // namespace

HttpStandIn::HttpStandIn() : m_server(std::make_unique<TlsServer>())
{
    m_server->listen(QHostAddress(QStringLiteral("127.0.0.1")));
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

void HttpStandIn::answer(const QString& path, const QByteArray& body, const QByteArray& status)
{
    m_replies.insert(path, "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: "
                               + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
}

void HttpStandIn::answerRaw(const QString& path, const QByteArray& bytes)
{
    m_replies.insert(path, bytes);
}

void HttpStandIn::serve(QTcpSocket* socket)
{
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
        buffer->append(socket->readAll());
        if (buffer->size() > kMaxRequestBytes) {
            socket->abort();
            return;
        }
        const int end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer->left(end).split('\n');
        const QList<QByteArray> start = lines.first().trimmed().split(' ');
        Request request;
        int length = 0;
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines.at(i).indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = lines.at(i).left(colon).trimmed().toLower();
            request.headers.insert(name, lines.at(i).mid(colon + 1).trimmed());
        }
        length = request.headers.value("content-length").toInt();
        if (buffer->size() < end + 4 + length)
            return;
        request.method = start.value(0);
        const QUrl target(QString::fromLatin1(start.value(1)));
        request.path = target.path();
        request.query = QUrlQuery(target.query());
        request.body = buffer->mid(end + 4, length);
        buffer->clear();
        const QByteArray reply = m_replies.value(
            request.path, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        m_requests << request;
        socket->write(reply);
        socket->disconnectFromHost();
    });
}

} // namespace BelvoTest
