/*
 * Has the kernel pick a free loopback port by binding port 0. The socket closes on return, so
 * another process can take the port before the caller binds it.
 */
#include "support/LoopbackPort.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QUdpSocket>

namespace BelvoTest {

quint16 freeLoopbackPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        qFatal("no free loopback TCP port: %s", qPrintable(server.errorString()));
    return server.serverPort();
}

quint16 freeLoopbackUdpPort()
{
    QUdpSocket socket;
    if (!socket.bind(QHostAddress(QHostAddress::LocalHost), 0))
        qFatal("no free loopback UDP port: %s", qPrintable(socket.errorString()));
    return socket.localPort();
}

} // namespace BelvoTest
