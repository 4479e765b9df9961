/*
 * Maps window points back into the scene and tests segments against triangles. Both segment tests
 * share one path: intersect the triangle's plane, keep the hit only within the segment, then check
 * the point against the three edges.
 */
#include "ui/shell/grid/EngineGeometry.h"

#include <QMatrix4x4>
#include <QRectF>

namespace Vesk::Orvel::Engine {

namespace {

SegmentHit crossSegment(const QVector3D& p0, const QVector3D& dir, const QVector4D& a, const QVector4D& b,
                        const QVector4D& c)
{
    const QVector3D a3 = a.toVector3D();
    const QVector3D normal = QVector3D::crossProduct(b.toVector3D() - a3, c.toVector3D() - a3);
    const float denominator = QVector3D::dotProduct(normal, dir);
    // A segment parallel to the plane never meets the triangle, even when it lies in the plane.
    if (denominator == 0.0f)
        return {};
    // The normal's length cancels out, so it needs no normalising. From z = 2 with direction z =
    // -4 onto the plane z = 0, t is 0.5. Corners on one line give a zero normal and have already
    // left above.
    const float t = (QVector3D::dotProduct(normal, a3) - QVector3D::dotProduct(normal, p0)) / denominator;
    if (t < 0.0f || t > 1.0f || !IsPointInTri(p0 + dir * t, a, b, c))
        return {};
    return {true, t};
}

} // namespace

QVector3D ovlUnProject(const QVector3D& window, const QMatrix4x4& matrix, const QRectF& viewport)
{
    // In a viewport 800 wide starting at 0, x = 600 becomes 0.5. The viewport needs a nonzero
    // width and height, and y is not flipped.
    const QVector4D ndc(float((window.x() - viewport.x()) * 2.0 / viewport.width() - 1.0),
                        float((window.y() - viewport.y()) * 2.0 / viewport.height() - 1.0),
                        2.0f * window.z() - 1.0f, 1.0f);
    // inverted() hands back the identity for a singular matrix; a w of 0 gives the zero vector.
    return (matrix.inverted() * ndc).toVector3DAffine();
}

SegmentHit LineCrossPlane(const QVector3D& p0, const QVector3D& p1, const QVector4D& a, const QVector4D& b,
                          const QVector4D& c)
{
    return crossSegment(p0, p1 - p0, a, b, c);
}

bool LineCrossTriangle(const SelectionRay& ray, const QVector4D& a, const QVector4D& b, const QVector4D& c)
{
    return crossSegment(ray.start(), ray.dir(), a, b, c).hit;
}

bool SameSide(const QVector3D& p, const QVector4D& a, const QVector4D& b, const QVector4D& c)
{
    const QVector3D b3 = b.toVector3D();
    const QVector3D edge = c.toVector3D() - b3;
    return QVector3D::dotProduct(QVector3D::crossProduct(edge, p - b3),
                                 QVector3D::crossProduct(edge, a.toVector3D() - b3))
        >= 0.0f;
}

bool IsPointInTri(const QVector3D& p, const QVector4D& a, const QVector4D& b, const QVector4D& c)
{
    // Height off the plane goes unnoticed here: a point straight above the inside passes too, so
    // callers pass a point already in the plane.
    return SameSide(p, a, b, c) && SameSide(p, b, a, c) && SameSide(p, c, a, b);
}

} // namespace Vesk::Orvel::Engine
