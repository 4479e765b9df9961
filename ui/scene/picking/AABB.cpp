/*
 * Grows and queries a box through plain per-axis comparisons on x, y and z. A box is either set
 * outright or fitted to triangles by widening from one corner; the queries then compare against
 * those bounds, which count as inside.
 */
#include "ui/scene/picking/AABB.h"

#include <cmath>

#include "ui/shell/grid/EngineGeometry.h"

namespace Vesk::Orvel::Engine {

void AABB::setBounds(const QVector4D& min, const QVector4D& max)
{
    m_min = min;
    m_max = max;
}

void AABB::updateBounds(const QVector4D& point)
{
    m_min.setX(std::fmin(m_min.x(), point.x()));
    m_min.setY(std::fmin(m_min.y(), point.y()));
    m_min.setZ(std::fmin(m_min.z(), point.z()));
    m_max.setX(std::fmax(m_max.x(), point.x()));
    m_max.setY(std::fmax(m_max.y(), point.y()));
    m_max.setZ(std::fmax(m_max.z(), point.z()));
}

void AABB::findMinMax(const std::vector<Triangle>& triangles)
{
    // Seeding from a real corner keeps the default zero box from pulling the origin into the
    // result.
    m_min = triangles.front().corners[0];
    m_max = m_min;
    for (const Triangle& triangle : triangles)
        for (const QVector4D& corner : triangle.corners)
            updateBounds(corner);
}

bool AABB::contains(const Triangle& triangle) const
{
    for (const QVector4D& p : triangle.corners) {
        // Written as a negated conjunction so that a NaN coordinate, which fails every comparison,
        // counts as outside.
        if (!(p.x() >= m_min.x() && p.x() <= m_max.x() && p.y() >= m_min.y() && p.y() <= m_max.y()
              && p.z() >= m_min.z() && p.z() <= m_max.z()))
            return false;
    }
    return true;
}

bool AABB::intersect(const SelectionRay& ray) const
{
    const QVector3D& start = ray.start();
    const QVector3D& dir = ray.dir();
    if (dir.x() == 0.0f && dir.y() == 0.0f && dir.z() == 0.0f)
        return false;
    const float lo[3] = {m_min.x(), m_min.y(), m_min.z()};
    const float hi[3] = {m_max.x(), m_max.y(), m_max.z()};
    for (int axis = 0; axis < 3; ++axis) {
        // A line parallel to this pair of faces would divide by zero; if it passes through the
        // box, it also meets a face of another axis.
        if (dir[axis] == 0.0f)
            continue;
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (const float face : {lo[axis], hi[axis]}) {
            const float t = (face - start[axis]) / dir[axis];
            const float pu = start[u] + t * dir[u];
            const float pv = start[v] + t * dir[v];
            if (pu >= lo[u] && pu <= hi[u] && pv >= lo[v] && pv <= hi[v])
                return true;
        }
    }
    return false;
}

} // namespace Vesk::Orvel::Engine
