#include "app/net/OrvelHttpServer.h"

#include "app/log/AppLog.h"
#include "app/settings/CoreOptions.h"

#include <QFile>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

// Static libraries drop resources nobody references; the server pulls its pages in itself.
static void initLogPages()
{
    Q_INIT_RESOURCE(logpages);
}

namespace Vesk::Orvel {

namespace {

// Clients only listen; anything bigger than this coming from one is refused.
constexpr quint64 kMaxIncomingMessage = 4096;

struct Route
{
    const char* path;
    const char* resource;
};

const Route kPages[] = {
    {"/rawLog", ":/HTMLs/rawLog.html"},
    {"/fmtLog", ":/HTMLs/fmtLog.html"},
};

QByteArray pathOf(const QByteArray& target)
{
    const int query = target.indexOf('?');
    return query < 0 ? target : target.left(query);
}

} // namespace

OrvelHttpServer::OrvelHttpServer(QObject* parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
    , m_sockets(new QWebSocketServer(QStringLiteral("BELVO"), QWebSocketServer::NonSecureMode, this))
{
    initLogPages();
    connect(m_server, &QTcpServer::newConnection, this, &OrvelHttpServer::acceptConnections);
    connect(m_sockets, &QWebSocketServer::newConnection, this, &OrvelHttpServer::acceptClients);
}

OrvelHttpServer::~OrvelHttpServer()
{
    // After this no thread hands in a line: removal waits for the log mutex.
    if (m_sinkAdded)
        removeLogSink(this);
}

bool OrvelHttpServer::start()
{
    if (m_server->isListening())
        return true;
    QSettings settings(System::CoreOptions::settingsPath(), QSettings::IniFormat);
    const QString addressText =
        settings.value(QStringLiteral("Logging/HttpServerAddress"), QStringLiteral("127.0.0.1")).toString();
    QHostAddress address(addressText);
    if (address.isNull()) {
        qCWarning(lcApp, "log web server: \"%s\" is not an address, listening on 127.0.0.1", qPrintable(addressText));
        address = QHostAddress::LocalHost;
    }
    bool ok = false;
    const int port = settings.value(QStringLiteral("Logging/HttpServerPort"), 58080).toInt(&ok);
    if (!ok || port < 0 || port > 65535) {
        qCWarning(lcApp, "log web server: the port setting is not a port number, using 58080");
    }
    const quint16 chosen = (ok && port >= 0 && port <= 65535) ? quint16(port) : quint16(58080);

    if (!m_server->listen(address, chosen)) {
        qCWarning(lcApp, "log web server cannot listen on %s:%u: %s", qPrintable(address.toString()), unsigned(chosen),
                  qPrintable(m_server->errorString()));
        return false;
    }
    if (!m_sinkAdded) {
        addLogSink(this);
        m_sinkAdded = true;
    }
    return true;
}

bool OrvelHttpServer::isListening() const
{
    return m_server->isListening();
}

QHostAddress OrvelHttpServer::address() const
{
    return m_server->isListening() ? m_server->serverAddress() : QHostAddress();
}

quint16 OrvelHttpServer::port() const
{
    return m_server->isListening() ? m_server->serverPort() : 0;
}

int OrvelHttpServer::clientCount() const
{
    return m_clientCount.load();
}

void OrvelHttpServer::logLine(QtMsgType, const QString& line)
{
    // Called on the logging thread with the log mutex held: queue the line and let the
    // server's thread send it, so a slow client never holds up the program.
    if (m_clientCount.load() == 0)
        return;
    QMutexLocker lock(&logMutex());
    if (m_overflow)
        return;
    m_pendingBytes += line.size();   // characters; the same as bytes for the usual ASCII lines
    if (m_pendingBytes > kMaxClientBacklog) {
        // The server's thread has not kept up: every client is that far behind.
        m_overflow = true;
        m_pending.clear();
        m_pendingBytes = 0;
    } else {
        m_pending.append(line);
    }
    if (!m_deliveryPosted) {
        m_deliveryPosted = true;
        QMetaObject::invokeMethod(this, &OrvelHttpServer::deliver, Qt::QueuedConnection);
    }
}

void OrvelHttpServer::acceptConnections()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // Room for one byte past the cap, so an overlong head is seen as such.
        socket->setReadBufferSize(kMaxHeadBytes + 1);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readHead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            readHead(socket);
    }
}

