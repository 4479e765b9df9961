/*
 * Holds the settings of a fetch in shared data: copies are cheap, and a setter detaches its own
 * copy before changing it. A bound QMqttSocket is only watched, never owned, and supplies the TCP
 * socket and session id that QMqttReply uses.
 */
#include "sync/mqtt/QMqttRequest.h"

#include <QPointer>
#include <QSharedData>

#include "sync/mqtt/QMqttSocket.h"

class QMqttRequestPrivate : public QSharedData
{
public:
    // Becomes null by itself when the socket is destroyed; the request then counts as unbound.
    QPointer<QMqttSocket> socket;
    QUrl url;
    int idleDuration = -1;
    QStringList topics;
    // Tells an explicit configuration from none, so that the default is looked up when asked for
    // and later changes to it still count.
    bool hasSslConfiguration = false;
    QSslConfiguration sslConfiguration;
};

QMqttRequest::QMqttRequest(const QUrl& url)
    : d(new QMqttRequestPrivate)
{
    d->url = url;
}

QMqttRequest::QMqttRequest(const QMqttRequest& other) = default;
QMqttRequest& QMqttRequest::operator=(const QMqttRequest& other) = default;
QMqttRequest::~QMqttRequest() = default;

QUrl QMqttRequest::url() const
{
    return d->url;
}

void QMqttRequest::setUrl(const QUrl& url)
{
    d->url = url;
}

QStringList QMqttRequest::topics() const
{
    // Covers a request on which setTopics() was never called.
    return d->topics.isEmpty() ? QStringList{QStringLiteral("#")} : d->topics;
}

void QMqttRequest::setTopics(const QStringList& topics)
{
    d->topics = topics.isEmpty() ? QStringList{QStringLiteral("#")} : topics;
}

int QMqttRequest::idleDuration() const
{
    return d->idleDuration;
}

void QMqttRequest::setIdleDuration(int ms)
{
    d->idleDuration = ms;
}

QSslConfiguration QMqttRequest::sslConfiguration() const
{
    return d->hasSslConfiguration ? d->sslConfiguration : QSslConfiguration::defaultConfiguration();
}

void QMqttRequest::setSslConfiguration(const QSslConfiguration& configuration)
{
    d->sslConfiguration = configuration;
    d->hasSslConfiguration = true;
}

// Null unbinds the request. The URL is handed over only here, so a later setUrl() on the request
// does not reach the socket.
void QMqttRequest::assign(QMqttSocket* socket)
{
    d->socket = socket;
    if (socket)
        socket->setUrl(d->url);
}

QMqttSocket* QMqttRequest::boundSocket() const
{
    return d->socket.data();
}

QAbstractSocket* QMqttRequest::socket() const
{
    return d->socket ? d->socket->socket() : nullptr;
}

QString QMqttRequest::sessionId() const
{
    return d->socket ? d->socket->sessionId() : QString();
}

// Shared data is equal without a look inside; otherwise only the URLs count, so requests that
// differ just in topics or socket compare equal.
bool QMqttRequest::operator==(const QMqttRequest& other) const
{
    return d == other.d || d->url == other.d->url;
}
