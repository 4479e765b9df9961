/*
 * Drives Requests::httpRequest and Requests::fileHttpRequest over local connections to an
 * HttpStandIn and checks both what comes back and what was sent. A test queues raw answers in the
 * order they are to be served, makes a call that returns once the outcome is known, then reads the
 * recorded requests. httpRequest hands back bytes the caller owns and reports through an int,
 * where 0 is success. fileHttpRequest returns null on success and an owned failure text otherwise,
 * with the body going to a QByteArray or to a path.
 */
#include "app/net/Requests.h"
#include "support/HttpStandIn.h"
#include "support/MessageCapture.h"
#include "support/TestCa.h"
#include "support/TestMain.h"
#include "support/TrustedCa.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

using BelvoTest::HttpStandIn;
using BelvoTest::httpAnswer;

// Qt Test finds the private slots through the meta-object. tls_data is not a test of its own: it
// supplies the rows that tls runs on.
class tst_Requests : public QObject
{
    Q_OBJECT

private slots:
    void getAndPost();
    void notFound();
    void cutAnswer();
    void silentServerTimesOut();
    void tls_data();
    void tls();
    void basicChallenge();
    void retries();
    void singleTryForZeroAttempts();
    void loopAbort();
    void writesFile();
    void cutDownload();
};

// An empty body makes the call a GET and a non-empty one a POST, so the same function is called
// twice and the raw requests are compared.
void tst_Requests::getAndPost()
{
    HttpStandIn r(HttpStandIn::Silent);
    r.answerInTurn({httpAnswer("200 OK", "hello"), httpAnswer("200 OK", "posted")});
    // Starts at -1 so that a 0 afterwards must have been written by the call.
    int error = -1;
    QSet<QPair<QByteArray, QByteArray>> headers{{"X-Token", "abc"}};
    QScopedPointer<QByteArray> got(Requests::httpRequest(r.url(), QByteArray(), "text/plain", &headers, &error));
    QCOMPARE(*got, QByteArray("hello"));
    QCOMPARE(error, 0);
    QVERIFY(r.requests().at(0).raw.startsWith("GET /x HTTP/1.1\r\n"));
    QVERIFY(r.requests().at(0).raw.contains("X-Token: abc\r\n"));
    got.reset(Requests::httpRequest(r.url(), "{\"a\":1}", "application/json", nullptr, &error));
    QCOMPARE(*got, QByteArray("posted"));
    QVERIFY(r.requests().at(1).raw.startsWith("POST /x HTTP/1.1\r\n"));
    QVERIFY(r.requests().at(1).raw.contains("Content-Type: application/json\r\n"));
    // {"a":1} is 7 bytes long and must follow the blank line with nothing after it.
    QVERIFY(r.requests().at(1).raw.contains("Content-Length: 7\r\n"));
    QVERIFY(r.requests().at(1).raw.endsWith("\r\n\r\n{\"a\":1}"));
}

// The served body is just "no", so the words "Not Found" in the result must come from the status
// reason: on failure the caller gets an error text through the same return value.
void tst_Requests::notFound()
{
    HttpStandIn r(HttpStandIn::Silent);
    r.answerInTurn({httpAnswer("404 Not Found", "no")});
    int error = -1;
    QScopedPointer<QByteArray> got(Requests::httpRequest(r.url(), QByteArray(), QByteArray(), nullptr, &error));
    QCOMPARE(error, int(QNetworkReply::ContentNotFoundError));
    QVERIFY(got->contains("Not Found"));
}

void tst_Requests::cutAnswer()
{
    // The server closes after 7 of the 400 bytes it announced: never a finished answer, however
    // the network stack reports the close.
    HttpStandIn r(HttpStandIn::Silent);
    r.answerInTurn({QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 400\r\n\r\n{\"id\":4")});
    int error = -1;
    QScopedPointer<QByteArray> got(Requests::httpRequest(r.url(), QByteArray(), QByteArray(), nullptr, &error));
    QCOMPARE(error, int(QNetworkReply::RemoteHostClosedError));
    // The bytes that did arrive must not be passed on as the result, since a caller could take
    // them for the start of real JSON.
    QVERIFY(!got->startsWith("{"));
}

