#pragma once

#include <QString>
#include <QStringList>

namespace BelvoTest {

// The paths a map of the sources names: every span in backticks that looks like a path (a
// folder and a name, letters, digits and "._-" only; a trailing "/" names a folder) must exist
// below the root, so that the map cannot drift from the tree unnoticed. The map's part on what
// the system does must also reach every source folder, and its part on same names must name
// both files of every pair of headers that share a name.
class MapPaths
{
public:
    MapPaths(const QString& root, const QString& mapFile);

    bool readable() const { return m_readable; }
    // Every path the map names, in the order it names them.
    const QStringList& paths() const { return m_paths; }
    // "line: `path` does not exist" for each path that is gone.
    const QStringList& missing() const { return m_missing; }

    // "`folder/` is reached by no row" for each folder below one of `tops` that holds a source
    // file and that no path of "What the system does" names, lies in or lies below.
    QStringList unreached(const QStringList& tops) const;
    // "`name`: `a/name`, `b/name` are not all listed" for each header name that two or more
    // folders below `tops` hold and "Same names" does not name by every path.
    QStringList unlistedPairs(const QStringList& tops) const;

private:
    QStringList sourceFiles(const QStringList& tops) const;

    QString m_root;
    bool m_readable = false;
    QStringList m_paths;
    QStringList m_missing;
    QStringList m_features;   // the paths of "What the system does"
    QStringList m_sameNames;  // the paths of "Same names"
};

} // namespace BelvoTest
