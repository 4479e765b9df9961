#pragma once

#include <QVector>

#include <memory>
#include <vector>

#include "ui/scene/picking/AABB.h"

namespace Vesk::Orvel::Engine {

class DadodSurface;
class SelectionRay;

// One node of the picking tree: its own triangles are the range [start, start + count) of the
// tree's list, those that fit neither half of its box.
class BVHNode
{
public:
    explicit BVHNode(const AABB& box)
        : box(box)
    {
    }
    ~BVHNode();

    AABB box;
    quint32 start = 0;
    quint32 count = 0;
    std::unique_ptr<BVHNode> left;
    std::unique_ptr<BVHNode> right;
};

// The bounding-volume hierarchy of a scene model over the triangles of its opaque construction
// surfaces. Built once, then only asked whether a segment crosses any of them.
//
// Children are the fixed geometric halves of their parent's box, never refitted; a triangle that
// fits neither half stays with the parent. The list is partitioned in place by swapping.
class BVH
{
public:
    BVH() = default;
    ~BVH();
    BVH(const BVH&) = delete;
    BVH& operator=(const BVH&) = delete;

    // Takes the triangles of the opaque constructions (alpha exactly 255) and builds the tree
    // when there are at least three. Called once; the surfaces' indices must name their vertices.
    void build(const QVector<DadodSurface>& constructions);
    // Any-hit test of the ray's segment (parameter 0..1) against every triangle.
    bool intersect(const SelectionRay& ray) const;

    const BVHNode* root() const { return m_root.get(); }
    const std::vector<Triangle>& triangles() const { return m_triangles; }

    // Nodes of more triangles than this split.
    static constexpr quint32 kLeafSize = 500;

private:
    bool createBuffers(const QVector<DadodSurface>& constructions);
    // With tight, the smallest box around the range's corners, levels whose range lies wholly in
    // one half are built without a pass over it.
    std::unique_ptr<BVHNode> buildNode(const AABB& box, quint32 start, quint32 count, const AABB* tight = nullptr);
    bool intersect(const BVHNode* node, const SelectionRay& ray) const;

    std::unique_ptr<BVHNode> m_root;
    std::vector<Triangle> m_triangles;
};

} // namespace Vesk::Orvel::Engine
