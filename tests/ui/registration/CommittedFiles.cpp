/*
 * Reads a test's committed list from the source tree and prints the faults a check collected, one
 * warning each.
 */
#include "CommittedFiles.h"

#include <QFile>

namespace BelvoTest {

QStringList committedLines(const QString& file)
{
    QFile text(qEnvironmentVariable("BELVO_TEST_SOURCE_DIR") + QStringLiteral("/ui/registration/") + file);
    if (!text.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("%s missing", qPrintable(file));
    QStringList lines;
    while (!text.atEnd()) {
        QString line = QString::fromUtf8(text.readLine());
        // The file's last line may lack a line end, so nothing is chopped unconditionally.
        if (line.endsWith(QLatin1Char('\n')))
            line.chop(1);
        // Nothing is trimmed: an indented "#" or a line of blanks counts as an entry.
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            lines << line;
    }
    return lines;
}

bool noFaults(const QStringList& faults)
{
    for (const QString& fault : faults)
        qWarning("%s", qPrintable(fault));
    return faults.isEmpty();
}

} // namespace BelvoTest