// No answer is queued, so the call has to end by its own timeout, which Qt reports as
// OperationCanceledError.
void tst_Requests::silentServerTimesOut()
{
    HttpStandIn r(HttpStandIn::Silent);
    int error = -1;
    QElapsedTimer t;
    t.start();
    QScopedPointer<QByteArray> got(Requests::httpRequest(r.url(), QByteArray(), QByteArray(), nullptr, &error));
    // Qt runs the transfer timer as a coarse timer, which may fire up to 5 % early.
    const qint64 ms = t.elapsed();
    // The lower bound shows that the call really waited instead of failing at once, the upper one
    // that it gave up by itself. Time, error and text go into the message so that a miss can be
    // judged from the log.
    QVERIFY2(ms >= 4500 && ms < 9000, qPrintable(QStringLiteral("%1 ms, error %2, %3").arg(ms).arg(error).arg(QString::fromUtf8(*got))));
    QCOMPARE(error, int(QNetworkReply::OperationCanceledError));
}

void tst_Requests::tls_data()
{
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<int>("error");
    QTest::addColumn<QByteArray>("body");

    // The body is compared only when the expected error is 0, so the second row leaves it empty.
    QTest::newRow("trusted authority") << true << 0 << QByteArray("secure hello");
    QTest::newRow("unknown authority") << false << int(QNetworkReply::SslHandshakeFailedError) << QByteArray();
}

void tst_Requests::tls()
{
    QFETCH(bool, trusted);
    QFETCH(int, error);
    QFETCH(QByteArray, body);

    const BelvoTest::TestCa& known = BelvoTest::TestCa::shared();
    // A named object, so it lasts until the end of the test and covers both calls below.
    const BelvoTest::TrustedCa trust(known);

    BelvoTest::TestCa stranger;
    if (!trusted)
        QVERIFY2(stranger.create(QStringLiteral("Unknown CA")), qPrintable(stranger.errorString()));
    HttpStandIn r(HttpStandIn::Silent);
    QVERIFY(r.useTls(trusted ? known : stranger));
    r.answerInTurn({httpAnswer("200 OK", "secure hello"), httpAnswer("200 OK", "secure file")});
    int got = -1;
    QScopedPointer<QByteArray> reply(Requests::httpRequest(r.url(), QByteArray(), QByteArray(), nullptr, &got));
    QCOMPARE(got, error);
    if (error == 0) {
        QCOMPARE(*reply, body);
        QVERIFY(r.requests().value(0).raw.startsWith("GET /x HTTP/1.1\r\n"));
    } else {
        // A refused handshake still yields an error text, but no request may have been recorded:
        // nothing of the HTTP exchange may reach a peer whose certificate was not accepted.
        QVERIFY(!reply->isEmpty());
        QVERIFY(r.requests().isEmpty());
    }
    QByteArray out;
    // The file variant must agree with httpRequest on whom to trust: null, meaning success, is
    // expected in the trusted row only.
    QScopedPointer<QString> failed(Requests::fileHttpRequest(r.url(), QByteArray(), QByteArray(), QString(), nullptr, 1, &out));
    QCOMPARE(failed.isNull(), error == 0);
    if (error == 0)
        QCOMPARE(out, QByteArray("secure file"));
}

// Credentials in the URL are held back until the server asks for them. The first request goes out
// without Authorization, the 401 brings a second one that has it, and so a single call makes two
// requests.
void tst_Requests::basicChallenge()
{
    HttpStandIn r(HttpStandIn::Silent);
    const QByteArray challenge = httpAnswer("401 Unauthorized", "", "WWW-Authenticate: Basic realm=\"x\"\r\n");
    r.answerInTurn({challenge, httpAnswer("200 OK", "in")});
    // Lives through all three calls, so the checks at the end cover the messages of each.
    BelvoTest::MessageCapture cap;
    int error = -1;
    QScopedPointer<QByteArray> got(
        Requests::httpRequest(r.url(QStringLiteral("/x"), QStringLiteral("u:secret")), QByteArray(), QByteArray(), nullptr, &error));
    QCOMPARE(*got, QByteArray("in"));
    QCOMPARE(r.requests().size(), 2);
    QVERIFY(!r.requests().at(0).raw.contains("Authorization"));
    QVERIFY(r.requests().at(1).raw.contains("Authorization: Basic " + QByteArray("u:secret").toBase64()));

    // With only refusals queued the call must end in an error, and its text must not reveal the
    // password.
    r.answerInTurn({challenge, challenge});
    got.reset(Requests::httpRequest(r.url(QStringLiteral("/x"), QStringLiteral("u:secret")), QByteArray(), QByteArray(), nullptr, &error));
    QVERIFY(error != 0);
    QVERIFY(!got->contains("secret"));
    QEventLoop* loop = nullptr;
    QScopedPointer<QString> failed(Requests::fileHttpRequest(r.url(QStringLiteral("/x?k=v"), QStringLiteral("u:secret")),
                                                             QByteArray(), QByteArray(), QString(), &loop, 1, nullptr));
    QVERIFY(failed);
    QVERIFY(!failed->contains(QLatin1String("secret")));
    QVERIFY(!cap.contains(QStringLiteral("secret")));
    QVERIFY(!cap.contains(QStringLiteral("k=v")));
}