void OrvelHttpServer::readHead(QTcpSocket* socket)
{
    // Only peek: a WebSocket upgrade goes on with the socket exactly as it arrived.
    const QByteArray head = socket->peek(kMaxHeadBytes + 1);
    const int end = head.indexOf("\r\n\r\n");
    if (end < 0 || end + 4 > kMaxHeadBytes) {
        if (head.size() > kMaxHeadBytes) {
            disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
            answer(socket, "431 Request Header Fields Too Large", QByteArray(), QByteArray());
        }
        return;
    }
    const int lineEnd = head.indexOf("\r\n");
    const QList<QByteArray> requestLine = head.left(lineEnd).split(' ');
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1.")) {
        answer(socket, "400 Bad Request", QByteArray(), QByteArray());
        return;
    }
    const QByteArray& method = requestLine.at(0);
    const QByteArray path = pathOf(requestLine.at(1));

    if (path == "/logData") {
        if (method != "GET") {
            answer(socket, "405 Method Not Allowed", QByteArray(), QByteArray(), "Allow: GET\r\n");
            return;
        }
        socket->setReadBufferSize(0);
        // The WebSocket server takes the socket over, its clean-up included.
        disconnect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Entries of upgrades that failed are otherwise dropped only when one succeeds, so a
        // peer failing handshakes over and over would grow the list without end.
        m_handedOver.removeAll(QPointer<QTcpSocket>());
        m_handedOver.append(socket);
        m_sockets->handleConnection(socket);
        return;
    }
    for (const Route& route : kPages) {
        if (path != route.path)
            continue;
        if (method != "GET") {
            answer(socket, "405 Method Not Allowed", QByteArray(), QByteArray(), "Allow: GET\r\n");
            return;
        }
        QFile page(QString::fromLatin1(route.resource));
        if (!page.open(QIODevice::ReadOnly)) {
            answer(socket, "500 Internal Server Error", QByteArray(), QByteArray());
            return;
        }
        answer(socket, "200 OK", "text/html; charset=utf-8", page.readAll());
        return;
    }
    answer(socket, "404 Not Found", QByteArray(), QByteArray());
}

void OrvelHttpServer::answer(QTcpSocket* socket, const QByteArray& status, const QByteArray& type,
                             const QByteArray& body, const QByteArray& extra)
{
    // Whatever else the peer sent is not read: one answer per connection.
    socket->readAll();
    QByteArray reply = "HTTP/1.1 " + status + "\r\n";
    if (!type.isEmpty())
        reply += "Content-Type: " + type + "\r\n";
    reply += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extra + "\r\n";
    socket->write(reply + body);
    socket->disconnectFromHost();
}

void OrvelHttpServer::acceptClients()
{
    while (QWebSocket* client = m_sockets->nextPendingConnection()) {
        client->setParent(this);
        client->setMaxAllowedIncomingFrameSize(kMaxIncomingMessage);
        client->setMaxAllowedIncomingMessageSize(kMaxIncomingMessage);
        QPointer<QTcpSocket> transport;
        for (int i = m_handedOver.size() - 1; i >= 0; --i) {
            QTcpSocket* s = m_handedOver.at(i);
            if (!s) {
                m_handedOver.removeAt(i);
            } else if (s->peerPort() == client->peerPort() && s->peerAddress() == client->peerAddress()) {
                transport = s;
                m_handedOver.removeAt(i);
            }
        }
        connect(client, &QWebSocket::disconnected, this, [this, client] {
            forgetClient(client);
            client->deleteLater();
        });
        m_clients.append({client, transport});
        m_clientCount.fetch_add(1);
    }
}

void OrvelHttpServer::deliver()
{
    QStringList lines;
    bool overflow = false;
    {
        QMutexLocker lock(&logMutex());
        lines.swap(m_pending);
        m_pendingBytes = 0;
        m_deliveryPosted = false;
        overflow = m_overflow;
        m_overflow = false;
    }
    // Work on a copy: dropping a client changes the list.
    const QList<Client> clients = m_clients;
    for (const Client& c : clients) {
        if (overflow) {
            dropClient(c.socket, "lines came faster than the server could send them");
            continue;
        }
        for (const QString& line : qAsConst(lines))
            c.socket->sendTextMessage(line);
        if (c.transport && c.transport->bytesToWrite() > kMaxClientBacklog)
            dropClient(c.socket, "more than 4 MiB behind");
    }
}

void OrvelHttpServer::forgetClient(QWebSocket* client)
{
    for (int i = 0; i < m_clients.size(); ++i) {
        if (m_clients.at(i).socket == client) {
            m_clients.removeAt(i);
            m_clientCount.fetch_sub(1);
            return;
        }
    }
}

void OrvelHttpServer::dropClient(QWebSocket* client, const char* why)
{
    forgetClient(client);
    qCWarning(lcApp, "log web server: dropped the client %s:%u, %s", qPrintable(client->peerAddress().toString()),
              unsigned(client->peerPort()), why);
    client->abort();
    client->deleteLater();
}

} // namespace Vesk::Orvel
