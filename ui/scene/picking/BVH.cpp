#include "ui/scene/picking/BVH.h"

#include <utility>

#include "ui/scene/surfaces/DadodSurface.h"
#include "ui/shell/grid/EngineGeometry.h"

namespace Vesk::Orvel::Engine {

namespace {

bool opaque(const DadodSurface& surface)
{
    // An unset colour reads as opaque black, its alpha 255.
    return surface.fillColor.alpha() == 255;
}

float component(const QVector4D& v, int axis)
{
    return axis == 0 ? v.x() : axis == 1 ? v.y() : v.z();
}

void setComponent(QVector4D& v, int axis, float value)
{
    if (axis == 0)
        v.setX(value);
    else if (axis == 1)
        v.setY(value);
    else
        v.setZ(value);
}

// The smallest box around corners none of which has a NaN coordinate, grown one triangle at a
// time.
struct Bounds
{
    bool empty = true;
    float lo[3] = {};
    float hi[3] = {};

    void add(const Triangle& triangle)
    {
        for (const QVector4D& p : triangle.corners) {
            const float c[3] = {p.x(), p.y(), p.z()};
            for (int axis = 0; axis < 3; ++axis) {
                if (empty || c[axis] < lo[axis])
                    lo[axis] = c[axis];
                if (empty || c[axis] > hi[axis])
                    hi[axis] = c[axis];
            }
            empty = false;
        }
    }
    AABB box() const { return AABB(QVector4D(lo[0], lo[1], lo[2], 1), QVector4D(hi[0], hi[1], hi[2], 1)); }
};

bool within(const AABB& inner, const AABB& outer)
{
    for (int axis = 0; axis < 3; ++axis)
        if (!(component(inner.min(), axis) >= component(outer.min(), axis)
              && component(inner.max(), axis) <= component(outer.max(), axis)))
            return false;
    return true;
}

} // namespace

BVHNode::~BVHNode()
{
    left.reset();
    right.reset();
}

BVH::~BVH()
{
    m_root.reset();
    m_triangles.clear();
}

bool BVH::createBuffers(const QVector<DadodSurface>& constructions)
{
    size_t total = 0;
    for (const DadodSurface& surface : constructions)
        if (opaque(surface))
            total += size_t(surface.triangles.size() / 3);
    if (total == 0)
        return false;
    m_triangles.reserve(m_triangles.size() + total);
    for (const DadodSurface& surface : constructions) {
        if (!opaque(surface))
            continue;
        const int whole = surface.triangles.size() / 3 * 3;
        for (int i = 0; i < whole; i += 3) {
            m_triangles.push_back({{surface.vertices.at(int(surface.triangles.at(i))).position,
                                    surface.vertices.at(int(surface.triangles.at(i + 1))).position,
                                    surface.vertices.at(int(surface.triangles.at(i + 2))).position}});
        }
    }
    return total > 2;
}

void BVH::build(const QVector<DadodSurface>& constructions)
{
    if (!createBuffers(constructions))
        return;
    AABB box;
    box.findMinMax(m_triangles);
    m_root = buildNode(box, 0, quint32(m_triangles.size()));
}

std::unique_ptr<BVHNode> BVH::buildNode(const AABB& box, quint32 start, quint32 count, const AABB* tight)
{
    auto node = std::make_unique<BVHNode>(box);
    node->start = start;
    node->count = count;
    if (count <= kLeafSize)
        return node;

    const QVector4D extent = box.max() - box.min();
    const int axis = extent.x() >= extent.y() && extent.x() >= extent.z() ? 0 : extent.y() >= extent.z() ? 1 : 2;
    const float lo = component(box.min(), axis);
    const float hi = component(box.max(), axis);
    const float split = lo + component(extent, axis) * 0.5f;
    // A box too thin to halve (or not finite) would hand every triangle to a child of the same
    // box again, for ever: it stays a leaf.
    if (!(split > lo && split < hi))
        return node;

    QVector4D lowerMax = box.max();
    setComponent(lowerMax, axis, split);
    QVector4D upperMin = box.min();
    setComponent(upperMin, axis, split);
    const AABB lower(box.min(), lowerMax);
    const AABB upper(upperMin, box.max());

    // One far vertex makes a box whose halving goes on for hundreds of levels with every triangle
    // in the same half. Where the range's own bounds say so, the passes below would move nothing:
    // the whole range goes to that half as it lies.
    if (tight && within(*tight, lower)) {
        node->start = start + count;
        node->count = 0;
        node->left = buildNode(lower, start, count, tight);
        return node;
    }
    // Every corner above the split plane: no triangle fits the lower half, which alone takes those
    // lying in the plane.
    if (tight && component(tight->min(), axis) > split && within(*tight, upper)) {
        node->start = start + count;
        node->count = 0;
        node->right = buildNode(upper, start, count, tight);
        return node;
    }

    // The passes note the bounds of what each half takes, for its own levels.
    const quint32 end = start + count;
    Bounds lowerBounds, upperBounds;
    quint32 i = 0;
    for (quint32 k = start; k < end; ++k)
        if (lower.contains(m_triangles[k])) {
            lowerBounds.add(m_triangles[k]);
            std::swap(m_triangles[k], m_triangles[start + i++]);
        }
    quint32 j = 0;
    for (quint32 k = start + i; k < end; ++k)
        if (upper.contains(m_triangles[k])) {
            upperBounds.add(m_triangles[k]);
            std::swap(m_triangles[k], m_triangles[start + i + j++]);
        }

    node->start = start + i + j;
    node->count = count - i - j;
    if (i > 0) {
        const AABB bounds = lowerBounds.box();
        node->left = buildNode(lower, start, i, &bounds);
    }
    if (j > 0) {
        const AABB bounds = upperBounds.box();
        node->right = buildNode(upper, start + i, j, &bounds);
    }
    return node;
}

bool BVH::intersect(const SelectionRay& ray) const
{
    return m_root && intersect(m_root.get(), ray);
}

bool BVH::intersect(const BVHNode* node, const SelectionRay& ray) const
{
    while (node) {
        if (!node->box.intersect(ray))
            return false;
        const quint32 end = node->start + node->count;
        for (quint32 k = node->start; k < end; ++k) {
            const Triangle& t = m_triangles[k];
            if (LineCrossTriangle(ray, t.corners[0], t.corners[1], t.corners[2]))
                return true;
        }
        if (node->left && intersect(node->left.get(), ray))
            return true;
        node = node->right.get();
    }
    return false;
}

} // namespace Vesk::Orvel::Engine
