#include "fuzz/FuzzBodies.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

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
}

} // namespace BelvoFuzz
