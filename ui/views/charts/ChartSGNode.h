#pragma once

#include <QColor>
#include <QRect>
#include <QRectF>
#include <QSGClipNode>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGNode>

namespace Vesk::Orvel::Engine::Charts {

class Axis;
class GraphSGNode;

// The scene graph root of a chart view: grid lines, the frame, and the graphs clipped over both.
class ChartSGNode : public QSGNode
{
public:
    ChartSGNode();
    ~ChartSGNode() override;

    // Graph nodes are made again only when their number changes.
    void resizeGraphs(int count);
    GraphSGNode* graph(int i) const;
    int graphCount() const { return m_clip.childCount(); }
    void setClipRect(const QRect& rect);
    // Lines at the ticks of the vertical axis (across the width) and of the horizontal axis
    // (along it); a missing axis draws none.
    void setGrid(const QRectF& rect, const Axis* vertical, const Axis* horizontal, const QColor& colour);

    const QSGGeometryNode& gridNode() const { return m_grid; }
    const QSGGeometryNode& frameNode() const { return m_frame; }
    const QSGClipNode& clipNode() const { return m_clip; }

private:
    QSGGeometryNode m_grid;
    QSGGeometryNode m_frame;
    QSGClipNode m_clip;
    QSGFlatColorMaterial m_lines;
};

} // namespace Vesk::Orvel::Engine::Charts
