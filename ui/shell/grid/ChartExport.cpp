/*
 * Turns a chart's history text into a UTF-8 file named after the moment of saving. A folder that
 * cannot take the file, or a write that falls short, ends in a warning in the shell log; the
 * caller is told nothing.
 */
#include "ui/shell/grid/ChartExport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "ui/shell/ShellLog.h"

namespace Vesk::Orvel::Engine {

void sendMail(const QString& data, const QDateTime& first, const QDateTime& last)
{
    Q_UNUSED(first)
    Q_UNUSED(last)
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    const QString path = QDir(folder).filePath(
        QStringLiteral("ChartHistory(%1).txt").arg(mailDate(QDateTime::currentDateTime())));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(lcShell, "Chart export: cannot open %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return;
    }
    // The chart text may carry a terminator from its source buffer; nothing after it is data.
    const int end = data.indexOf(QChar(0));
    // With no terminator, indexOf gives -1 and the whole text goes out; a terminator at index 2
    // keeps the first two characters.
    const QByteArray bytes = (end < 0 ? data : data.left(end)).toUtf8();
    if (file.write(bytes) != bytes.size())
        qCWarning(lcShell, "Chart export: cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
}

QString mailDate(const QDateTime& time)
{
    // Windows refuses ":" in file names, so a time of 13:07:09 becomes 13_07_09.
    return time.toString(Qt::ISODate).replace(QLatin1Char(':'), QLatin1Char('_'));
}

} // namespace Vesk::Orvel::Engine
