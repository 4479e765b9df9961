#pragma once

#include <QJsonObject>
#include <QVector3D>
#include <QVector>

namespace BelvoTest {

// Subsurface records as the archive writes them: Base64 of a vertex blob (a 32-bit count, then
// x, y, z and the normal, 0, 0, 1 unless given, per vertex, little-endian doubles) and of an
// index blob (a 32-bit count, then little-endian 16-bit indices: the first fillCount triangles,
// the rest the contour's segments). Written here byte by byte, never through the scene's decoder.
QJsonObject meshSubsurface(const QVector<QVector3D>& corners, const QVector<quint16>& triangles,
                           const QVector<quint16>& edges, const QVector3D& normal = QVector3D(0, 0, 1));
// An axis-aligned box between two opposite corners: 8 corners, 12 triangles, its 12 edges as the
// contour.
QJsonObject boxSubsurface(const QVector3D& low, const QVector3D& high);
// A quad a, b, c, d: 2 triangles, its 4 sides as the contour.
QJsonObject quadSubsurface(const QVector3D& a, const QVector3D& b, const QVector3D& c, const QVector3D& d,
                           const QVector3D& normal = QVector3D(0, 0, 1));

} // namespace BelvoTest
