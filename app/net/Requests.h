#pragma once

#include <QByteArray>
#include <QPair>
#include <QSet>
#include <QString>
#include <QUrl>

class QEventLoop;
class QNetworkReply;

namespace Requests {

constexpr int kTransferTimeoutMs = 5000;
constexpr unsigned long kRetryPauseMs = 71;

// One blocking request on a private network access manager: a GET for a null body, else a
// POST of `body`. Returns a new array (owned by the caller) with the body, or the error text.
// The URL's user and password answer an authentication challenge and never travel in the URL.
QByteArray* httpRequest(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
                        QSet<QPair<QByteArray, QByteArray>>* headers, int* error);

// Like httpRequest with up to `attempts` tries (at least one). `*loop` names the waiting loop for
// the whole call, so another party may end it with exit(-1); it is null again on return.
// On success the body goes to `*out`, or into `filePath` when `out` is null, and null is returned;
// otherwise a new text with the last error.
QString* fileHttpRequest(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
                         const QString& filePath, QEventLoop** loop, unsigned attempts, QByteArray* out);

// One warning naming the error, its text and the URL without user info and query.
void printReplyError(QNetworkReply* reply);

} // namespace Requests
