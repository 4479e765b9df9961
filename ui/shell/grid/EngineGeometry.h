#pragma once

#include <QVector3D>
#include <QVector4D>

class QMatrix4x4;
class QRectF;

namespace Vesk::Orvel::Engine {

// A picking segment through the scene: parameter 0 is the start, 1 the end point. The direction
// is kept unnormalised so that a parameter maps back onto the segment.
class SelectionRay
{
public:
    SelectionRay() = default;
    SelectionRay(const QVector3D& start, const QVector3D& end)
        : m_start(start)
        , m_dir(end - start)
    {
    }

    const QVector3D& start() const { return m_start; }
    const QVector3D& dir() const { return m_dir; }

private:
    QVector3D m_start;
    QVector3D m_dir;
};

// Where a segment meets a triangle: t is the segment parameter of the hit, 0 when there is none.
struct SegmentHit
{
    bool hit = false;
    float t = 0.0f;
};

// The scene point under window point (x, y) at depth z (0..1), for the combined projection and
// view matrix and the viewport. A matrix that cannot be inverted stands for the identity.
QVector3D ovlUnProject(const QVector3D& window, const QMatrix4x4& matrix, const QRectF& viewport);

// Triangle corners are 4-vectors as the meshes store them; only x, y and z take part. Points on
// an edge or a corner belong to the triangle.
SegmentHit LineCrossPlane(const QVector3D& p0, const QVector3D& p1, const QVector4D& a, const QVector4D& b,
                          const QVector4D& c);
bool LineCrossTriangle(const SelectionRay& ray, const QVector4D& a, const QVector4D& b, const QVector4D& c);
// Whether p lies on the same side of the line bc as a (on the line counts).
bool SameSide(const QVector3D& p, const QVector4D& a, const QVector4D& b, const QVector4D& c);
bool IsPointInTri(const QVector3D& p, const QVector4D& a, const QVector4D& b, const QVector4D& c);

} // namespace Vesk::Orvel::Engine
