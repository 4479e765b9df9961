#pragma once

#include "app/log/OrvelLog.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <atomic>

class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

namespace Vesk::Orvel {

// The log web server: the pages "/rawLog" and "/fmtLog" and the WebSocket "/logData", which
// carries every log line logged after the client connected as one text frame.
//
// It listens on "Logging/HttpServerAddress" (127.0.0.1 unless set) and "Logging/HttpServerPort"
// (58080), read from "belvo.conf" itself because it starts before the client settings exist.
// Lines may arrive on any thread; they are handed to the server's own thread, where every
// client is served.
class OrvelHttpServer : public QObject, public ILogSink
{
    Q_OBJECT

public:
    // A request head (request line and header fields) may not be longer than this.
    static constexpr int kMaxHeadBytes = 8192;
    // A WebSocket client that has this many bytes of lines not yet sent to it is dropped.
    static constexpr qint64 kMaxClientBacklog = 4 * 1024 * 1024;

    explicit OrvelHttpServer(QObject* parent = nullptr);
    ~OrvelHttpServer() override;

    // Listens and starts taking log lines. A port that cannot be bound gives one warning and
    // false; the program goes on without the server.
    bool start();
    bool isListening() const;
    QHostAddress address() const;
    quint16 port() const;   // the bound port, 0 when not listening
    int clientCount() const;

    void logLine(QtMsgType type, const QString& line) override;

private:
    void acceptConnections();
    void readHead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QByteArray& status, const QByteArray& type, const QByteArray& body,
                const QByteArray& extra = QByteArray());
    void acceptClients();
    void deliver();
    void forgetClient(QWebSocket* client);
    void dropClient(QWebSocket* client, const char* why);

    QTcpServer* m_server;
    QWebSocketServer* m_sockets;
    // A client and the socket under it, whose write buffer says how far behind the client is.
    struct Client
    {
        QWebSocket* socket;
        QPointer<QTcpSocket> transport;
    };
    QList<Client> m_clients;
    QList<QPointer<QTcpSocket>> m_handedOver;   // upgrades under way
    std::atomic<int> m_clientCount{0};
    bool m_sinkAdded = false;

    // Guarded by the log mutex: lines waiting to be handed to the clients.
    QStringList m_pending;
    qint64 m_pendingBytes = 0;
    bool m_deliveryPosted = false;
    bool m_overflow = false;
};

} // namespace Vesk::Orvel
