#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <memory>

class QTcpSocket;

namespace BelvoTest {

class TestCa;
class TlsServer;

// A whole HTTP/1.1 answer that closes the connection.
QByteArray httpAnswer(const QByteArray& status, const QByteArray& body, const QByteArray& extra = QByteArray());

// A scripted HTTP/1.1 peer on 127.0.0.1, plain or TLS, for the cloud service, the project
// storage and the other REST peers. It records every complete request. A request takes the
// next reply given in turn while there is one, whatever its path; otherwise the canned reply
// of its path (without query), unless the reply function answered it first; otherwise, as built,
// a 404 or no answer at all (the connection
// stays open, as with a peer that hangs). Runs on the caller's thread, which suits clients
// that wait in a local event loop.
class HttpStandIn : public QObject
{
public:
    enum Unanswered { NotFound, Silent };

    struct Request
    {
        QByteArray method;
        QString path;
        QUrlQuery query;
        // Header names in lower case.
        QMap<QByteArray, QByteArray> headers;
        QByteArray body;
        // Start line, headers and body as they came.
        QByteArray raw;
    };

    // On `port` when it is given: an address stored before the application existed.
    explicit HttpStandIn(Unanswered unanswered = NotFound, quint16 port = 0);
    ~HttpStandIn() override;

    // Serves TLS with the authority's server certificate from now on.
    bool useTls(const TestCa& ca);
    quint16 port() const;
    // "127.0.0.1:<port>", and the same with an explicit "http://" in front.
    QString hostAndPort() const;
    QString httpAddress() const;
    // An address on the stand-in, "https" once it serves TLS.
    QUrl url(const QString& path = QStringLiteral("/x"), const QString& userInfo = QString()) const;

    // The reply to every later request for `path`: a status line, a JSON content type and the body.
    void answer(const QString& path, const QByteArray& body, const QByteArray& status = "200 OK");
    // Raw bytes written as they are, after which the connection closes.
    void answerRaw(const QString& path, const QByteArray& bytes);
    // Replies for the next requests, one each in order; an empty one leaves its request unanswered.
    void answerInTurn(const QList<QByteArray>& replies) { m_inTurn += replies; }
    // Tried before the canned replies: true when it answered the request into `reply` (an empty
    // reply leaves the request unanswered), false to let the canned replies answer.
    using Responder = std::function<bool(const Request& request, QByteArray* reply)>;
    void answerWith(Responder responder) { m_responder = std::move(responder); }

    // Answers the oldest request left unanswered whose connection is still open, as a peer that
    // was slow to answer; false when none waits.
    bool answerLater(const QByteArray& reply);

    const QList<Request>& requests() const { return m_requests; }
    int connections() const { return m_connections; }
    // Forgets the requests and the connections left unanswered (which stay as they are).
    void clearRequests()
    {
        m_requests.clear();
        m_waiting.clear();
    }

private:
    void serve(QTcpSocket* socket);
    QByteArray replyTo(const Request& request);

    std::unique_ptr<TlsServer> m_server;
    const Unanswered m_unanswered;
    QList<QByteArray> m_inTurn;
    Responder m_responder;
    QMap<QString, QByteArray> m_replies;
    QList<Request> m_requests;
    QList<QPointer<QTcpSocket>> m_waiting;
    int m_connections = 0;
};

} // namespace BelvoTest
