/*
 * Runs a real mosquitto process for a test and gives access to its ports and log. start() writes
 * mosquitto.conf into the temporary directory and calls launch(), which spawns the process and
 * holds the caller until the listeners accept. restart() reuses that file and the same ports, so
 * it needs an earlier start(). The log readers share m_logMark, a byte offset into the log file
 * that launch() and markLog() move forward. publish() and subscribe() run the command line clients
 * against the plain port, not the TLS one.
 */
#include "support/Broker.h"

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QThread>

#include "support/LoopbackPort.h"
#include "support/TestCa.h"

namespace BelvoTest {

Broker::Broker() = default;

Broker::~Broker()
{
    stop();
}

const TestCa& Broker::ca() const
{
    return TestCa::shared();
}

QString Broker::logFile() const
{
    return m_dir.filePath(QStringLiteral("mosquitto.log"));
}

QString Broker::url(const QString& userInfo) const
{
    const QString user = userInfo.isEmpty() ? QString() : userInfo + QLatin1Char('@');
    return QStringLiteral("mqtt://") + user + QStringLiteral("127.0.0.1:") + QString::number(m_port);
}

QString Broker::tlsUrl(const QString& userInfo) const
{
    const QString user = userInfo.isEmpty() ? QString() : userInfo + QLatin1Char('@');
    return QStringLiteral("mqtts://") + user + QStringLiteral("127.0.0.1:") + QString::number(m_tlsPort);
}

bool Broker::start(const BrokerOptions& options)
{
    // A second start() replaces the configuration and removes the log, so the process using them
    // has to end first.
    stop();
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary directory");
        return false;
    }
    m_port = freeLoopbackPort();
    // Zero means there is no TLS listener. launch() tests for it before probing, so a value left
    // from an earlier start() must not survive here.
    m_tlsPort = 0;
    QStringList lines;
    if (::geteuid() == 0)
        lines << QStringLiteral("user root");   // otherwise it drops to a user that cannot read our files
    lines << QStringLiteral("persistence false");
    if (options.logPackets) {
        lines << QStringLiteral("log_type all");
    } else {
        for (const char* type : {"error", "warning", "notice", "information", "subscribe", "unsubscribe"})
            lines << QStringLiteral("log_type %1").arg(QLatin1String(type));
    }
    lines << QStringLiteral("log_dest file %1").arg(logFile());
    if (options.users.isEmpty()) {
        lines << QStringLiteral("allow_anonymous true");
    } else {
        const QString passwords = m_dir.filePath(QStringLiteral("passwords"));
        // Without -c mosquitto_passwd adds to an existing file, so an empty one is created first.
        // Removing the old file drops the users of an earlier start().
        QFile::remove(passwords);
        QFile(passwords).open(QIODevice::WriteOnly);
        for (auto it = options.users.cbegin(); it != options.users.cend(); ++it) {
            QProcess tool;
            tool.setProcessChannelMode(QProcess::MergedChannels);
            tool.start(QStringLiteral("mosquitto_passwd"), {"-b", passwords, it.key(), it.value()});
            // Each user gets its own run of the tool, with up to ten seconds. On failure the
            // tool's merged output becomes the error text and no broker is running.
            if (!tool.waitForFinished(10000) || tool.exitCode() != 0) {
                m_error = QStringLiteral("mosquitto_passwd: ") + QString::fromLocal8Bit(tool.readAll());
                return false;
            }
        }
        lines << QStringLiteral("allow_anonymous false") << QStringLiteral("password_file %1").arg(passwords);
    }
    lines << QStringLiteral("listener %1 127.0.0.1").arg(m_port);
    if (options.tls) {
        m_tlsPort = options.tlsPort ? options.tlsPort : freeLoopbackPort();
        const TestCa& authority = ca();
        // mosquitto applies certificate options to the listener line above them, so these three
        // must directly follow the TLS listener and not the plain one.
        lines << QStringLiteral("listener %1 127.0.0.1").arg(m_tlsPort)
              << QStringLiteral("cafile %1").arg(authority.caFile())
              << QStringLiteral("certfile %1").arg(authority.certFile())
              << QStringLiteral("keyfile %1").arg(authority.keyFile());
    }
    // These lines come last, so a listener option among them applies to the TLS listener when
    // there is one and to the plain listener otherwise.
    lines << options.extraConfig;
    QFile config(m_dir.filePath(QStringLiteral("mosquitto.conf")));
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_error = QStringLiteral("cannot write the broker configuration");
        return false;
    }
    config.write((lines.join('\n') + '\n').toUtf8());
    config.close();
    // Removing the log and resetting the mark belong together: an old offset could lie past the
    // end of the new file.
    QFile::remove(logFile());
    m_logMark = 0;
    return launch();
}

