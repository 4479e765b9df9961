/*
 * Formats each Qt message as a marked line and passes it to the log container, standard output, a
 * rotating set of files and the registered sinks. One LogState holds the session id, the open file
 * and the sinks, and its recursive mutex serialises handler() across threads. The first line
 * creates the session directory and the first file. Nothing arrives here until installLogHandler()
 * has run, and after closeLog() the handler writes to standard output alone, passing over the
 * container and the sinks too.
 */
#include "app/log/OrvelLog.h"

#include "app/log/LogContainer.h"

#include <QFile>
#include <QRecursiveMutex>
#include <QStandardPaths>

#include <cstdio>
#include <vector>

namespace Vesk::Orvel {

namespace {

struct LogState
{
    // Recursive because a sink or the container may log, or lock the log mutex again, while
    // handler() holds it on the same thread.
    QRecursiveMutex mutex;
    QUuid session = QUuid::createUuid();
    std::vector<ILogSink*> sinks;
    QFile file;
    int fileIndex = -1;        // -1 until the first line opens "message_0.log"
    qint64 fileBytes = 0;
    // Set once a file cannot be opened and never reset: file output stops for the rest of the run,
    // while the other outputs go on.
    bool fileFailed = false;
    bool closed = false;
    bool inside = false;       // a line is being written on the thread holding the mutex
};

LogState& state()
{
    // Built on first use, so static initialisers in other files can call in here whatever order
    // they run in.
    static LogState s;
    return s;
}

// Built during static initialisation so the session id and the mutex exist before main.
const bool g_stateBuilt = (state(), true);

void writeStdout(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

bool openLogFile(LogState& s, int index)
{
    s.file.close();
    const QDir dir = getSessionLocation();
    if (!dir.exists() && !QDir().mkpath(dir.path()))
        return false;
    s.file.setFileName(dir.filePath(QStringLiteral("message_%1.log").arg(index)));
    if (!s.file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    s.fileIndex = index;
    const QByteArray header = logFileHeader().toUtf8();
    // The header counts towards the size limit, and a short write of it makes the opening fail.
    s.fileBytes = s.file.write(header);
    return s.fileBytes == header.size();
}

void writeFile(LogState& s, const QByteArray& line)
{
    if (s.closed || s.fileFailed)
        return;
    if (s.fileIndex < 0) {
        if (!openLogFile(s, 0)) {
            s.fileFailed = true;
            writeStdout(QByteArrayLiteral("(WW) the log file cannot be written\n"));
            return;
        }
    } else if (s.fileBytes + line.size() > kLogFileMaxBytes) {
        // Reached when the line would take the file past 1048576 bytes; an exact fit stays. After
        // index 15 comes (15 + 1) % 16 = 0, and opening truncates, so the oldest file is
        // overwritten.
        if (!openLogFile(s, (s.fileIndex + 1) % kLogFileCount)) {
            s.fileFailed = true;
            writeStdout(QByteArrayLiteral("(WW) the log file cannot be written\n"));
            return;
        }
    }
    s.fileBytes += s.file.write(line);
    // Flushed on every line, since Qt ends the program after a fatal message and buffered lines
    // would be lost.
    s.file.flush();
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    LogState& s = state();
    const QString line = logMarker(type) + QLatin1Char(' ') + text;
    const QByteArray bytes = line.toUtf8() + '\n';

    QMutexLocker lock(&s.mutex);
    if (s.inside || s.closed) {
        // A message raised while a line is being written (by a sink or the file) goes to
        // standard output only, so the log never recurses into itself.
        writeStdout(bytes);
        return;
    }
    // Other threads wait at the mutex, so only a nested call on this thread can find the flag set.
    s.inside = true;
    if (type == QtCriticalMsg || type == QtFatalMsg)
        LogContainer::global()->append(type, context, text);
    writeStdout(bytes);
    writeFile(s, bytes);
    for (ILogSink* sink : s.sinks)
        sink->logLine(type, line);
    s.inside = false;
}

} // namespace

QUuid sessionId()
{
    return state().session;
}

QDir getSessionLocation()
{
    // Worked out on each call because the data location depends on the application's name, which
    // may be set after the static state is built.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DataLocation) + QDir::separator()
                + sessionId().toString(QUuid::WithBraces));
}

QString logMarker(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("(DD)");
    case QtInfoMsg:
        return QStringLiteral("(II)");
    case QtWarningMsg:
        return QStringLiteral("(WW)");
    case QtCriticalMsg:
        return QStringLiteral("(CC)");
    case QtFatalMsg:
        return QStringLiteral("(FF)");
    }
    return QStringLiteral("(DD)");
}

QString logFileHeader()
{
    return QStringLiteral("BELVO " BELVO_VERSION " log, session %1\n"
                          "Markers: (DD) debug, (II) information, (WW) warning, (CC) critical, (FF) fatal.\n")
        .arg(sessionId().toString(QUuid::WithBraces));
}

QRecursiveMutex& logMutex()
{
    return state().mutex;
}

void installLogHandler()
{
    qInstallMessageHandler(handler);
}

void closeLog()
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    s.file.flush();
    s.file.close();
    s.closed = true;
}

bool isLogClosed()
{
    QMutexLocker lock(&state().mutex);
    return state().closed;
}

void addLogSink(ILogSink* sink)
{
    QMutexLocker lock(&state().mutex);
    state().sinks.push_back(sink);
}

void removeLogSink(ILogSink* sink)
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    // Taking the mutex waits out a line in progress on another thread, so that thread is no longer
    // in the sink when this returns. One entry is removed per call: a sink added twice must be
    // removed twice.
    for (auto it = s.sinks.begin(); it != s.sinks.end(); ++it) {
        if (*it == sink) {
            s.sinks.erase(it);
            break;
        }
    }
}

} // namespace Vesk::Orvel
