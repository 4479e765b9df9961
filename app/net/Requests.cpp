/*
 * Sends blocking HTTP requests and returns the body or an error text. Both entry points build the
 * request with send() and wait in a local event loop; the calling thread's other events are still
 * handled meanwhile, so the caller can be re-entered. httpRequest() makes one try and reports the
 * error code, while fileHttpRequest() repeats failed transfers, lets another party end the wait
 * and stores the body in memory or a file. The manager, the loop and the replies do not outlive
 * the call.
 */
#include "app/net/Requests.h"

#include "app/log/AppLog.h"
#include "app/values/Conversions.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslConfiguration>
#include <QThread>

#include <memory>

namespace Requests {

namespace {

// User info, query and fragment can carry credentials, so they are kept out of the log:
// "/a?key=1#top" is logged as "/a".
QString safeUrl(const QUrl& url)
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

// The request goes out without user info; the credentials answer the server's challenge once.
QNetworkReply* send(QNetworkAccessManager& nam, const QUrl& url, const QByteArray& body,
                    const QByteArray& contentType, const QSet<QPair<QByteArray, QByteArray>>* headers)
{
    QUrl target = url;
    target.setUserInfo(QString());
    QNetworkRequest request(target);
    // Counts time without any transfer, not the whole request: a long download goes on while bytes
    // arrive, and a silent server ends in an error, which also ends the caller's wait.
    request.setTransferTimeout(kTransferTimeoutMs);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setProtocol(QSsl::SecureProtocols);
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(ssl);
    if (headers)
        for (const auto& h : *headers)
            request.setRawHeader(h.first, h.second);

    const QString user = url.userName();
    const QString password = url.password();
    // Shared with the lambda, which outlives this function. A second challenge means the
    // credentials were refused; leaving the authenticator untouched then lets the request fail
    // instead of offering them again.
    auto asked = std::make_shared<bool>(false);
    QObject::connect(&nam, &QNetworkAccessManager::authenticationRequired, &nam,
                     [user, password, asked](QNetworkReply*, QAuthenticator* auth) {
                         if (*asked || (user.isEmpty() && password.isEmpty()))
                             return;
                         *asked = true;
                         auth->setUser(user);
                         auth->setPassword(password);
                     });
    // Null and empty differ here: QByteArray() sends a GET, while an empty but non-null array
    // sends a POST of length 0.
    if (body.isNull())
        return nam.get(request);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    return nam.post(request, body);
}

// The network stack can report a connection the server closed part way through its answer
// as a finished one: an answer shorter than it said it would be is that lost connection.
bool cutShort(const QNetworkReply* reply, qint64 received)
{
    // 600 bytes received of 1000 announced count as cut short. Without an announced length there
    // is nothing to compare, and with a content encoding the stack may have unpacked the body, so
    // its size need not match the length sent.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    return reply->error() == QNetworkReply::NoError && announced.isValid()
        && !reply->hasRawHeader("Content-Encoding") && received < announced.toLongLong();
}

const char kCutShort[] = "the answer was cut short";

} // namespace

void printReplyError(QNetworkReply* reply)
{
    qCWarning(lcApp).noquote() << QStringLiteral("request failed: %1, %2, %3")
                                      .arg(Vesk::Orvel::networkError(reply->error()), reply->errorString(),
                                           safeUrl(reply->url()));
}

QByteArray* httpRequest(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
                        QSet<QPair<QByteArray, QByteArray>>* headers, int* error)
{
    QNetworkAccessManager nam;
    QEventLoop loop;
    QNetworkReply* reply = send(nam, url, body, contentType, headers);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // If the reply has already finished, its signal will not come again and the loop would never
    // quit.
    if (!reply->isFinished())
        loop.exec();
    QNetworkReply::NetworkError outcome = reply->error();
    // On failure the caller gets the error text in place of any body the server sent along with
    // the error.
    QByteArray answer = outcome == QNetworkReply::NoError ? reply->readAll() : reply->errorString().toUtf8();
    if (cutShort(reply, answer.size())) {
        outcome = QNetworkReply::RemoteHostClosedError;
        answer = QByteArray(kCutShort);
    }
    if (error)
        *error = outcome;
    delete reply;
    return new QByteArray(answer);
}

QString* fileHttpRequest(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
                         const QString& filePath, QEventLoop** loop, unsigned attempts, QByteArray* out)
{
    QNetworkAccessManager nam;
    QEventLoop localLoop;
    if (loop)
        *loop = &localLoop;
    // Declared after localLoop and so destroyed before it: on every return path `*loop` is null
    // before the loop it named is gone.
    struct ResetLoop
    {
        QEventLoop** loop;
        ~ResetLoop()
        {
            if (loop)
                *loop = nullptr;
        }
    } reset{loop};

    QString lastError;
    const unsigned tries = attempts == 0 ? 1 : attempts;
    for (unsigned i = 0; i < tries; ++i) {
        QNetworkReply* reply = send(nam, url, body, contentType, nullptr);
        QObject::connect(reply, &QNetworkReply::finished, &localLoop, [&localLoop] { localLoop.exit(0); });
        // A finished reply ends the loop with 0, so a negative code can only come from the other
        // party's exit. That ends the whole call, with no further try.
        const int code = reply->isFinished() ? 0 : localLoop.exec();
        if (code < 0) {
            reply->abort();
            delete reply;
            return new QString(QStringLiteral("loop aborted by exit"));
        }
        QByteArray data = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
        if (cutShort(reply, data.size())) {
            // Saved, a cut download would pass for the whole file: it is a failed try.
            qCWarning(lcApp).noquote() << QStringLiteral("request failed: %1, %2").arg(QLatin1String(kCutShort), safeUrl(reply->url()));
            lastError = QLatin1String(kCutShort);
            delete reply;
            if (i + 1 < tries)
                QThread::msleep(kRetryPauseMs);
            continue;
        }
        if (reply->error() == QNetworkReply::NoError) {
            delete reply;
            // `*out` is assigned only here, so a failed call leaves its old content as it was.
            if (out) {
                *out = std::move(data);
                return nullptr;
            }
            // A write error is returned at once, since the transfer itself succeeded. An existing
            // file at the path is replaced only by commit().
            QSaveFile file(filePath);
            if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
                return new QString(QStringLiteral("cannot write %1: %2").arg(filePath, file.errorString()));
            return nullptr;
        }
        printReplyError(reply);
        lastError = reply->errorString();
        delete reply;
        // No pause follows the last try: three failed tries sleep twice, 142 ms in all. The sleep
        // blocks the thread, events included.
        if (i + 1 < tries)
            QThread::msleep(kRetryPauseMs);
    }
    return new QString(lastError);
}

} // namespace Requests
