#include "fuzz/FuzzBodies.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <ctime>

namespace BelvoFuzz {

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

void initialise(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    // Settings and caches of a run go to a folder of its own, never to the real ones.
    static QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    qInstallMessageHandler(quiet);
    // The messages are dropped anyway; with the chatty levels off they are not formatted either,
    // which was a good part of an input's time where a peer's packet logs a line per field. The
    // warnings stay on: a refusal describes the peer's bytes, and that code reads them too.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    // Without TZ the C library looks at the zone file again for every local time it makes (a
    // stat per variable stamped); named, the same zone is read once.
    if (qEnvironmentVariableIsEmpty("TZ")) {
        qputenv("TZ", ":/etc/localtime");
        ::tzset();
    }
}

} // namespace BelvoFuzz
