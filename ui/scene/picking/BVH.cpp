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

std::unique_ptr<BVHNode> BVH::buildNode(const AABB& box, quint32 start, quint32 count)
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

    const quint32 end = start + count;
    quint32 i = 0;
    for (quint32 k = start; k < end; ++k)
        if (lower.contains(m_triangles[k]))
            std::swap(m_triangles[k], m_triangles[start + i++]);
    quint32 j = 0;
    for (quint32 k = start + i; k < end; ++k)
        if (upper.contains(m_triangles[k]))
            std::swap(m_triangles[k], m_triangles[start + i + j++]);

    node->start = start + i + j;
    node->count = count - i - j;
    if (i > 0)
        node->left = buildNode(lower, start, i);
    if (j > 0)
        node->right = buildNode(upper, start + i, j);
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
