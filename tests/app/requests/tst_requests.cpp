/*
 * Checks Requests::httpRequest and Requests::fileHttpRequest against a small scripted HTTP server
 * that lives in the same thread as the tests. A test fills Responder::script, makes a call, and
 * compares the result with the bytes collected in Responder::requests. The server can only answer
 * while an event loop runs, so the exchange takes place inside the loop that the call under test
 * spins while it waits. For TLS, useTls must come before url, because the scheme follows from the
 * certificate being set.
 */
#include "app/Requests.h"
#include "support/MessageCapture.h"
#include "support/TestCa.h"
#include "support/TestMain.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace {

// Builds a complete raw response with a matching length, for example Content-Length: 5 for
// "hello". The extra text must consist of whole header lines, each ending in \r\n, because the
// blank line that closes the headers is added right after it.
QByteArray answer(const QByteArray& status, const QByteArray& body, const QByteArray& extra = QByteArray())
{
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

// Plain TCP, or TLS with the given certificate once one is set.
class MaybeTlsServer : public QTcpServer
{
public:
    QSslCertificate certificate;
    QSslKey key;

protected:
    // Called by QTcpServer for each accepted connection. The certificate is looked at here, so it
    // has to be set before a client connects.
    void incomingConnection(qintptr descriptor) override
    {
        if (certificate.isNull()) {
            QTcpServer::incomingConnection(descriptor);
            return;
        }
        // Owned by the server, so a socket that is still open goes away with it at the latest.
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(certificate);
        socket->setPrivateKey(key);
        // The server does not ask the client for a certificate; the client's check of the server
        // is not affected.
        socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        // An override has to queue the socket itself, or nextPendingConnection would never return
        // it. Reading can be hooked up as for plain TCP, since QSslSocket hands out decrypted data
        // only.
        addPendingConnection(socket);
        socket->startServerEncryption();
    }
};

// Answers each request with the next scripted reply; an empty reply means staying silent.
class Responder : public QObject
{
public:
    MaybeTlsServer server;
    // Consumed from the front, one entry per complete request, across all connections.
    QList<QByteArray> script;
    // Holds each complete request as raw bytes, headers and body, including those that get no
    // reply.
    QList<QByteArray> requests;

    Responder()
    {
        // No port is given, so the system picks a free one and url() reads it back.
        server.listen(QHostAddress(QStringLiteral("127.0.0.1")));
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                // TCP may deliver a request in pieces, so each connection collects its own bytes.
                // The buffer is freed when its socket is destroyed, which is after the last
                // readyRead that could use it.
                auto* buffer = new QByteArray;
                connect(s, &QObject::destroyed, [buffer] { delete buffer; });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                connect(s, &QTcpSocket::readyRead, this, [this, s, buffer] {
                    buffer->append(s->readAll());
                    const int end = buffer->indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    // Stays 0 when there is no such header, as with a GET, so the request is
                    // complete at the blank line.
                    int length = 0;
                    // The prefix is 15 characters long, and trimmed() drops the \r that splitting
                    // at \n leaves behind. "Content-Length: 7" gives 7, so the request is complete
                    // once 7 bytes follow the 4 bytes of the blank line.
                    for (const QByteArray& line : buffer->left(end).split('\n'))
                        if (line.toLower().startsWith("content-length:"))
                            length = line.mid(15).trimmed().toInt();
                    if (buffer->size() < end + 4 + length)
                        return;
                    requests << *buffer;
                    buffer->clear();
                    // A script that has run out counts as an empty reply: the connection stays
                    // open and the client is left waiting.
                    const QByteArray reply = script.isEmpty() ? QByteArray() : script.takeFirst();
                    if (!reply.isEmpty()) {
                        s->write(reply);
                        // Closes only after the pending bytes are written, as the Connection:
                        // close header announces. The next request therefore comes over a new
                        // connection but still takes the next entry of the script.
                        s->disconnectFromHost();
                    }
                });
            }
        });
    }

    // Serves TLS with the certificate and key of an authority's server files.
    bool useTls(const BelvoTest::TestCa& ca)
    {
        // Only the first certificate in the file is served.
        const QList<QSslCertificate> certs = QSslCertificate::fromPath(ca.certFile());
        QFile keyFile(ca.keyFile());
        if (certs.isEmpty() || !keyFile.open(QIODevice::ReadOnly))
            return false;
        server.certificate = certs.first();
        // The key must be a PEM-encoded EC private key; if it cannot be read as one it comes out
        // null and the result is false.
        server.key = QSslKey(keyFile.readAll(), QSsl::Ec);
        return !server.key.isNull();
    }

    // userInfo takes the form "user:password" and is left out of the URL when empty.
    QUrl url(const QString& path = QStringLiteral("/x"), const QString& userInfo = QString()) const
    {
        const char* scheme = server.certificate.isNull() ? "http" : "https";
        QUrl u(QStringLiteral("%1://127.0.0.1:%2%3").arg(QLatin1String(scheme)).arg(server.serverPort()).arg(path));
        if (!userInfo.isEmpty())
            u.setUserInfo(userInfo);
        return u;
    }
};

} // namespace

