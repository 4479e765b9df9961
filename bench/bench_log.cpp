#include "app/settings/CoreOptions.h"
#include "app/net/OrvelHttpServer.h"
#include "app/log/OrvelLog.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWebSocket>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using Vesk::Orvel::OrvelHttpServer;

namespace {

constexpr int kBatch = 1000;

// Standard output is a sink of every line too; while lines are timed it goes to /dev/null so
// the terminal does not set the pace.
class QuietStdout
{
public:
    QuietStdout()
    {
        std::fflush(stdout);
        m_saved = dup(STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~QuietStdout()
    {
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
    }

private:
    int m_saved = -1;
};

// The server on a thread of its own, as the GUI thread serves it while other threads log, and
// its WebSocket clients on another, as a browser would read in a process of its own.
class Network
{
public:
    explicit Network(int clients)
    {
        m_serverContext.moveToThread(&m_serverThread);
        m_clientContext.moveToThread(&m_clientThread);
        m_serverThread.start();
        m_clientThread.start();
        quint16 port = 0;
        QMetaObject::invokeMethod(&m_serverContext, [this, &port] {
            m_server = new OrvelHttpServer(&m_serverContext);
            port = m_server->start() ? m_server->port() : 0;
        }, Qt::BlockingQueuedConnection);
        if (port == 0)
            return;
        QMetaObject::invokeMethod(&m_clientContext, [this, clients, port] {
            for (int i = 0; i < clients; ++i) {
                auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, &m_clientContext);
                QObject::connect(socket, &QWebSocket::textMessageReceived, [this] { m_received.fetch_add(1); });
                socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/logData").arg(port)));
            }
        }, Qt::BlockingQueuedConnection);
        for (int i = 0; i < 2000 && m_server->clientCount() < clients; ++i)
            QThread::msleep(5);
    }
    ~Network()
    {
        QMetaObject::invokeMethod(&m_clientContext, [this] { qDeleteAll(m_clientContext.children()); },
                                  Qt::BlockingQueuedConnection);
        QMetaObject::invokeMethod(&m_serverContext, [this] { qDeleteAll(m_serverContext.children()); },
                                  Qt::BlockingQueuedConnection);
        m_clientThread.quit();
        m_serverThread.quit();
        m_clientThread.wait();
        m_serverThread.wait();
    }
    int clientCount() const { return m_server ? m_server->clientCount() : 0; }
    qint64 received() const { return m_received.load(); }

private:
    QThread m_serverThread;
    QThread m_clientThread;
    QObject m_serverContext;
    QObject m_clientContext;
    OrvelHttpServer* m_server = nullptr;
    std::atomic<qint64> m_received{0};
};

void logBatch(int& n)
{
    for (int i = 0; i < kBatch; ++i, ++n)
        qInfo("benchmark line %d with a payload of about sixty characters", n);
}

} // namespace

// Lines through the handler into the rotating files (standard output discarded).
static void BM_LogLinesToFile(benchmark::State& state)
{
    QuietStdout quiet;
    int n = 0;
    for (auto _ : state)
        logBatch(n);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_LogLinesToFile)->UseRealTime();

// The same lines with two WebSocket clients; a batch counts once both clients have it.
static void BM_LogLinesToFileAndTwoClients(benchmark::State& state)
{
    Network net(2);
    if (net.clientCount() != 2) {
        state.SkipWithError("the log web server did not take two clients");
        return;
    }
    QuietStdout quiet;
    int n = 0;
    qint64 expected = 0;
    for (auto _ : state) {
        logBatch(n);
        expected += 2 * kBatch;
        while (net.received() < expected && net.clientCount() == 2)
            QThread::usleep(50);
    }
    if (net.clientCount() != 2)
        state.SkipWithError("a client was dropped");
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_LogLinesToFileAndTwoClients)->UseRealTime();

int main(int argc, char** argv)
{
    // A throw-away home, so neither the settings nor the log files land in the real one.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    {
        QSettings settings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Logging/HttpServerPort"), 0);
    }
    Vesk::Orvel::installLogHandler();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Vesk::Orvel::closeLog();
    return 0;
}
