/*
 * Reads two numeric limits from the client's INI settings through a QSettings object built on each
 * call, with a built-in default for a key that is absent or not a number.
 */
#include "sync/WireOptions.h"

#include <QSettings>
#include <QStandardPaths>

namespace Vesk::Orvel::Synchronizer {

namespace {

// TODO(runtime): read through GetCoreOptions() once the client settings object exists.
QVariant clientSetting(const QString& key, const QVariant& fallback)
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)
                         + QStringLiteral("/belvo.conf");
    return QSettings(path, QSettings::IniFormat).value(key, fallback);
}

} // namespace

int maxLogDataLenOption()
{
    bool ok = false;
    const int value = clientSetting(QStringLiteral("Logging/MaxLogDataLen"), 8192).toInt(&ok);
    // Text such as 8k fails the conversion and gives 8192; zero and negative numbers are returned
    // as they are.
    return ok ? value : 8192;
}

qint64 maxArchiveSizeOption()
{
    bool ok = false;
    const qint64 value = clientSetting(QStringLiteral("Limits/MaxArchiveSize"), 536870912).toLongLong(&ok);
    return ok ? value : 536870912;
}

} // namespace Vesk::Orvel::Synchronizer