// Has no fields: each test makes its own Responder, so script entries that were not used up cannot
// leak into the next test.
class tst_Requests : public QObject
{
    Q_OBJECT

private slots:
    void getAndPost();
    void notFound();
    void silentServerTimesOut();
    void tls_data();
    void tls();
    void basicChallenge();
    void retries();
    void singleTryForZeroAttempts();
    void loopAbort();
    void writesFile();
};

// The method is chosen by the body: empty gives a GET, non-empty a POST with its content type and
// length.
void tst_Requests::getAndPost()
{
    Responder r;
    r.script << answer("200 OK", "hello") << answer("200 OK", "posted");
    int error = -1;
    QSet<QPair<QByteArray, QByteArray>> headers{{"X-Token", "abc"}};
    QScopedPointer<QByteArray> got(Requests::httpRequest(r.url(), QByteArray(), "text/plain", &headers, &error));
    QCOMPARE(*got, QByteArray("hello"));
    QCOMPARE(error, 0);
    QVERIFY(r.requests.at(0).startsWith("GET /x HTTP/1.1\r\n"));
    QVERIFY(r.requests.at(0).contains("X-Token: abc\r\n"));
    got.reset(Requests::httpRequest(r.url(), "{\"a\":1}", "application/json", nullptr, &error));
    QCOMPARE(*got, QByteArray("posted"));
    QVERIFY(r.requests.at(1).startsWith("POST /x HTTP/1.1\r\n"));
    QVERIFY(r.requests.at(1).contains("Content-Type: application/json\r\n"));
    QVERIFY(r.requests.at(1).contains("Content-Length: 7\r\n"));
    QVERIFY(r.requests.at(1).endsWith("\r\n\r\n{\"a\":1}"));
}

// The body served is only "no", so finding "Not Found" proves that the result is built from the
// status reason when the request fails.
void tst_Requests::notFound()
{
    Responder r;
    r.script << answer("404 Not Found", "no");
    int error = -1;
    QScopedPointer<QByteArray> got(Requests::httpRequest(r.url(), QByteArray(), QByteArray(), nullptr, &error));
    QCOMPARE(error, int(QNetworkReply::ContentNotFoundError));
    QVERIFY(got->contains("Not Found"));
}

// The script is empty, so the server takes the request and never replies. Only the client's own
// timeout can end the call, and Qt reports that as OperationCanceledError.
void tst_Requests::silentServerTimesOut()
{
    Responder r;
    int error = -1;
    QElapsedTimer t;
    t.start();
    QScopedPointer<QByteArray> got(Requests::httpRequest(r.url(), QByteArray(), QByteArray(), nullptr, &error));
    // Qt runs the transfer timer as a coarse timer, which may fire up to 5 % early.
    const qint64 ms = t.elapsed();
    QVERIFY2(ms >= 4500 && ms < 9000, qPrintable(QStringLiteral("%1 ms, error %2, %3").arg(ms).arg(error).arg(QString::fromUtf8(*got))));
    QCOMPARE(error, int(QNetworkReply::OperationCanceledError));
}

