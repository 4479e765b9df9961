#include "MapPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace BelvoTest {

MapPaths::MapPaths(const QString& root, const QString& mapFile)
{
    QFile map(mapFile);
    m_readable = map.open(QIODevice::ReadOnly | QIODevice::Text);
    if (!m_readable)
        return;
    static const QRegularExpression span(QStringLiteral("`([^`]+)`"));
    static const QRegularExpression path(QStringLiteral("^[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)*/[A-Za-z0-9_.-]*$"));
    const QStringList lines = QString::fromUtf8(map.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        auto it = span.globalMatch(lines.at(i));
        while (it.hasNext()) {
            const QString text = it.next().captured(1);
            if (!path.match(text).hasMatch())
                continue;
            m_paths << text;
            const QFileInfo info(root + QLatin1Char('/') + text);
            const bool folder = text.endsWith(QLatin1Char('/'));
            if (!info.exists() || (folder && !info.isDir()))
                m_missing << QStringLiteral("%1: `%2` does not exist").arg(i + 1).arg(text);
        }
    }
}

} // namespace BelvoTest
