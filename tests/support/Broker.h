#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QProcess;

namespace BelvoTest {

class TestCa;

struct BrokerOptions
{
    bool tls = false;                  // add a TLS listener with the shared test CA's server certificate
    QMap<QString, QString> users;      // user name -> password; non-empty turns anonymous access off
    QStringList extraConfig;           // further configuration lines
    quint16 tlsPort = 0;               // 0: a free port
    // Off: no line per packet (debug), only connections, subscriptions, warnings and errors.
    // Writing a line for every message costs the broker more than relaying it, so a benchmark
    // of the stream turns it off.
    bool logPackets = true;
};

// A real mosquitto on free loopback ports with a generated configuration, logging everything
// ("log_type all", unless logPackets is off) to a file the test reads. Stopped, by its own process id, at the latest when
// the object is destroyed.
class Broker
{
public:
    Broker();
    ~Broker();
    Broker(const Broker&) = delete;
    Broker& operator=(const Broker&) = delete;

    // Starts and waits until the listeners accept; false with errorString() otherwise.
    bool start(const BrokerOptions& options = BrokerOptions());
    // Stops and starts again on the same ports with the same configuration.
    bool restart();
    void stop();
    bool isRunning() const;
    qint64 pid() const;

    quint16 port() const { return m_port; }
    quint16 tlsPort() const { return m_tlsPort; }
    QString host() const { return QStringLiteral("127.0.0.1"); }
    QString url(const QString& userInfo = QString()) const;      // "mqtt://[userInfo@]127.0.0.1:port"
    QString tlsUrl(const QString& userInfo = QString()) const;   // "mqtts://…:tlsPort"
    QString errorString() const { return m_error; }

    QString logFile() const;
    QString log() const;
    QStringList logLines(const QString& containing) const;
    int logCount(const QString& containing) const;
    // Runs the event loop until the log holds `count` lines containing the text.
    bool waitForLog(const QString& containing, int count = 1, int timeoutMs = 5000) const;
    // Forgets what was logged so far (later reads start after the current end).
    void markLog();

    // Runs mosquitto_pub / mosquitto_sub against this broker (host and port are added) and waits.
    bool publish(const QStringList& arguments, int timeoutMs = 10000) const;
    // The same with the payload as bytes, through a file (a command line cannot carry a zero byte).
    bool publish(const QStringList& arguments, const QByteArray& payload) const;
    QByteArray subscribe(const QStringList& arguments, int timeoutMs = 10000) const;

    const TestCa& ca() const;

private:
    bool launch();
    bool waitForPort(quint16 port, int timeoutMs) const;

    QTemporaryDir m_dir;
    QProcess* m_process = nullptr;
    quint16 m_port = 0;
    quint16 m_tlsPort = 0;
    qint64 m_logMark = 0;
    QString m_error;
};

} // namespace BelvoTest
