#pragma once

#include <QString>
#include <QStringList>

namespace BelvoTest {

// The paths a map of the sources names: every span in backticks that looks like a path (a
// folder and a name, letters, digits and "._-" only; a trailing "/" names a folder) must exist
// below the root, so that the map cannot drift from the tree unnoticed.
class MapPaths
{
public:
    MapPaths(const QString& root, const QString& mapFile);

    bool readable() const { return m_readable; }
    // Every path the map names, in the order it names them.
    const QStringList& paths() const { return m_paths; }
    // "line: `path` does not exist" for each path that is gone.
    const QStringList& missing() const { return m_missing; }

private:
    bool m_readable = false;
    QStringList m_paths;
    QStringList m_missing;
};

} // namespace BelvoTest