// Each row gives whether the server's authority is trusted, the expected error and the expected
// body. The body matters only in the row with error 0.
void tst_Requests::tls_data()
{
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<int>("error");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("trusted authority") << true << 0 << QByteArray("secure hello");
    QTest::newRow("unknown authority") << false << int(QNetworkReply::SslHandshakeFailedError) << QByteArray();
}

void tst_Requests::tls()
{
    QFETCH(bool, trusted);
    QFETCH(int, error);
    QFETCH(QByteArray, body);

    // The client trusts the shared authority, as the system store would trust a real one.
    const BelvoTest::TestCa& known = BelvoTest::TestCa::shared();
    QSslConfiguration defaults = QSslConfiguration::defaultConfiguration();
    // The default configuration is shared by the whole process, so the old one is kept and put
    // back. The guard does this also when a QVERIFY or QCOMPARE returns early, which would
    // otherwise leave the test authority in place for later tests.
    const QSslConfiguration saved = defaults;
    defaults.setCaCertificates(known.caCertificates());
    QSslConfiguration::setDefaultConfiguration(defaults);
    const auto restore = qScopeGuard([saved] { QSslConfiguration::setDefaultConfiguration(saved); });

    // Created only for the untrusted row; its certificates are never added to the client's list,
    // so the handshake has to fail.
    BelvoTest::TestCa stranger;
    if (!trusted)
        QVERIFY2(stranger.create(QStringLiteral("Unknown CA")), qPrintable(stranger.errorString()));
    Responder r;
    QVERIFY(r.useTls(trusted ? known : stranger));
    r.script << answer("200 OK", "secure hello") << answer("200 OK", "secure file");
    int got = -1;
    QScopedPointer<QByteArray> reply(Requests::httpRequest(r.url(), QByteArray(), QByteArray(), nullptr, &got));
    QCOMPARE(got, error);
    if (error == 0) {
        QCOMPARE(*reply, body);
        QVERIFY(r.requests.value(0).startsWith("GET /x HTTP/1.1\r\n"));
    } else {
        QVERIFY(!reply->isEmpty());
        // The server records decrypted requests only, so an empty list shows that the client broke
        // off before sending any HTTP.
        QVERIFY(r.requests.isEmpty());
    }
    QByteArray out;
    QScopedPointer<QString> failed(Requests::fileHttpRequest(r.url(), QByteArray(), QByteArray(), QString(), nullptr, 1, &out));
    QCOMPARE(failed.isNull(), error == 0);
    if (error == 0)
        QCOMPARE(out, QByteArray("secure file"));
}

// First a 401 and then a 200 within one call: the credentials must be missing from the first
// request and present in the second. After that come refusals, where the password must not show up
// in a result, a failure text or a logged message.
void tst_Requests::basicChallenge()
{
    Responder r;
    r.script << answer("401 Unauthorized", "", "WWW-Authenticate: Basic realm=\"x\"\r\n") << answer("200 OK", "in");
    BelvoTest::MessageCapture cap;
    int error = -1;
    QScopedPointer<QByteArray> got(
        Requests::httpRequest(r.url(QStringLiteral("/x"), QStringLiteral("u:secret")), QByteArray(), QByteArray(), nullptr, &error));
    QCOMPARE(*got, QByteArray("in"));
    QCOMPARE(r.requests.size(), 2);
    QVERIFY(!r.requests.at(0).contains("Authorization"));
    QVERIFY(r.requests.at(1).contains("Authorization: Basic " + QByteArray("u:secret").toBase64()));

    r.script << answer("401 Unauthorized", "", "WWW-Authenticate: Basic realm=\"x\"\r\n")
             << answer("401 Unauthorized", "", "WWW-Authenticate: Basic realm=\"x\"\r\n");
    got.reset(Requests::httpRequest(r.url(QStringLiteral("/x"), QStringLiteral("u:secret")), QByteArray(), QByteArray(), nullptr, &error));
    QVERIFY(error != 0);
    QVERIFY(!got->contains("secret"));
    QEventLoop* loop = nullptr;
    // The query is added here to check that it stays out of the messages as well, not just the
    // password.
    QScopedPointer<QString> failed(Requests::fileHttpRequest(r.url(QStringLiteral("/x?k=v"), QStringLiteral("u:secret")),
                                                             QByteArray(), QByteArray(), QString(), &loop, 1, nullptr));
    QVERIFY(failed);
    QVERIFY(!failed->contains(QLatin1String("secret")));
    QVERIFY(!cap.contains(QStringLiteral("secret")));
    QVERIFY(!cap.contains(QStringLiteral("k=v")));
}

