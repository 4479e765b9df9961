/*
 * Builds and refills the scene graph of a chart. The constructor sets up grid, frame and clip node
 * as members of the root, and the graph nodes are created on the heap below the clip node. For a
 * frame, resizeGraphs has to run before graph is asked for a node, while setClipRect and setGrid
 * rewrite vertices in place. Grid and frame share one material, so a colour change concerns both.
 */
#include "ui/views/charts/ChartSGNode.h"

#include "ui/views/charts/Axis.h"
#include "ui/views/charts/GraphSGNode.h"

#include <algorithm>
#include <iterator>

namespace Vesk::Orvel::Engine::Charts {

ChartSGNode::ChartSGNode()
{
    auto* grid = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 0);
    grid->setDrawingMode(QSGGeometry::DrawLines);
    grid->setVertexDataPattern(QSGGeometry::StreamPattern);
    m_grid.setGeometry(grid);
    m_grid.setFlag(QSGNode::OwnsGeometry);
    // The material is a member too, so OwnsMaterial stays unset; with it the node would delete
    // memory that was never allocated on its own.
    m_grid.setMaterial(&m_lines);

    auto* frame = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 4, 5, QSGGeometry::UnsignedShortType);
    frame->setDrawingMode(QSGGeometry::DrawLineStrip);
    frame->setVertexDataPattern(QSGGeometry::StreamPattern);
    quint16* indices = frame->indexDataAsUShort();
    // Four corners and five indices: the repeated 0 closes the line strip into a rectangle.
    const quint16 order[] = {0, 1, 2, 3, 0};
    std::copy(std::begin(order), std::end(order), indices);
    m_frame.setGeometry(frame);
    m_frame.setFlag(QSGNode::OwnsGeometry);
    m_frame.setMaterial(&m_lines);

    auto* clip = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 4);
    clip->setDrawingMode(QSGGeometry::DrawTriangleStrip);
    m_clip.setGeometry(clip);
    m_clip.setFlag(QSGNode::OwnsGeometry);
    m_clip.setIsRectangular(true);

    for (QSGNode* member : {static_cast<QSGNode*>(&m_grid), static_cast<QSGNode*>(&m_frame),
                            static_cast<QSGNode*>(&m_clip)}) {
        // The children are members, not heap objects, so the scene graph must not delete them. The
        // order of appending is the drawing order, which puts the graphs on top.
        member->setFlag(QSGNode::OwnedByParent, false);
        appendChildNode(member);
    }
}

ChartSGNode::~ChartSGNode()
{
    // The graph nodes belong to the clip node; the members go with this node.
    while (QSGNode* child = m_clip.firstChild()) {
        m_clip.removeChildNode(child);
        delete child;
    }
    // Members are destroyed before the QSGNode base, so they are unlinked while they still exist.
    removeAllChildNodes();
}

void ChartSGNode::resizeGraphs(int count)
{
    // With an unchanged count the nodes are reused for whatever graphs come next, so the caller
    // has to refill each of them.
    if (m_clip.childCount() == count)
        return;
    while (QSGNode* child = m_clip.firstChild()) {
        m_clip.removeChildNode(child);
        delete child;
    }
    for (int i = 0; i < count; ++i)
        m_clip.appendChildNode(new GraphSGNode);
}

GraphSGNode* ChartSGNode::graph(int i) const
{
    return static_cast<GraphSGNode*>(m_clip.childAtIndex(i));
}

void ChartSGNode::setClipRect(const QRect& rect)
{
    const QRectF r(rect.x(), rect.y(), rect.width(), rect.height());
    m_clip.setClipRect(r);
    // The rectangle serves clipping by scissor, the geometry clipping by stencil; both must
    // describe the same area.
    QSGGeometry::updateRectGeometry(m_clip.geometry(), r);
    m_clip.markDirty(QSGNode::DirtyGeometry);
}

void ChartSGNode::setGrid(const QRectF& rect, const Axis* vertical, const Axis* horizontal, const QColor& colour)
{
    if (m_lines.color() != colour) {
        m_lines.setColor(colour);
        m_grid.markDirty(QSGNode::DirtyMaterial);
        m_frame.markDirty(QSGNode::DirtyMaterial);
    }

    QSGGeometry::Point2D* corners = m_frame.geometry()->vertexDataAsPoint2D();
    const float x = float(rect.x());
    const float y = float(rect.y());
    const float w = float(rect.width());
    const float h = float(rect.height());
    corners[0].set(x, y);
    corners[1].set(x + w, y);
    corners[2].set(x + w, y + h);
    corners[3].set(x, y + h);
    m_frame.markDirty(QSGNode::DirtyGeometry);

    const int across = vertical ? vertical->points().size() : 0;
    const int along = horizontal ? horizontal->points().size() : 0;
    QSGGeometry* grid = m_grid.geometry();
    // Each tick takes two vertices: 5 ticks across and 3 along need 16. The vertex pointer is
    // fetched after allocate, which may replace the buffer.
    if (grid->vertexCount() != 2 * (across + along))
        grid->allocate(2 * (across + along));
    QSGGeometry::Point2D* v = grid->vertexDataAsPoint2D();
    for (int i = 0; i < across; ++i) {
        const float pos = float(vertical->points().at(i).pos);
        (v++)->set(pos, 0);
        (v++)->set(pos, h);
    }
    for (int i = 0; i < along; ++i) {
        const float pos = float(horizontal->points().at(i).pos);
        (v++)->set(0, pos);
        (v++)->set(w, pos);
    }
    m_grid.markDirty(QSGNode::DirtyGeometry);
}

} // namespace Vesk::Orvel::Engine::Charts
