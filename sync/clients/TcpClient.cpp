/*
 * Runs a client over a QTcpSocket. start() hands address and port to startWith(), which stores
 * them and calls generalConnect(); the socket's signals then lead directly into the session's
 * deviceInit, readyRead and deviceDone.
 */
#include "sync/clients/TcpClient.h"

#include <QNetworkProxy>
#include <QTcpSocket>

namespace Vesk::Orvel::Synchronizer {

TcpClient::TcpClient(QObject* parent, qint64 connectionTimeout)
    : Client(parent, connectionTimeout, new QTcpSocket)
{
    connect(device(), &QTcpSocket::connected, this, &ClientBase::deviceInit);
    connect(device(), &QTcpSocket::readyRead, this, &ClientBase::readyRead);
    connect(device(), &QTcpSocket::disconnected, this, &ClientBase::deviceDone);
}

TcpClient::~TcpClient()
{
    stop();
}

// Does nothing for a null address, port 0 or a client that is not stopped.
void TcpClient::start(const QHostAddress& address, quint16 port, bool useProxy)
{
    startWith(TcpStartupPrms(address, port, useProxy));
}

void TcpClient::generalConnect()
{
    const TcpStartupPrms& prms = startupPrms();
    // Without this the socket would follow the application's default proxy.
    if (!prms.useProxy)
        device()->setProxy(QNetworkProxy::NoProxy);
    device()->connectToHost(prms.address.toString(), prms.port, QIODevice::ReadWrite | QIODevice::Truncate,
                            QAbstractSocket::AnyIPProtocol);
}

void TcpClient::abortConnection()
{
    // Must come first: abort() changes the state within the call, and the handler's
    // restartOnTimeout() has to find the timeout at 0.
    setConnectionTimeout(0);
    device()->abort();
}

QString TcpClient::getInfo(bool local) const
{
    if (local)
        return QStringLiteral("QTcpSocket local: %1:%2").arg(device()->localAddress().toString()).arg(device()->localPort());
    // The peer is unknown until connected, so the first ConnectingState line ends in "peer: :0".
    return QStringLiteral("QTcpSocket peer: %1:%2").arg(device()->peerAddress().toString()).arg(device()->peerPort());
}

} // namespace Vesk::Orvel::Synchronizer
