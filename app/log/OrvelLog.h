#pragma once

#include <QDir>
#include <QString>
#include <QUuid>
#include <QtGlobal>

class QRecursiveMutex;

namespace Vesk::Orvel {

// Log files rotate over this many files of at most this many bytes each.
constexpr qint64 kLogFileMaxBytes = 1048576;
constexpr int kLogFileCount = 16;

// Receives every formatted log line ("(II) text"), on the thread that logged it, with the log
// mutex held. A sink must not block; it hands the line over to its own thread if it needs one.
class ILogSink
{
public:
    virtual ~ILogSink() = default;
    virtual void logLine(QtMsgType type, const QString& line) = 0;
};

// The id of this run, fixed at start-up; it names the session directory.
QUuid sessionId();

// This run's directory: the writable data location, a separator and the session id in braces.
// Not created here; the log file writer creates it on its first line.
QDir getSessionLocation();

// "(DD)", "(II)", "(WW)", "(CC)", "(FF)".
QString logMarker(QtMsgType type);
// The lines every log file starts with.
QString logFileHeader();

// The one mutex shared by the handler and the log web server.
QRecursiveMutex& logMutex();

void installLogHandler();
// Flushes and closes the log file; later lines reach standard output only.
void closeLog();
bool isLogClosed();

void addLogSink(ILogSink* sink);
void removeLogSink(ILogSink* sink);

} // namespace Vesk::Orvel
