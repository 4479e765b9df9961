#pragma once

#include <QString>
#include <QVector>

namespace BelvoTest {

// One file a Qt resource collection lists: the path the program reads it at (prefix and alias,
// without the leading "/") and its file, the listed name beside the collection.
struct QrcFile
{
    QString path;
    QString source;
};

// Appends the files `qrc` lists, in its order; `source` has the form `qrc` was given in. False,
// with the reason in `error`, when the collection cannot be opened or is not well-formed (the
// files read before the fault stay appended).
bool readQrcFiles(const QString& qrc, QVector<QrcFile>& into, QString* error = nullptr);

} // namespace BelvoTest
