/*
 * Turns the blocks of a chart source into a list of points, narrows it to the view's time window
 * and writes that part as vertices for a line and the area below it. setData fills the list,
 * updateVisible derives the index range and the value range from it, and buildGeomerty draws
 * between those indices. The indices belong to the list they were computed from, so updateVisible
 * has to run again after setData and before drawing. Gaps stay in the list as invalid points: they
 * break the line, yet carry a neighbour's value.
 */
#include "ui/views/charts/Graph.h"

#include "history/chart/ChartAssistant.h"
#include "history/chart/ChartDSrcWriter.h"
#include "model/chart/TimeBlocks.h"
#include "ui/views/charts/ChartView.h"
#include "ui/views/charts/GraphSGNode.h"

#include <QSGGeometry>

#include <algorithm>

namespace Vesk::Orvel::Engine::Charts {

double lerpPointsY(const GraphPoint& a, const GraphPoint& b, const QDateTime& t)
{
    const qint64 span = a.time.secsTo(b.time);
    // Points within one second have no slope to follow.
    if (span == 0)
        return a.value;
    // The clamp holds the end values outside the segment. With 10 at 0 s and 20 at 10 s, t = 4 s
    // gives r = 0.4 and 14, while t = 15 s gives 20.
    const double r = std::clamp(double(a.time.secsTo(t)) / double(span), 0.0, 1.0);
    return (1.0 - r) * a.value + r * b.value;
}

Graph::Graph(ChartView* view, ChartAssistant* source, Channel::Enum channel, const QColor& colour)
    : QObject(view)
    , m_source(source)
    , m_sourceKey(source)
    , m_channel(channel)
    , m_borderColor(colour)
    , m_fillColor(colour)
{
    // Half transparent by default; setFillColor later takes a colour with its alpha as given.
    m_fillColor.setAlpha(128);
}

Graph::~Graph() = default;

ChartView* Graph::chart() const
{
    // The cast holds because the constructor makes the view the QObject parent; a graph must not
    // be given another parent.
    return static_cast<ChartView*>(parent());
}

void Graph::setBorderColor(const QColor& colour)
{
    if (m_borderColor == colour)
        return;
    m_borderColor = colour;
    emit borderColorChanged();
}

void Graph::setFillColor(const QColor& colour)
{
    if (m_fillColor == colour)
        return;
    m_fillColor = colour;
    emit fillColorChanged();
}

void Graph::setSelection(const Selection& selection)
{
    m_selection = selection;
    emit selectionChanged();
}

Logic::Entities::ChartDSrcReader* Graph::dataSource() const
{
    // The tracked pointer turns null when the source is destroyed, so a graph that outlives its
    // source reports no reader.
    return m_source ? m_source->chartDS() : nullptr;
}

Logic::Entities::ChartDSrcReader::Type Graph::dataType() const
{
    const ChartDSrcReader* reader = dataSource();
    return reader ? reader->dataType() : ChartDSrcReader::NULLT;
}

QString Graph::name() const
{
    return m_source ? m_source->name() : QString();
}

QString Graph::type() const
{
    return m_source ? m_source->type() : QString();
}

namespace {

// A block without its data record counts as one without value.
const QValueShell<double>* graphBlockValue(const Zir::TimeBlock& block, Channel::Enum channel)
{
    // Needed for the upper value too, although that lies outside the data record: setData reads
    // the record's length for a block that yielded a value.
    if (!block.get_data())
        return nullptr;
    return channel == Channel::AVERAGE ? block.get_data()->get_avg() : block.get_upper();
}

bool graphBlockHasAverage(const QSharedDataPointer<Zir::TimeBlock>& block)
{
    return block && block->get_data() && block->get_data()->get_avg();
}

} // namespace

void Graph::setData(ChartDSrcWriter* writer, Channel::Enum channel)
{
    // Cleared before the checks, so a missing writer or missing blocks leave an empty graph
    // instead of the old points.
    m_points.clear();
    const QSharedPointer<Zir::TimeBlocks> blocks = writer ? writer->getBlocks() : nullptr;
    if (!blocks)
        return;
    const auto& list = blocks->timeBlocks;
    // A block adds at most two points, its start and its held end, and the tail adds one.
    m_points.reserve(list.size() * 2 + 1);
    for (int i = 0; i < list.size(); ++i) {
        const Zir::TimeBlock* block = list.at(i).constData();
        if (!block)
            continue;
        if (const QValueShell<double>* v = graphBlockValue(*block, channel)) {
            m_points.append({block->time, v->value(), true});
            // A value followed by a gap holds to the end of its own block instead of sloping into
            // the gap.
            if (i + 1 < list.size() && !graphBlockHasAverage(list.at(i + 1))) {
                // Widened before multiplying so that long blocks do not overflow. A length of 3
                // with a step of 60000 puts the second point 180000 ms after the first.
                const qint64 length = qint64(block->get_data()->len) * writer->getStepSize();
                m_points.append({block->time.addMSecs(length), v->value(), true});
            }
        } else {
            // The zero is a placeholder that fixInvalidValues overwrites once a valid point
            // exists.
            m_points.append({block->time, 0, false});
        }
    }
    if (const Zir::TailBlock* tail = blocks->get_tailBlock()) {
        const QValueShell<double>* v = channel == Channel::AVERAGE ? tail->get_last() : tail->get_upper();
        if (v)
            m_points.append({tail->time, v->value(), true});
        else
            m_points.append({tail->time, 0, false});
    }
    for (GraphPoint& p : m_points)
        p.ms = p.time.toMSecsSinceEpoch();
    fixInvalidValues();
}

// Gives each gap the last valid value before it, and leading gaps the first valid one: gap, 5,
// gap, 7 becomes 5, 5, 5, 7. The range search reads values without testing validity, so a zero
// left here would stretch the axis. Without a valid point nothing changes.
void Graph::fixInvalidValues()
{
    const auto first = std::find_if(m_points.cbegin(), m_points.cend(), [](const GraphPoint& p) { return p.valid; });
    if (first == m_points.cend())
        return;
    float carried = float(first->value);
    for (GraphPoint& p : m_points) {
        if (p.valid)
            carried = float(p.value);
        else
            p.value = carried;
    }
}

void Graph::updateVisible(const QDateTime& from, const QDateTime& to)
{
    if (m_points.isEmpty()) {
        m_xMin = m_xMax = 0;
        return;
    }
    cropVisible(from, to);
    // calcYMinMax reads the neighbours of both ends, which exist only if the range spans at least
    // two points.
    if (m_xMin < m_xMax)
        calcYMinMax(from, to);
    else
        m_fMin = m_fMax = 0;
}

// Finds by bisection the points that enclose the window, then trims gaps at both ends. For points
// at 0, 10, 20, 30 and 40 s and a window of 15 to 25 s it keeps indices 1 to 3, so the segments
// crossing the edges are still drawn. The list must be in time order and not empty, as n - 1 is
// unsigned.
void Graph::cropVisible(const QDateTime& from, const QDateTime& to)
{
    const unsigned n = unsigned(m_points.size());
    const GraphPoint* p = m_points.constData();

    unsigned lo = 0;
    unsigned hi = n - 1;
    while (lo + 1 < hi) {
        const unsigned mid = (lo + hi) / 2;
        if (from < p[mid].time)
            hi = mid;
        else
            lo = mid;
    }
    m_xMin = hi == 0 ? 0 : hi - 1;

    lo = 0;
    hi = n - 1;
    unsigned e = 1;
    while (e < hi) {
        const unsigned mid = (lo + hi) / 2;
        if (p[mid].time < to) {
            lo = mid;
            e = mid + 1;
        } else {
            hi = mid;
        }
    }
    // The first point at or after the window's end, or the last point if there is none.
    m_xMax = std::min(e, n - 1);

    // If no point in the range is valid, the start passes the end and hasVisibleData turns false.
    // Gaps between valid points remain.
    while (m_xMin <= m_xMax && m_xMin < n && !p[m_xMin].valid)
        ++m_xMin;
    m_xMin = std::min(m_xMin, n - 1);

    if (m_xMin <= m_xMax && !p[m_xMax].valid && m_xMax > 0) {
        // The test against zero keeps the unsigned index from wrapping.
        while (m_xMax >= m_xMin && m_xMax > 0 && !p[m_xMax].valid)
            --m_xMax;
    }
}

void Graph::calcYMinMax(const QDateTime& from, const QDateTime& to)
{
    const ChartDSrcReader::Type kind = dataType();
    if (kind == ChartDSrcReader::BOOL) {
        m_fMin = 0;
        m_fMax = 100;
        return;
    }
    // Other types keep the range they had.
    if (kind != ChartDSrcReader::DOUBLE)
        return;
    const GraphPoint* p = m_points.constData();
    if (chart()->graphType() != 0) {
        m_fMin = m_fMax = p[m_xMin].value;
    } else {
        // Sloping lines count only from where they cross the window's edge: with 0 at 0 s and 100
        // at 10 s, a window starting at 5 s begins at 50, not 0.
        m_fMin = m_fMax = lerpPointsY(p[m_xMin], p[m_xMin + 1], from);
        const double end = lerpPointsY(p[m_xMax - 1], p[m_xMax], to);
        m_fMin = std::min(m_fMin, end);
        m_fMax = std::max(m_fMax, end);
    }
    for (unsigned k = m_xMin + 1; k < m_xMax; ++k) {
        m_fMin = std::min(m_fMin, p[k].value);
        m_fMax = std::max(m_fMax, p[k].value);
    }
}

void Graph::buildGeomerty(GraphSGNode* node) const
{
    const ChartView* view = chart();
    const bool straight = view->graphType() == 0;
    const ChartDSrcReader::Type kind = dataType();
    const GraphPoint* p = m_points.constData();

    int segments = 0;
    if (hasVisibleData()) {
        // Must apply the same test as the drawing loop below, since the buffers are sized by this
        // count and written without bounds checks.
        for (unsigned k = m_xMin; k < m_xMax; ++k)
            segments += p[k].valid && p[k + 1].valid;
    }

    QSGGeometry* border = node->borderGeomerty();
    QSGGeometry* fill = node->fillGeomerty();
    // A sloping segment is one line, a step is a level line plus a jump, and the area takes two
    // triangles. Three steps need 12 border and 18 fill vertices.
    const int borderCount = segments * (straight ? 2 : 4);
    const int fillCount = segments * 6;
    if (border->vertexCount() != borderCount)
        border->allocate(borderCount);
    if (fill->vertexCount() != fillCount)
        fill->allocate(fillCount);

    // Fetched after allocate, which replaces the vertex memory.
    QSGGeometry::Point2D* b = border->vertexDataAsPoint2D();
    QSGGeometry::Point2D* f = fill->vertexDataAsPoint2D();
    const float h = float(view->height());
    const ChartView::TimeScale toX = view->timeScale();
    if (segments > 0) {
        for (unsigned k = m_xMin; k < m_xMax; ++k) {
            if (!p[k].valid || !p[k + 1].valid)
                continue;
            // Narrowed only after the scaling: a float cannot hold epoch milliseconds exactly.
            const float x1 = float(toX(p[k].ms));
            const float y1 = float(view->valToY(p[k].value, kind));
            const float x2 = float(toX(p[k + 1].ms));
            const float y2 = float(view->valToY(p[k + 1].value, kind));
            // Steps run level at the first value and jump at the second point's time.
            const float yEnd = straight ? y2 : y1;
            if (straight) {
                (b++)->set(x1, y1);
                (b++)->set(x2, y2);
            } else {
                (b++)->set(x1, y1);
                (b++)->set(x2, y1);
                (b++)->set(x2, y1);
                (b++)->set(x2, y2);
            }
            (f++)->set(x1, y1);
            (f++)->set(x1, h);
            (f++)->set(x2, h);
            (f++)->set(x1, y1);
            (f++)->set(x2, h);
            (f++)->set(x2, yEnd);
        }
    }
    node->setBorderColor(m_borderColor);
    node->setFillColor(m_fillColor);
    // The same height as the area's lower edge, so the fade reaches zero exactly there.
    node->setGridHeight(h);
    // The vertices were rewritten in place, which the scene graph does not notice by itself, even
    // when the counts are unchanged.
    node->markGeometryDirty();
}

} // namespace Vesk::Orvel::Engine::Charts
