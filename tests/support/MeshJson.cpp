/*
 * Builds subsurface records for tests by writing vertex and index blobs byte by byte and encoding
 * them as Base64. The box and quad helpers only choose corners and index lists; meshSubsurface()
 * does the encoding for both.
 */
#include "support/MeshJson.h"

#include <cstring>

namespace BelvoTest {

namespace {

void appendLittleEndian(QByteArray& out, quint64 value, int bytes)
{
    // Shifting takes the lowest byte first whatever the machine's byte order: 8 in 4 bytes becomes
    // 08 00 00 00.
    for (int k = 0; k < bytes; ++k)
        out.append(char((value >> (8 * k)) & 0xff));
}

void appendDouble(QByteArray& out, double value)
{
    quint64 bits;
    // Copies the bit pattern; a cast would convert the number instead.
    std::memcpy(&bits, &value, sizeof bits);
    appendLittleEndian(out, bits, 8);
}

} // namespace

QJsonObject meshSubsurface(const QVector<QVector3D>& corners, const QVector<quint16>& triangles,
                           const QVector<quint16>& edges, const QVector3D& normal)
{
    QByteArray vertices;
    appendLittleEndian(vertices, quint64(corners.size()), 4);
    for (const QVector3D& p : corners) {
        for (double v : {double(p.x()), double(p.y()), double(p.z()), double(normal.x()), double(normal.y()),
                         double(normal.z())})
            appendDouble(vertices, v);
    }
    QByteArray indices;
    // The count covers triangles and edges together: a quad has 6 + 8 = 14 indices, so its blob is
    // 4 + 28 = 32 bytes.
    appendLittleEndian(indices, quint64(triangles.size() + edges.size()), 4);
    for (quint16 i : triangles + edges)
        appendLittleEndian(indices, i, 2);
    QJsonObject o{{"vertices", QString::fromLatin1(vertices.toBase64())},
                  {"indices", QString::fromLatin1(indices.toBase64())},
                  {"fillCount", triangles.size()}};
    if (!edges.isEmpty())
        o.insert("edgesCount", edges.size());
    return o;
}

QJsonObject boxSubsurface(const QVector3D& l, const QVector3D& h)
{
    // Corners 0 to 3 lie at l.z and 4 to 7 above them at h.z, in the same order; both index lists
    // rely on this.
    const QVector<QVector3D> corners{{l.x(), l.y(), l.z()}, {h.x(), l.y(), l.z()}, {h.x(), h.y(), l.z()},
                                     {l.x(), h.y(), l.z()}, {l.x(), l.y(), h.z()}, {h.x(), l.y(), h.z()},
                                     {h.x(), h.y(), h.z()}, {l.x(), h.y(), h.z()}};
    // Wound counter-clockwise seen from outside, provided l is below h on each axis.
    const QVector<quint16> triangles{0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                     1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};
    const QVector<quint16> edges{0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6, 6, 7, 7, 4, 0, 4, 1, 5, 2, 6, 3, 7};
    return meshSubsurface(corners, triangles, edges);
}

QJsonObject quadSubsurface(const QVector3D& a, const QVector3D& b, const QVector3D& c, const QVector3D& d,
                           const QVector3D& normal)
{
    return meshSubsurface({a, b, c, d}, {0, 1, 2, 0, 2, 3}, {0, 1, 1, 2, 2, 3, 3, 0}, normal);
}

} // namespace BelvoTest
