/*
 * Reads a map of the sources once, line by line, and holds what it names against the tree. The
 * constructor does all the parsing: it gathers the paths in backticks, sorts them by the part of
 * the map they stand in, ties those of a table row to that row and notes the ones that do not
 * exist. The later queries work on these stored paths; two of them also walk the disk for source
 * files, while misplaced() compares text alone. When the map cannot be opened the lists stay
 * empty, so an empty missing() means something only if readable() holds.
 */
#include "MapPaths.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace BelvoTest {

MapPaths::MapPaths(const QString& root, const QString& mapFile)
    : m_root(root)
{
    QFile map(mapFile);
    m_readable = map.open(QIODevice::ReadOnly | QIODevice::Text);
    if (!m_readable)
        return;
    static const QRegularExpression span(QStringLiteral("`([^`]+)`"));
    // At least one slash is required, so `MapPaths.h` alone is ignored while `tests/layering/` and
    // `tests/layering/MapPaths.h` match. The last piece may be empty, which is how a folder is
    // written.
    static const QRegularExpression path(QStringLiteral("^[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)*/[A-Za-z0-9_.-]*$"));
    const QStringList lines = QString::fromUtf8(map.readAll()).split(QLatin1Char('\n'));
    QStringList* part = nullptr;
    QString section;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        // A "### " line fails this test on its third character, so a subsection stays in its part.
        // Any other "## " heading sets `part` to null, and the paths after it are checked for
        // existence only.
        if (line.startsWith(QLatin1String("## "))) {
            part = line.startsWith(QLatin1String("## What the system does")) ? &m_features
                : line.startsWith(QLatin1String("## Same names"))          ? &m_sameNames
                                                                          : nullptr;
            section.clear();
        } else if (line.startsWith(QLatin1String("### "))) {
            section = line.mid(4).section(QLatin1Char(':'), 0, 0).trimmed();
        }
        // The pointer into m_rows holds for this line only, as the next append may move the rows.
        // Table lines without a path become rows too, and misplaced() passes over them.
        Row* row = nullptr;
        if (part == &m_features && line.startsWith(QLatin1Char('|'))) {
            m_rows.append(Row{i + 1, section, {}});
            row = &m_rows.last();
        }
        auto it = span.globalMatch(line);
        while (it.hasNext()) {
            const QString text = it.next().captured(1);
            if (!path.match(text).hasMatch())
                continue;
            m_paths << text;
            if (part)
                *part << text;
            if (row)
                row->paths << text;
            const QFileInfo info(root + QLatin1Char('/') + text);
            const bool folder = text.endsWith(QLatin1Char('/'));
            if (!info.exists() || (folder && !info.isDir()))
                m_missing << QStringLiteral("%1: `%2` does not exist").arg(i + 1).arg(text);
        }
    }
}

QStringList MapPaths::sourceFiles(const QStringList& tops) const
{
    static const QStringList kinds{"*.h", "*.cpp", "*.qml", "*.js", "*.qrc", "*.py"};
    QStringList files;
    for (const QString& top : tops) {
        QDirIterator it(m_root + QLatin1Char('/') + top, kinds, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next().mid(m_root.size() + 1);
    }
    files.sort();
    return files;
}

QStringList MapPaths::unreached(const QStringList& tops) const
{
    QStringList faults;
    QSet<QString> seen;
    for (const QString& file : sourceFiles(tops)) {
        const QString folder = file.left(file.lastIndexOf(QLatin1Char('/')) + 1);
        if (seen.contains(folder))
            continue;
        seen.insert(folder);
        // A folder path covers itself and all below it: `ui/` reaches `ui/registration/`, but not
        // the reverse. A file path covers its own folder and those above it, so
        // `ui/registration/types.tsv` reaches `ui/` as well.
        const bool reached = std::any_of(m_features.cbegin(), m_features.cend(), [&](const QString& path) {
            return path.endsWith(QLatin1Char('/')) ? folder.startsWith(path) : path.startsWith(folder);
        });
        if (!reached)
            faults << QStringLiteral("`%1` is reached by no row").arg(folder);
    }
    return faults;
}

QStringList MapPaths::unlistedPairs(const QStringList& tops) const
{
    QHash<QString, QStringList> byName;
    QStringList names;
    for (const QString& file : sourceFiles(tops)) {
        if (!file.endsWith(QLatin1String(".h")))
            continue;
        const QString name = file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
        // The hash has no steady order, so the names are kept apart, once each, and sorted for the
        // report.
        if (!byName.contains(name))
            names << name;
        byName[name] << file;
    }
    names.sort();
    QStringList faults;
    for (const QString& name : qAsConst(names)) {
        const QStringList& files = byName.value(name);
        if (files.size() < 2)
            continue;
        const bool listed = std::all_of(files.cbegin(), files.cend(),
                                        [&](const QString& file) { return m_sameNames.contains(file); });
        if (!listed)
            faults << QStringLiteral("`%1`: `%2` are not all listed").arg(name, files.join(QStringLiteral("`, `")));
    }
    return faults;
}

QStringList MapPaths::misplaced(const QStringList& layers) const
{
    // The layer a path lies in, longest folder first; empty for a path of no layer's.
    const auto layerOf = [&](QString path) {
        if (path.startsWith(QLatin1String("resources/")))
            path = path.mid(int(qstrlen("resources/")));
        QString found;
        // Layers can nest, so the longest matching prefix wins whatever the order of `layers`.
        for (const QString& layer : layers) {
            if (path.startsWith(layer) && layer.size() > found.size())
                found = layer;
        }
        return found;
    };
    static const QStringList checkers{"tests/", "bench/", "tools/", "fuzz/"};
    QStringList faults;
    for (const Row& row : m_rows) {
        const QString section = row.section + QLatin1Char('/');
        if (!layers.contains(section))
            continue;
        for (const QString& path : row.paths) {
            const bool checker = std::any_of(checkers.cbegin(), checkers.cend(),
                                             [&](const QString& top) { return path.startsWith(top); });
            // Checkers and paths outside the layers are passed over; the first path that has a
            // layer decides the row, and the break below leaves the rest unread.
            const QString layer = checker ? QString() : layerOf(path);
            if (layer.isEmpty())
                continue;
            if (layer != section)
                faults << QStringLiteral("%1: `%2` is of %3, its row stands under %4")
                              .arg(row.line)
                              .arg(path, layer.chopped(1), row.section);
            break;
        }
    }
    return faults;
}

} // namespace BelvoTest