// Two 500 answers use up two of the three tries and the third succeeds. Two warnings are expected,
// one per failed try, and 2 * 71 = 142 ms is the least time the pauses between tries may take.
void tst_Requests::retries()
{
    Responder r;
    r.script << answer("500 Internal Server Error", "") << answer("500 Internal Server Error", "")
             << answer("200 OK", "third");
    BelvoTest::MessageCapture cap;
    QEventLoop* loop = nullptr;
    QByteArray out;
    QElapsedTimer t;
    t.start();
    QScopedPointer<QString> failed(Requests::fileHttpRequest(r.url(), QByteArray(), QByteArray(), QString(), &loop, 3, &out));
    QVERIFY(!failed);
    QCOMPARE(out, QByteArray("third"));
    QCOMPARE(cap.texts(QtWarningMsg).size(), 2);
    QVERIFY(t.elapsed() >= 2 * 71);
    QVERIFY(!loop);
}

// A count of 0 is treated as one try: one request is recorded, and the waiting 200 is never
// fetched.
void tst_Requests::singleTryForZeroAttempts()
{
    Responder r;
    r.script << answer("500 Internal Server Error", "") << answer("200 OK", "late");
    QByteArray out;
    QScopedPointer<QString> failed(Requests::fileHttpRequest(r.url(), QByteArray(), QByteArray(), QString(), nullptr, 0, &out));
    QVERIFY(failed);
    QCOMPARE(r.requests.size(), 1);
}

void tst_Requests::loopAbort()
{
    Responder r;   // silent
    QEventLoop* loop = nullptr;
    // Runs inside the wait of the call below, by which time loop has been filled in; that is why
    // it is captured by reference. Ending the loop from outside must give its own failure text
    // instead of a timeout.
    QTimer::singleShot(100, [&loop] {
        if (loop)
            loop->exit(-1);
    });
    QByteArray out;
    QScopedPointer<QString> failed(Requests::fileHttpRequest(r.url(), QByteArray(), QByteArray(), QString(), &loop, 3, &out));
    QVERIFY(failed);
    QCOMPARE(*failed, QStringLiteral("loop aborted by exit"));
    // On return the pointer must be cleared after an abort too, as it is after a success.
    QVERIFY(!loop);
}

void tst_Requests::writesFile()
{
    Responder r;
    r.script << answer("200 OK", "file body") << answer("200 OK", "again");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.bin"));
    QScopedPointer<QString> failed(Requests::fileHttpRequest(r.url(), QByteArray(), QByteArray(), path, nullptr, 1, nullptr));
    QVERIFY(!failed);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("file body"));
    // The directories above the file are missing while the server has a good answer ready, so the
    // failure must come from the path, with a text and without a file left behind.
    const QString bad = dir.filePath(QStringLiteral("missing/dir/out.bin"));
    failed.reset(Requests::fileHttpRequest(r.url(), QByteArray(), QByteArray(), bad, nullptr, 1, nullptr));
    QVERIFY(failed);
    QVERIFY(!failed->isEmpty());
    QVERIFY(!QFile::exists(bad));
}

// The moc output included below defines the meta-object of the test class, which is needed here
// because the class is declared in a .cpp file.
BELVO_TEST_MAIN(tst_Requests)
#include "tst_requests.moc"
