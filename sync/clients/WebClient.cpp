/*
 * Runs a client over a QWebSocket. start() passes the URL to startWith(), which ignores an empty
 * one and otherwise calls generalConnect(); the connected and disconnected signals lead into
 * deviceInit and deviceDone.
 */
#include "sync/clients/WebClient.h"

#include <QNetworkProxy>
#include <QWebSocket>

namespace Vesk::Orvel::Synchronizer {

WebClient::WebClient(QObject* parent, qint64 connectionTimeout)
    : Client(parent, connectionTimeout, new QWebSocket(QString(), QWebSocketProtocol::Version13))
{
    connect(device(), &QWebSocket::connected, this, &ClientBase::deviceInit);
    connect(device(), &QWebSocket::disconnected, this, &ClientBase::deviceDone);
}

WebClient::~WebClient()
{
    stop();
}

void WebClient::start(const QUrl& url)
{
    startWith(WebStartupPrms(url));
}

void WebClient::generalConnect()
{
    // start() leaves useProxy at false, so its connections bypass the application's proxy.
    if (!startupPrms().useProxy)
        device()->setProxy(QNetworkProxy::NoProxy);
    device()->open(startupPrms().url);
}

void WebClient::abortConnection()
{
    // Zeroed ahead of the abort, whose state change already reaches restartOnTimeout().
    setConnectionTimeout(0);
    device()->abort();
}

QString WebClient::getInfo(bool local) const
{
    if (local)
        return QStringLiteral("QWebSocket: any source");
    return QStringLiteral("QWebSocket requestUrl: %1").arg(device()->requestUrl().toString());
}

} // namespace Vesk::Orvel::Synchronizer
