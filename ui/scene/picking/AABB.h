#pragma once

#include <QVector4D>

#include <vector>

namespace Vesk::Orvel::Engine {

class SelectionRay;

// The three corners of one opaque construction triangle, in the order of its index triple.
struct Triangle
{
    QVector4D corners[3];
};

// An axis-aligned box; only x, y and z take part in any test, w is carried along.
class AABB
{
public:
    AABB() = default;
    AABB(const QVector4D& min, const QVector4D& max)
        : m_min(min)
        , m_max(max)
    {
    }

    void setBounds(const QVector4D& min, const QVector4D& max);
    // Widens the box to the point; a NaN coordinate leaves its bounds as they are.
    void updateBounds(const QVector4D& point);
    // The smallest box around every corner; the list must not be empty.
    void findMinMax(const std::vector<Triangle>& triangles);

    const QVector4D& min() const { return m_min; }
    const QVector4D& max() const { return m_max; }

    // All three corners inside, bounds inclusive.
    bool contains(const Triangle& triangle) const;
    // Whether the unbounded line through the ray's start along its direction crosses a face of
    // the box. The segment's own limits are left to the triangle test.
    bool intersect(const SelectionRay& ray) const;

private:
    QVector4D m_min;
    QVector4D m_max;
};

} // namespace Vesk::Orvel::Engine
