#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace BelvoTest {

// How a string of path characters names a resource.
enum class PathForm {
    None,       // not a resource path
    File,       // a file: its path ends in a name with an extension
    Document,   // a document by its name without ".qml", as the root control creates bars and items
    Folder,     // ends in "/": the start of paths built on
    Start,      // "qrc:" or ":/" without an extension: a file, a folder (an import), or the start
                // of the names a document builds on it
};

struct ResourcePath
{
    PathForm form = PathForm::None;
    QString path;   // the runtime path without the leading "/", ".qml" added to a document's name
};

// The strings of path characters on one line of text: in double quotes in C++, in either quote
// in a document. A name built on a placeholder ("%1") holds no path character and is none.
QStringList pathLiterals(const QString& line, bool inCode);

// Reads path literals against the runtime paths of a set of resources. A literal without "qrc:"
// is taken for a resource path only when it starts where they start (their top folders, and with
// them the files at the top): ":/etc/localtime" is a time-zone setting, and a bare "Project1" is
// a project's name.
class ResourceTops
{
public:
    // A runtime path, without the leading "/".
    void add(const QString& path);
    // What `literal` names; in C++ (`inCode`) ":/" starts a resource path too.
    ResourcePath resourceOf(const QString& literal, bool inCode) const;

private:
    QSet<QString> m_folders;
    QSet<QString> m_all;
};

} // namespace BelvoTest
