#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrlQuery>

#include <memory>

class QTcpSocket;

namespace BelvoTest {

class TestCa;
class TlsServer;

// A scripted HTTP/1.1 peer on 127.0.0.1, plain or TLS, for the cloud service and other REST
// peers. It records every complete request and answers it from the canned reply of its path
// (without query); a path without one gets 404. Runs on the caller's thread, which suits
// clients that wait in a local event loop.
class HttpStandIn : public QObject
{
public:
    struct Request
    {
        QByteArray method;
        QString path;
        QUrlQuery query;
        // Header names in lower case.
        QMap<QByteArray, QByteArray> headers;
        QByteArray body;
    };

    HttpStandIn();
    ~HttpStandIn() override;

    // Serves TLS with the authority's server certificate from now on.
    bool useTls(const TestCa& ca);
    quint16 port() const;
    // "127.0.0.1:<port>", and the same with an explicit "http://" in front.
    QString hostAndPort() const;
    QString httpAddress() const;

    // The reply to every later request for `path`: a status line, a JSON content type and the body.
    void answer(const QString& path, const QByteArray& body, const QByteArray& status = "200 OK");
    // Raw bytes written as they are, after which the connection closes.
    void answerRaw(const QString& path, const QByteArray& bytes);

    const QList<Request>& requests() const { return m_requests; }
    int connections() const { return m_connections; }
    void clearRequests() { m_requests.clear(); }

private:
    void serve(QTcpSocket* socket);

    std::unique_ptr<TlsServer> m_server;
    QMap<QString, QByteArray> m_replies;
    QList<Request> m_requests;
    int m_connections = 0;
};

} // namespace BelvoTest
