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
#include <QTcpSocket>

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
    if (!pair.isOpen() || !pair.send(bytes.left(4 * OrvelHttpServer::kMaxHeadBytes)))
        return;
    // Until the server has answered and closed, or has read it all and waits for more: then the
    // end. The server runs on this thread, so once the bytes are in its queue and nothing comes
    // back for a few rounds of events (accept, read, what it posts to itself), it is waiting.
    QDeadlineTimer deadline(2000);
    int quietRounds = 0;
    for (;;) {
        bool answered = false;
        if (pair.drainClosed(&answered) || deadline.hasExpired())
            break;
        quietRounds = pair.delivered() && !answered ? quietRounds + 1 : 0;
        if (quietRounds > 8)
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    pair.reset();
    // Until the server has let go of the connection: it does so with deleteLater(), which only
    // an explicit flush carries out outside an event loop. A socket left to the next input
    // counts as memory kept by this one, and libFuzzer then scans the heap for leaks after
    // nearly every input.
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (server->findChildren<QTcpSocket*>().isEmpty() || deadline.hasExpired())
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
}

} // namespace BelvoFuzz
