#pragma once

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

namespace BelvoTest {

// One archive member: its raw name (a trailing "/" makes it a directory) and its bytes.
using ZipMember = QPair<QByteArray, QByteArray>;

// A ZIP archive in memory holding the members in the given order, written with libzip
// (deflated, so reading exercises decompression).
QByteArray zipArchive(const QVector<ZipMember>& members);
// The same for members keyed by file name (QMap order).
QByteArray zipArchive(const QMap<QString, QByteArray>& members);
// Every member of an archive in memory by name; what cannot be read is left out.
QMap<QString, QByteArray> unzipArchive(const QByteArray& bytes);
// Every member of a built-in archive (":/Project1"); a missing one ends the run, since every
// figure or picture taken from it would be of nothing.
QMap<QString, QByteArray> unzipResource(const QString& path);

} // namespace BelvoTest
