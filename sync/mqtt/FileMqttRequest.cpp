/*
 * Fetches one MQTT message synchronously by running a local event loop until the manager reports
 * the reply as finished. Each attempt creates a new reply from the same request; a reply without
 * error ends the call, while an error is logged, remembered and followed by another attempt. An
 * aborted wait or a failed file write returns at once without a retry.
 */
#include "sync/mqtt/FileMqttRequest.h"

#include <QEventLoop>
#include <QFile>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QThread>

#include "sync/SyncLog.h"
#include "sync/mqtt/QMqttAccessManager.h"
#include "sync/mqtt/QMqttReply.h"
#include "sync/mqtt/QMqttRequest.h"
#include "sync/mqtt/QMqttSocket.h"

namespace Requests {

QString* fileMqttRequest(const QUrl& url, QMqttSocket& socket, const QStringList& topics, const QString& filePath,
                         QEventLoop** loop, unsigned attempts, QByteArray* out)
{
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    ssl.setProtocol(QSsl::SecureProtocols);

    QMqttRequest request(url);
    request.setSslConfiguration(ssl);
    request.assign(&socket);
    request.setIdleDuration(2000);
    request.setTopics(topics);

    QMqttAccessManager manager;
    QEventLoop local;
    // The loop lives on this stack, so the caller's pointer is good only until the call returns.
    if (loop)
        *loop = &local;
    QString lastError;
    for (unsigned attempt = 0; attempt < attempts; ++attempt) {
        QMqttReply* reply = manager.exec(request);
        const QMetaObject::Connection done =
            QObject::connect(&manager, &QMqttAccessManager::finished, &local, [&](QMqttReply* finished) {
                // Ends the wait only for this attempt's reply, not for another one of the manager.
                if (finished == reply)
                    local.quit();
            });
        const int code = local.exec();
        QObject::disconnect(done);
        // `quit` ends the loop with 0, so a negative code can only come from an outside `exit`.
        if (code < 0) {
            delete reply;
            return new QString(QStringLiteral("loop aborted by exit"));
        }
        if (reply->error() == QMqttReply::NoError) {
            // The payload is taken out first, because the reply is deleted before the payload is
            // stored.
            const QByteArray payload = reply->takeAll();
            delete reply;
            if (out) {
                *out = payload;
                return nullptr;
            }
            QFile file(filePath);
            if (!file.open(QIODevice::WriteOnly) || file.write(payload) != payload.size()) {
                qCWarning(lcSync, "MQTT: cannot write %s: %s", qPrintable(filePath), qPrintable(file.errorString()));
                return new QString(file.errorString());
            }
            return nullptr;
        }
        lastError = reply->errorString();
        qCWarning(lcSync, "MQTT: fetch from %s failed, attempt %u of %u: error %d, %s",
                  qPrintable(url.toString(QUrl::RemovePassword)), attempt + 1, attempts, int(reply->error()),
                  qPrintable(lastError));
        delete reply;
        QThread::msleep(71);
    }
    // With `attempts` at 0 this is an empty text, but still a non-null pointer and so a failure.
    return new QString(lastError);
}

} // namespace Requests
