// A request head sent to the log web server over a real loopback connection, answered (or
// refused) and closed.
#include "fuzz/FuzzBodies.h"
#include "fuzz/LoopbackPair.h"

#include "app/net/OrvelHttpServer.h"
#include "app/settings/CoreOptions.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSettings>
#include <QTcpServer>

namespace BelvoFuzz {

using Vesk::Orvel::OrvelHttpServer;

namespace {

quint16 freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

} // namespace

void logRequestHead(const QByteArray& bytes)
{
    static quint16 port = 0;
    static OrvelHttpServer* server = [] {
        port = freePort();
        QSettings settings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Logging/HttpServerAddress"), QStringLiteral("127.0.0.1"));
        settings.setValue(QStringLiteral("Logging/HttpServerPort"), port);
        settings.sync();
        auto* made = new OrvelHttpServer;
        return made->start() ? made : nullptr;
    }();
    if (!server)
        return;
    LoopbackPair pair(port);
    if (!pair.isOpen() || !pair.sendAndEnd(bytes.left(4 * OrvelHttpServer::kMaxHeadBytes)))
        return;
    // Until the server has answered and closed, or closed after the end of the request.
    QDeadlineTimer deadline(2000);
    while (!pair.drainClosed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace BelvoFuzz
