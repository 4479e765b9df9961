/*
 * Builds mesh vertices and gives them an exact equality and an order for sorting or keying.
 * Components are compared without tolerance, and the vertex order goes by position first and
 * normal second.
 */
#include "ui/scene/surfaces/Vertex.h"

bool operator<(const QVector3D& a, const QVector3D& b)
{
    if (a.x() != b.x())
        return a.x() < b.x();
    // (1, 5, 0) sorts before (1, 6, -3): y decides before z is looked at.
    if (a.y() != b.y())
        return a.y() < b.y();
    return a.z() < b.z();
}

bool operator<(const QVector4D& a, const QVector4D& b)
{
    if (a.x() != b.x())
        return a.x() < b.x();
    if (a.y() != b.y())
        return a.y() < b.y();
    return a.z() < b.z();
}

namespace Vesk::Orvel::Engine {

// w = 1 makes the position a point, which a 4x4 matrix can translate.
Vertex::Vertex(const QVector3D& position, const QVector3D& normal)
    : position(position, 1.0f)
    , normal(normal)
{
}

Vertex::Vertex(float x, float y, float z, float nx, float ny, float nz)
    : position(x, y, z, 1.0f)
    , normal(nx, ny, nz)
{
}

bool Vertex::operator==(const Vertex& other) const
{
    // Component by component: Qt's own vector equality is fuzzy in places.
    return position.x() == other.position.x() && position.y() == other.position.y()
        && position.z() == other.position.z() && position.w() == other.position.w()
        && normal.x() == other.normal.x() && normal.y() == other.normal.y() && normal.z() == other.normal.z();
}

bool Vertex::operator<(const Vertex& other) const
{
    const bool samePosition = position.x() == other.position.x() && position.y() == other.position.y()
        && position.z() == other.position.z() && position.w() == other.position.w();
    // Corners at one point with different normals stay distinct: (0, 0, 1) sorts before (0, 1, 0).
    if (samePosition)
        return ::operator<(normal, other.normal);
    return ::operator<(position, other.position);
}

} // namespace Vesk::Orvel::Engine