bool Broker::launch()
{
    m_process = new QProcess;
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->start(QStringLiteral("mosquitto"), {"-c", m_dir.filePath(QStringLiteral("mosquitto.conf"))});
    if (!m_process->waitForStarted(5000)) {
        m_error = QStringLiteral("mosquitto did not start: ") + m_process->errorString();
        stop();
        return false;
    }
    if (!waitForPort(m_port, 5000) || (m_tlsPort && !waitForPort(m_tlsPort, 5000))) {
        // The output has to be read before stop(), which deletes the process object.
        m_error = QStringLiteral("mosquitto does not accept: ") + QString::fromLocal8Bit(m_process->readAll());
        stop();
        return false;
    }
    markLog();   // tests read what happened after the broker was ready, not the readiness probes
    return true;
}

bool Broker::restart()
{
    if (m_port == 0)
        return false;
    stop();
    return launch();
}

void Broker::stop()
{
    if (!m_process)
        return;
    const qint64 id = m_process->processId();
    // The id must be positive, because kill() with 0 would signal the whole process group of the
    // test. The broker gets five seconds to end after SIGTERM before SIGKILL follows.
    if (id > 0 && m_process->state() != QProcess::NotRunning) {
        ::kill(pid_t(id), SIGTERM);
        if (!m_process->waitForFinished(5000)) {
            ::kill(pid_t(id), SIGKILL);
            m_process->waitForFinished(5000);
        }
    }
    delete m_process;
    m_process = nullptr;
}

bool Broker::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

qint64 Broker::pid() const
{
    return m_process ? m_process->processId() : 0;
}

bool Broker::waitForPort(quint16 port, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // A broker that has exited, for example over a bad configuration line, ends the wait at
        // once instead of using up the timeout.
        if (m_process->state() == QProcess::NotRunning)
            return false;
        QTcpSocket probe;
        probe.connectToHost(QStringLiteral("127.0.0.1"), port);
        if (probe.waitForConnected(200)) {
            probe.abort();
            return true;
        }
        QThread::msleep(20);
    }
    return false;
}

QString Broker::log() const
{
    QFile file(logFile());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    file.seek(m_logMark);
    return QString::fromUtf8(file.readAll());
}

void Broker::markLog()
{
    m_logMark = QFile(logFile()).size();
}

QStringList Broker::logLines(const QString& containing) const
{
    QStringList found;
    const QStringList lines = log().split('\n');
    for (const QString& line : lines) {
        if (line.contains(containing))
            found << line;
    }
    return found;
}

int Broker::logCount(const QString& containing) const
{
    return logLines(containing).size();
}

bool Broker::waitForLog(const QString& containing, int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // The log is checked before the deadline, so a timeout of 0 still gives one look, and
        // lines written during the last sleep still count.
        if (logCount(containing) >= count)
            return true;
        if (deadline.hasExpired())
            return false;
        // Clients living in this thread need their events handled here, or the traffic the caller
        // waits for might never reach the broker.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

bool Broker::publish(const QStringList& arguments, int timeoutMs) const
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral("mosquitto_pub"), QStringList{"-h", host(), "-p", QString::number(m_port)} + arguments);
    const bool ok = tool.waitForFinished(timeoutMs) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    if (!ok)
        qWarning("mosquitto_pub failed: %s", tool.readAll().constData());
    return ok;
}

bool Broker::publish(const QStringList& arguments, const QByteArray& payload) const
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("payload"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(payload) != payload.size())
        return false;
    // Closing flushes the bytes before mosquitto_pub opens the file. The directory is removed when
    // this function returns, which is after the tool has finished or timed out.
    file.close();
    return publish(arguments + QStringList{"-f", path});
}

QByteArray Broker::subscribe(const QStringList& arguments, int timeoutMs) const
{
    QProcess tool;
    tool.start(QStringLiteral("mosquitto_sub"), QStringList{"-h", host(), "-p", QString::number(m_port)} + arguments);
    // A timeout is not treated as an error: the subscriber is killed and whatever it had printed
    // by then is still returned.
    if (!tool.waitForFinished(timeoutMs)) {
        tool.kill();
        tool.waitForFinished(1000);
    }
    return tool.readAllStandardOutput();
}

} // namespace BelvoTest
