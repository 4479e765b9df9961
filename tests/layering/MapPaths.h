#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace BelvoTest {

// The paths a map of the sources names: every span in backticks that looks like a path (a
// folder and a name, letters, digits and "._-" only; a trailing "/" names a folder) must exist
// below the root, so that the map cannot drift from the tree unnoticed. The map's part on what
// the system does must also reach every source folder, and its part on same names must name
// both files of every pair of headers that share a name, and each of its rows must stand in the
// section of the layer its files are in.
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
    // "line: `path` is of L, its row stands under S" for each row of "What the system does" under
    // a layer's section ("### S: …", S one of `layers`, given as folder prefixes "S/") whose first
    // product path lies in another layer L. A path under resources/L/ is of L; tests, benchmarks,
    // tools and fuzz targets sit with the code they check and decide nothing; a row that names no
    // product path, and a section that is no layer's, are not judged.
    QStringList misplaced(const QStringList& layers) const;

private:
    QStringList sourceFiles(const QStringList& tops) const;

    QString m_root;
    bool m_readable = false;
    QStringList m_paths;
    QStringList m_missing;
    QStringList m_features;   // the paths of "What the system does"
    QStringList m_sameNames;  // the paths of "Same names"
    struct Row
    {
        int line = 0;
        QString section;  // the text after "### " up to its colon
        QStringList paths;
    };
    QVector<Row> m_rows;  // the table rows of "What the system does"
};

} // namespace BelvoTest
