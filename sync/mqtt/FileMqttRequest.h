#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

class QEventLoop;
class QMqttSocket;

namespace Requests {

// Blocking fetch of one broker message over the persistent socket's connection, which stays open
// for the socket to adopt. Up to `attempts` tries; `*loop` is the local event loop for the whole
// call, so the caller can end the wait with exit(-1). The payload goes to `out`, or, when `out` is
// null, into the file at `filePath`. Returns null on success, otherwise a new text (the caller's)
// with the last error.
QString* fileMqttRequest(const QUrl& url, QMqttSocket& socket, const QStringList& topics, const QString& filePath,
                         QEventLoop** loop, unsigned attempts, QByteArray* out);

} // namespace Requests