// Three tries are allowed and the first two get a 500, so the third answer is delivered. Each
// failed try leaves one warning, hence 2, and the run must take at least 2 * 71 = 142 ms, which
// shows that the retries do not follow at once.
void tst_Requests::retries()
{
    HttpStandIn r(HttpStandIn::Silent);
    r.answerInTurn({httpAnswer("500 Internal Server Error", ""), httpAnswer("500 Internal Server Error", ""),
                    httpAnswer("200 OK", "third")});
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
    // The caller's pointer must be null again on return, or it would be left pointing at a loop
    // that is no longer in use.
    QVERIFY(!loop);
}

// An attempt count of 0 still sends one request. The queued 200 must stay unused, which shows that
// the 500 was not retried.
void tst_Requests::singleTryForZeroAttempts()
{
    HttpStandIn r(HttpStandIn::Silent);
    r.answerInTurn({httpAnswer("500 Internal Server Error", ""), httpAnswer("200 OK", "late")});
    QByteArray out;
    QScopedPointer<QString> failed(Requests::fileHttpRequest(r.url(), QByteArray(), QByteArray(), QString(), nullptr, 0, &out));
    QVERIFY(failed);
    QCOMPARE(r.requests().size(), 1);
}

void tst_Requests::loopAbort()
{
    HttpStandIn r(HttpStandIn::Silent);
    QEventLoop* loop = nullptr;
    // Captured by reference because the pointer is still null here; fileHttpRequest fills it in
    // while it waits, and the timer fires inside that wait.
    QTimer::singleShot(100, [&loop] {
        if (loop)
            loop->exit(-1);
    });
    QByteArray out;
    QScopedPointer<QString> failed(Requests::fileHttpRequest(r.url(), QByteArray(), QByteArray(), QString(), &loop, 3, &out));
    QVERIFY(failed);
    QCOMPARE(*failed, QStringLiteral("loop aborted by exit"));
    QVERIFY(!loop);
}

void tst_Requests::writesFile()
{
    HttpStandIn r(HttpStandIn::Silent);
    // The second answer is a good one, so the later failure can only come from the path and not
    // from the server.
    r.answerInTurn({httpAnswer("200 OK", "file body"), httpAnswer("200 OK", "again")});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.bin"));
    QScopedPointer<QString> failed(Requests::fileHttpRequest(r.url(), QByteArray(), QByteArray(), path, nullptr, 1, nullptr));
    QVERIFY(!failed);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("file body"));
    // The parent directories do not exist, and the call must report that instead of creating them.
    const QString bad = dir.filePath(QStringLiteral("missing/dir/out.bin"));
    failed.reset(Requests::fileHttpRequest(r.url(), QByteArray(), QByteArray(), bad, nullptr, 1, nullptr));
    QVERIFY(failed);
    QVERIFY(!failed->isEmpty());
    QVERIFY(!QFile::exists(bad));
}

void tst_Requests::cutDownload()
{
    // 7 of the 400 announced bytes, then the close: a failed try, never a saved file, however
    // the network stack reports the close; the next try's whole answer is what gets saved.
    const QByteArray cut("HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\n{\"id\":4");
    HttpStandIn r(HttpStandIn::Silent);
    // The first call uses up the cut answer and the whole one within its 2 tries; the last cut
    // answer is left for the second call, which has a single try and so must fail without leaving
    // a file.
    r.answerInTurn({cut, httpAnswer("200 OK", "whole"), cut});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.bin"));
    QScopedPointer<QString> failed(Requests::fileHttpRequest(r.url(), QByteArray(), QByteArray(), path, nullptr, 2, nullptr));
    QVERIFY(!failed);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("whole"));
    const QString other = dir.filePath(QStringLiteral("other.bin"));
    failed.reset(Requests::fileHttpRequest(r.url(), QByteArray(), QByteArray(), other, nullptr, 1, nullptr));
    QVERIFY(failed);
    QVERIFY(!QFile::exists(other));
}

// The class is declared in a .cpp file, so its moc output has to be included below; without it the
// Q_OBJECT members would have no definitions.
BELVO_TEST_MAIN(tst_Requests)
#include "tst_requests.moc"
