/*
 * Keeps a time window, a value range and a cursor over the graphs of its sources, and paints them.
 * The window is a start, m_fvd, plus a length given by the interval. setFVD, new data and changes
 * of size or graph type go through updateGeometry, which derives the value mapping, then the
 * cursor values, then the axis ticks, and asks for a frame. show attaches one writer per source
 * and adds graphs; hide, release and achtung take them away. While m_alignEnd is set, new data
 * slides the window towards the newest point.
 */
#include "ui/views/charts/ChartView.h"

#include "app/settings/CoreOptions.h"
#include "app/values/Conversions.h"
#include "history/chart/ChartDSrcWriter.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/views/charts/ChartSGNode.h"
#include "ui/views/charts/GraphSGNode.h"
#include "ui/views/charts/XAxisAnimation.h"

#include <QMouseEvent>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace Vesk::Orvel::Engine::Charts {

namespace {

// Invalid times order before every valid one.
bool chartEarlier(const QDateTime& a, const QDateTime& b)
{
    // Two invalid times are not earlier than each other, which keeps the order strict.
    if (!b.isValid())
        return false;
    if (!a.isValid())
        return true;
    return a < b;
}

// The minimum starts at this value and the maximum at its negative, so the first graph counted
// replaces both as long as its values lie between them.
constexpr double kRangeStart = 999999999;

} // namespace

ChartView::ChartView(QQuickItem* parent)
    : QQuickItem(parent)
    , m_xAnimation(new XAxisAnimation(this))
{
    connect(this, &QQuickItem::visibleChanged, this, &ChartView::updateGeometry);
    connect(this, &QQuickItem::widthChanged, this, &ChartView::updateGeometry);
    connect(this, &QQuickItem::heightChanged, this, &ChartView::updateGeometry);
    if (System::CoreOptions* options = GetCoreOptions())
        connect(options, &System::CoreOptions::graphTypeChanged, this, &ChartView::startExpand);
    // A QQuickItem accepts no mouse buttons by default, and without this the drag handlers would
    // get no events.
    setAcceptedMouseButtons(Qt::AllButtons);
    // Leaves Undefined at once: m_fvd is still invalid, so dtToInterval takes the present time and
    // the view starts with a valid four-hour window.
    setInterval(Interval::Hour);
    // Qt calls updatePaintNode only for items with this flag.
    setFlag(QQuickItem::ItemHasContents, true);
}

ChartView::~ChartView()
{
    // A slide must not step into a view that is going.
    m_xAnimation->stop();
    // No signals here, since a listener would read a view that is half destroyed.
    releaseExcept({}, false);
}

// The end is computed from the start on every call, so the two can't drift apart. Months and years
// follow the calendar: a window from 1 February ends on 1 March, whether that is 28 or 29 days. An
// invalid start or an undefined interval gives an invalid end.
QDateTime ChartView::lvd() const
{
    if (!m_fvd.isValid())
        return QDateTime();
    switch (m_interval) {
    case Interval::Hour:
        return m_fvd.addSecs(14400);
    case Interval::Day:
        return m_fvd.addDays(1);
    case Interval::Week:
        return m_fvd.addDays(7);
    case Interval::Month:
        return m_fvd.addMonths(1);
    case Interval::Year:
        return m_fvd.addYears(1);
    case Interval::Custom:
        return m_fvd.addDays(m_customDays);
    case Interval::Undefined:
        break;
    }
    return QDateTime();
}

// Length of the window in seconds; 0 stands for no window, and the pixel mappings test for it
// before they divide.
double ChartView::viewRange() const
{
    const QDateTime end = lvd();
    return end.isValid() ? double(m_fvd.secsTo(end)) : 0.0;
}

// An invalid time is read as now by dtToInterval, so this moves the window back to the present.
// Graphs and sources stay.
void ChartView::clear()
{
    updateDateRange(QDateTime());
    Update();
}

// Rounds a time down to the start of its window in local time, with an invalid time standing for
// now. For Hour, 13:45 gives 13 / 4 * 4 = 12, so 12:00; for Week, a Wednesday is day 3 and goes
// back two days to Monday. A custom range starts at midnight of the day itself.
QDateTime ChartView::dtToInterval(const QDateTime& dt) const
{
    const QDateTime base = (dt.isValid() ? dt : ChartDSrcWriter::now()).toLocalTime();
    const QDate day = base.date();
    switch (m_interval) {
    case Interval::Hour:
        return QDateTime(day, QTime(base.time().hour() / 4 * 4, 0), Qt::LocalTime);
    case Interval::Day:
    case Interval::Custom:
        return startOfDay(day);
    case Interval::Week:
        return startOfDay(day.addDays(1 - day.dayOfWeek()));
    case Interval::Month:
        return startOfDay(QDate(day.year(), day.month(), 1));
    case Interval::Year:
        return startOfDay(QDate(day.year(), 1, 1));
    case Interval::Undefined:
        break;
    }
    return QDateTime();
}

// Times outside the window give positions below 0 or beyond the width. In a four-hour window 800
// pixels wide, a time one hour after the start lands at 800 * 3600 / 14400 = 200.
double ChartView::timeToX(const QDateTime& t) const
{
    const double range = viewRange();
    if (range == 0)
        return 0;
    return width() * (double(m_fvd.msecsTo(t)) / 1000.0) / range;
}

ChartView::TimeScale ChartView::timeScale() const
{
    const double range = viewRange();
    // The default scale maps every time to 0, as timeToX does without a window.
    if (range == 0)
        return {};
    return {m_fvd.toMSecsSinceEpoch(), width() / (range * 1000.0)};
}

double ChartView::valToY(double v, ChartDSrcReader::Type type) const
{
    const double h = height();
    switch (type) {
    case ChartDSrcReader::BOOL:
        // True lies one pixel above the item and false on its last row; the clip rectangle starts
        // at -1 to leave room for that line.
        return v > 0 ? -1 : h - 1;
    case ChartDSrcReader::DOUBLE:
        // m_bottom is the share of the height kept free below the minimum, m_scale the pixels per
        // unit. With height 200, range 10 to 20, bottom 0.05 and scale 18, the value 10 lands at
        // 200 - 10 - 1 = 189 and 20 at 200 - 190 - 1 = 9.
        return h - ((v - m_yMin) * m_scale + h * m_bottom) - 1;
    case ChartDSrcReader::PERCENT:
        return h * (100 - v) / 100 - 1;
    case ChartDSrcReader::NULLT:
        break;
    }
    return 0;
}

bool ChartView::isFlat() const
{
    return crop(m_yMin - m_yMax) == 0;
}

QPair<QDateTime, QDateTime> ChartView::xRange() const
{
    QDateTime first;
    QDateTime last;
    // Looks only at the two ends of each graph, which relies on its points being in order of time.
    for (const Graph* g : m_graphs) {
        const QVector<GraphPoint>& p = g->points();
        if (p.isEmpty())
            continue;
        if (!first.isValid() || chartEarlier(p.first().time, first))
            first = p.first().time;
        if (!last.isValid() || chartEarlier(last, p.last().time))
            last = p.last().time;
    }
    return {first, last};
}

void ChartView::setInterval(Interval::Enum v)
{
    if (v == m_interval)
        return;
    m_interval = v;
    m_fvd = dtToInterval(m_fvd);
    // lvd has no signal of its own and is announced by this one as well.
    emit fvdChanged();
    emit intervalChanged(false);
    Update();
}

void ChartView::setInterval(Interval::Enum v, int x)
{
    if (v == m_interval)
        return;
    const float r = width() > 0 ? float(x / width()) : 0.0f;
    // Both times are taken at the same fraction and from the same start, one with the old length
    // and one with the new, so t1 must be computed before m_interval changes. Their difference
    // shifts the start, and dtToInterval then rounds it down. From a day starting at 00:00 to
    // Hour, at a quarter of the width: t1 is 06:00, t2 is 01:00, the start moves to 05:00 and is
    // rounded to 04:00.
    const QDateTime t1 = m_fvd.addSecs(qint64(viewRange() * r));
    m_interval = v;
    const QDateTime t2 = m_fvd.addSecs(qint64(viewRange() * r));
    m_fvd = dtToInterval(m_fvd.addSecs(t2.secsTo(t1)));
    emit fvdChanged();
    emit intervalChanged(false);
    Update();
}

void ChartView::setInterval(QDate startDt, QDate endDt)
{
    // The calendar may hand over an unset day; a reversed range shows nothing sensible either.
    if (!startDt.isValid() || !endDt.isValid() || endDt < startDt)
        return;
    // There is no early return for an unchanged interval, because one custom range may follow
    // another.
    m_interval = Interval::Custom;
    m_fvd = startOfDay(startDt);
    // Otherwise the next data would slide the window away from the chosen days.
    setAlignEnd(false);
    // Both days count: 3 to 5 March makes 3 days, and lvd gives midnight of 6 March.
    m_customDays = int(startDt.daysTo(endDt)) + 1;
    emit intervalChanged(false);
    emit fvdChanged();
    Update();
}

void ChartView::slideGraphTo(const QDateTime& dt)
{
    // A request made while a slide is running is dropped, not queued.
    if (dt == m_fvd || m_xAnimation->state() != QAbstractAnimation::Stopped)
        return;
    const QDateTime target = dtToInterval(dt);
    // Already there: an animation would only hold off the next real slide; the cursor still
    // follows as the animation's steps would have it.
    if (target == m_fvd) {
        updateSelectX();
        return;
    }
    // Without a valid start there is nothing to slide from, so the animation begins at its target.
    m_xAnimation->start(m_fvd.isValid() ? m_fvd : target, target);
}

// Places the start exactly, without rounding it to the interval. Geometry is recomputed before the
// signals, so listeners already find the value range of the new window. The cursor is refreshed
// even when the start is unchanged.
void ChartView::setFVD(const QDateTime& dt)
{
    if (dt != m_fvd) {
        m_fvd = dt;
        updateGeometry();
        emit graphMoved(false, m_alignEnd);
        emit fvdChanged();
    }
    updateSelectX();
}

// Moves by one window, but only if the new one would still overlap the data: it must start before
// the last point and end after the first. Without points no slide starts here.
void ChartView::slideGraph(bool bForward)
{
    const int s = bForward ? 1 : -1;
    QDateTime start;
    switch (m_interval) {
    case Interval::Hour:
        start = m_fvd.addSecs(qint64(s * viewRange()));
        break;
    case Interval::Day:
        start = m_fvd.addDays(s);
        break;
    case Interval::Week:
        start = m_fvd.addDays(7 * s);
        break;
    case Interval::Month:
        start = m_fvd.addMonths(s);
        break;
    case Interval::Year:
        start = m_fvd.addYears(s);
        break;
    case Interval::Custom:
        start = m_fvd.addDays(qint64(s) * m_customDays);
        break;
    case Interval::Undefined:
        break;
    }
    const QDateTime end = start.isValid() ? start.addSecs(qint64(viewRange())) : QDateTime();
    const auto range = xRange();
    if (chartEarlier(start, range.second) && chartEarlier(range.first, end))
        slideGraphTo(start);
    // A window that reaches past the last point switches following on. setAlignEnd then asks for a
    // slide to that point, which is dropped if the slide above is already running.
    setAlignEnd(chartEarlier(range.second, end));
}

void ChartView::setAlignEnd(bool v)
{
    if (v != m_alignEnd) {
        m_alignEnd = v;
        emit alignEndChanged();
        Update();
    }
    // Runs on every call with true, not only on a change, so a repeated call brings the window
    // back to the end. Without points the invalid time leads to the present.
    if (m_alignEnd)
        slideGraphTo(xRange().second);
}

// An axis is held by a guarded pointer and reads as null once it is destroyed. Setting one does
// not fill it: its ticks come with the next updateGeometry.
void ChartView::setTopAxis(Axis* axis)
{
    m_topAxis = axis;
    emit topAxisChanged();
}

void ChartView::setBottomAxis(Axis* axis)
{
    m_bottomAxis = axis;
    emit bottomAxisChanged();
}

void ChartView::setLeftAxis(Axis* axis)
{
    m_leftAxis = axis;
    emit leftAxisChanged();
}

void ChartView::setRightAxis(Axis* axis)
{
    if (m_rightAxis == axis)
        return;
    m_rightAxis = axis;
    emit rightAxisChanged();
}

void ChartView::setBottomFixed(bool v)
{
    if (m_bottomFixed == v)
        return;
    m_bottomFixed = v;
    emit bottomFixedChanged();
}

void ChartView::setYFullSize(bool v)
{
    if (m_yFullSize == v)
        return;
    m_yFullSize = v;
    emit yFullSizeChanged();
}

void ChartView::setGraphType(int v)
{
    if (m_graphType == v)
        return;
    m_graphType = v;
    emit graphTypeChanged();
    // The type decides whether cursor values are interpolated, so they have to be computed again.
    updateGeometry();
}

void ChartView::setLineColor(const QColor& colour)
{
    if (m_lineColor == colour)
        return;
    m_lineColor = colour;
    emit lineColorChanged();
}

QList<Logic::Entities::ChartAssistant*> ChartView::assistants() const
{
    QList<ChartAssistant*> list;
    list.reserve(m_assistants.size());
    for (const Source& s : m_assistants) {
        // The guard can be null before achtung has removed the entry.
        if (s.assistant)
            list.append(s.assistant.data());
    }
    return list;
}

void ChartView::setAssistants(const QList<ChartAssistant*>& list)
{
    if (list == assistants())
        return;
    // A source that stays listed keeps living; only those left out are disposed of.
    releaseExcept(list, true);
    for (ChartAssistant* a : list) {
        if (!a)
            continue;
        // The raw address is kept beside the guarded pointer because it still identifies the
        // source after the guard has become null.
        m_assistants.append(Source{a, a});
        connect(a, &QObject::destroyed, this, &ChartView::achtung, Qt::UniqueConnection);
    }
    emit assistantsChanged();
}

Logic::Entities::ChartDSrcWriter* ChartView::writer(const ChartAssistant* source) const
{
    return m_writers.value(source).writer.data();
}

ChartView::ChartAssistant* ChartView::assistantAt(int idx) const
{
    return idx >= 0 && idx < m_assistants.size() ? m_assistants.at(idx).assistant.data() : nullptr;
}

bool ChartView::hasGraphOf(const QObject* key) const
{
    return std::any_of(m_graphs.cbegin(), m_graphs.cend(), [key](const Graph* g) { return g->sourceKey() == key; });
}

void ChartView::show(int idx, int ch, const QColor& colour)
{
    ChartAssistant* a = assistantAt(idx);
    if (!a)
        return;
    const auto channel = Channel::Enum(ch);
    // A channel that is already shown is left alone, and the source is not started again.
    for (const Graph* g : qAsConst(m_graphs)) {
        if (g->sourceKey() == a && g->channel() == channel)
            return;
    }
    // Both channels of a source share one writer, attached with the first graph. A source without
    // a reader or writer still gets its graph.
    if (!m_writers.contains(a)) {
        ChartDSrcReader* reader = a->chartDS();
        if (ChartDSrcWriter* w = reader ? reader->setChartView(this) : nullptr) {
            connect(w, &ChartDSrcWriter::timeBlocksChanged, this, &ChartView::dataChanged);
            m_writers.insert(a, {reader, w});
            reader->initChart(w);
        }
    }
    m_graphs.append(new Graph(this, a, channel, colour));
    updateSelectX();
    emit graphsChanged();
    a->start();
}

void ChartView::hide(int idx, int ch)
{
    ChartAssistant* a = assistantAt(idx);
    if (!a)
        return;
    const auto channel = Channel::Enum(ch);
    // Runs backwards so that a removal does not shift the entries still to be visited.
    for (int i = m_graphs.size() - 1; i >= 0; --i) {
        Graph* g = m_graphs.at(i);
        if (g->sourceKey() == a && g->channel() == channel) {
            m_graphs.removeAt(i);
            delete g;
        }
    }
    updateSelectX();
    emit graphsChanged();
    // Works on a copy of the keys, since detach removes entries from the map. A writer stays as
    // long as the other channel of its source is shown.
    const QList<const QObject*> keys = m_writers.keys();
    for (const QObject* key : keys) {
        if (!hasGraphOf(key))
            detach(key);
    }
    a->stop();
    dataChanged();
}

void ChartView::detach(const QObject* key)
{
    // The entry leaves the map first, so calls made by the reader during the detach no longer find
    // it here.
    const Attached entry = m_writers.take(key);
    if (entry.writer)
        disconnect(entry.writer.data(), &ChartDSrcWriter::timeBlocksChanged, this, &ChartView::dataChanged);
    if (entry.reader) {
        entry.reader->exitChart(entry.writer.data());
        entry.reader->unsetChartView(this);
    } else if (entry.writer) {
        // The reader went first; the writer is ours to dispose of.
        entry.writer->deleteLater();
    }
}

void ChartView::release()
{
    releaseExcept({}, true);
}

void ChartView::releaseExcept(const QList<ChartAssistant*>& keep, bool notify)
{
    const QList<const QObject*> keys = m_writers.keys();
    for (const QObject* key : keys)
        detach(key);
    // The list is emptied before the sources are stopped, so anything that calls back into the
    // view finds none listed.
    const QList<Source> sources = m_assistants;
    m_assistants.clear();
    for (const Source& s : sources) {
        ChartAssistant* a = s.assistant.data();
        if (!a)
            continue;
        // Disconnected before retire, so that the end of a source given up here does not come back
        // through achtung.
        disconnect(a, &QObject::destroyed, this, &ChartView::achtung);
        a->stop();
        if (!keep.contains(a))
            a->retire();
    }
    // Nothing may read a source scheduled for deletion through a graph.
    if (!m_graphs.isEmpty()) {
        // The member list is emptied before the graphs are deleted, so graphs() never hands out a
        // deleted one.
        const QList<Graph*> graphs = m_graphs;
        m_graphs.clear();
        qDeleteAll(graphs);
        if (notify) {
            updateSelectX();
            emit graphsChanged();
        }
    }
}

void ChartView::achtung(QObject* source)
{
    // By the time destroyed is emitted the derived parts of the source are gone, so its address is
    // only compared, never used to call it.
    const QObject* key = source;
    bool dropped = false;
    for (int i = m_assistants.size() - 1; i >= 0; --i) {
        if (m_assistants.at(i).key == key || !m_assistants.at(i).assistant)
            m_assistants.removeAt(i);
    }
    for (int i = m_graphs.size() - 1; i >= 0; --i) {
        Graph* g = m_graphs.at(i);
        if (g->sourceKey() == key || !g->source()) {
            m_graphs.removeAt(i);
            delete g;
            dropped = true;
        }
    }
    if (m_writers.contains(key))
        detach(key);
    if (dropped) {
        updateSelectX();
        emit graphsChanged();
        updateGeometry();
    }
    emit assistantsChanged();
}

void ChartView::dataChanged()
{
    for (Graph* g : qAsConst(m_graphs)) {
        const auto it = m_writers.constFind(g->sourceKey());
        if (it != m_writers.cend() && it->writer)
            g->setData(it->writer.data(), g->channel());
    }
    // Follows setData, because the value range is taken from the graphs' new points.
    updateGeometry();
    if (m_alignEnd)
        slideGraphTo(xRange().second);
}

// Chooses the value range from the graphs in the window and turns it into m_bottom, m_span and
// m_scale, the numbers valToY works with. m_span is the share of the height the range fills. A
// scale of 0 puts all DOUBLE values on one line at the height given by m_bottom.
void ChartView::updateGeometry()
{
    double mn = kRangeStart;
    double mx = -kRangeStart;
    bool full = false;
    if (m_graphs.isEmpty()) {
        if (m_yFullSize)
            full = true;
        else
            mn = mx = 0;
    } else {
        const QDateTime to = lvd();
        bool counted = false;
        for (Graph* g : qAsConst(m_graphs)) {
            g->updateVisible(m_fvd, to);
            // BOOL and PERCENT graphs are placed by the height alone, so they have no say in the
            // range.
            if (g->hasVisibleData() && g->dataType() == ChartDSrcReader::DOUBLE) {
                mn = std::min(mn, g->fMin());
                mx = std::max(mx, g->fMax());
                counted = true;
            }
        }
        if (m_yFullSize) {
            full = true;
        } else if (!counted) {
            mn = mx = 0;
        } else if (m_bottomFixed) {
            // The range starts at 0 and leaves 5 % free at the top: a maximum of 50 at height 200
            // gives a scale of 190 / 50 = 3.8. If crop turns the maximum into 0, a positive one
            // moves the line to mid-height and any other leaves it at the bottom.
            mn = 0;
            const double c = crop(mx);
            if (c != 0) {
                m_bottom = 0;
                m_span = 0.95;
            } else if (mx > 0) {
                m_bottom = 0.5;
                m_span = 0;
            } else {
                m_bottom = 0;
                m_span = 0.5;
            }
        } else if (crop(mn - mx) == 0) {
            m_bottom = 0.5;
            m_span = 0;
        } else {
            // Leaves 5 % of the height free below the minimum and above the maximum.
            m_bottom = 0.05;
            m_span = 0.9;
        }
    }
    // Full size uses the whole height without margins and overrides bottomFixed.
    if (full) {
        m_yMin = mn;
        m_yMax = mx;
        if (crop(mx - mn) != 0) {
            m_bottom = 0;
            m_span = 1.0;
            m_scale = height() / (mx - mn);
        } else {
            m_bottom = 0.5;
            m_span = 0;
            m_scale = 0;
        }
    } else {
        m_yMin = mn;
        m_yMax = mx;
        // The flat case is kept apart because the range would be a divisor of zero or nearly so.
        m_scale = isFlat() ? 0 : height() * m_span / (m_yMax - m_yMin);
    }

    // Needs the new scale, since the cursor's y comes from valToY.
    updateSelectY();
    if (!m_graphs.isEmpty()) {
        // The axes read the window and range set above. Without graphs they are not called and
        // keep their old ticks.
        for (Axis* axis : {m_topAxis.data(), m_bottomAxis.data(), m_leftAxis.data(), m_rightAxis.data()}) {
            if (axis)
                axis->update(m_interval, this);
        }
    }
    Update();
}

void ChartView::selectX(double x)
{
    // x is a fraction of the window, not a pixel position, so the cursor keeps its place when the
    // window moves or is resized.
    m_selection.x = std::clamp(x, 0.0, 1.0);
    // Off first: while following the data the cursor would be put back on the newest point.
    setAlignEnd(false);
    updateSelectX();
}

QDateTime ChartView::cursorTime() const
{
    return m_fvd.addSecs(qint64(viewRange() * m_selection.x));
}

void ChartView::updateSelectX()
{
    // While following, the cursor sits on the newest point: with a window from 08:00 to 12:00 and
    // the last point at 11:00, r is 0.75. A point outside the window puts it at the nearer edge,
    // and without points the present time is used.
    if (m_alignEnd) {
        QDateTime t = xRange().second;
        if (!t.isValid())
            t = ChartDSrcWriter::now();
        const double whole = double(m_fvd.secsTo(lvd()));
        double r = whole != 0 ? double(m_fvd.secsTo(t)) / whole : 0.0;
        r = std::clamp(std::isfinite(r) ? r : 0.0, 0.0, 1.0);
        if (r != m_selection.x) {
            m_selection.x = r;
            emit selectionChanged();
        }
    }
    // The fraction is the leading value; the time is derived from it again whenever the window
    // changes.
    m_selection.dt = cursorTime();
    updateSelectY();
    Update();
}

int ChartView::pointUnder(const Graph* g, const QDateTime& t)
{
    const QVector<GraphPoint>& p = g->points();
    if (p.isEmpty())
        return -1;
    const int lo = int(g->xMin());
    const int hi = int(g->xMax());
    // Checks the indices before they are used, then rejects times outside the visible points.
    if (lo >= p.size() || hi >= p.size() || t < p.at(lo).time || p.at(hi).time < t)
        return -1;
    // The first point in [lo, hi) at or after t, then the one before it.
    const auto begin = p.cbegin() + lo;
    // The maximum keeps the search range from being reversed when hi lies below lo.
    const auto end = p.cbegin() + std::max(lo, hi);
    const auto at = std::lower_bound(begin, end, t, [](const GraphPoint& a, const QDateTime& b) { return a.time < b; });
    // With points at 10, 20 and 30, lo 0 and hi 2, a time of 25 gives index 1 and a time of
    // exactly 20 gives index 0. Interpolating from there to the next point still yields the value
    // at 20.
    return at == begin ? lo : int(at - p.cbegin()) - 1;
}

void ChartView::updateSelectY()
{
    if (m_graphs.isEmpty())
        return;
    const QDateTime t = cursorTime();
    for (Graph* g : qAsConst(m_graphs)) {
        Selection sel = g->selection();
        sel.valid = false;
        const int k = pointUnder(g, t);
        if (k >= 0) {
            const QVector<GraphPoint>& p = g->points();
            double val = p.at(k).value;
            const bool valid = p.at(k).valid;
            // Type 0 reads the value off the line between two points; other types hold the value
            // of the point before the cursor.
            if (valid && m_graphType == 0)
                val = k + 1 < p.size() ? lerpPointsY(p.at(k), p.at(k + 1), t) : p.last().value;
            sel.val = val;
            sel.valid = valid;
            sel.x = m_selection.x;
            sel.y = valToY(val, g->dataType());
            sel.active = true;
            sel.dt = t;
        }
        // Without a point under the cursor only valid is cleared; the old value and position
        // remain in the selection.
        g->setSelection(sel);
    }
    // With several graphs the view's own selection takes the last graph's point as it is, without
    // interpolation. With a single graph these fields are not written here.
    if (m_graphs.size() >= 2) {
        const Graph* g = m_graphs.last();
        m_selection.valid = false;
        const int k = pointUnder(g, t);
        if (k >= 0) {
            const GraphPoint& p = g->points().at(k);
            m_selection.valid = p.valid;
            m_selection.val = p.value;
            m_selection.y = valToY(p.value, g->dataType());
        }
    }
    emit selectionChanged();
}

void ChartView::startExpand()
{
    m_expanding = true;
    m_expandClock.restart();
    Update();
}

void ChartView::Update()
{
    // The request is noted even while hidden; becoming visible runs updateGeometry, which ends
    // here again.
    m_updateRequested = true;
    if (isVisible())
        update();
}

// Qt calls this while the GUI thread is blocked, so the members can be read without locking. The
// returned node is handed back as oldNode next time.
QSGNode* ChartView::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data)
{
    Q_UNUSED(data)
    auto* node = static_cast<ChartSGNode*>(oldNode);
    if (!node)
        node = new ChartSGNode;
    if (!m_updateRequested || !isVisible())
        return node;

    // One node per graph must exist before graph(i) is used below.
    node->resizeGraphs(m_graphs.size());
    for (int i = 0; i < m_graphs.size(); ++i)
        m_graphs.at(i)->buildGeomerty(node->graph(i));

    float progress = 1.0f;
    // The graphs are uncovered from the left within 500 ms: at 250 ms and a width of 800 the clip
    // is 400 wide. Grid and frame lie outside the clip and show in full at once.
    if (m_expanding)
        progress = std::min(1.0f, float(m_expandClock.elapsed()) / 500.0f);
    node->setClipRect(QRect(0, -1, int(progress * float(width())), int(height() + 2)));
    node->setGrid(QRectF(0, 0, width(), height()), m_bottomAxis.data(), m_leftAxis.data(), m_lineColor);
    node->markDirty(QSGNode::DirtyGeometry);

    if (m_expanding) {
        // Each frame asks for the next one until the clip has reached the full width.
        if (progress < 1.0f)
            Update();
        else
            m_expanding = false;
    }
    return node;
}

void ChartView::pressed(const QPoint& p)
{
    m_pressed = true;
    m_pressPoint = p;
}

void ChartView::moved(const QPoint& p)
{
    // Small movements up to the threshold do not count as a drag; without the ui object the
    // threshold is 0.
    const float threshold = Engine::ui ? Engine::ui->size(2) : 0.0f;
    if (m_pressed && !m_graphs.isEmpty() && std::abs(m_pressPoint.x() - p.x()) > threshold) {
        // Dragging to the left brings later times in.
        slideGraph(m_pressPoint.x() > p.x());
        // One press slides by one window at most, however far the drag goes on.
        m_pressed = false;
    }
}

void ChartView::released()
{
    m_pressed = false;
}

void ChartView::mousePressEvent(QMouseEvent* event)
{
    pressed(event->localPos().toPoint());
    // An accepted press makes this item the mouse grabber, which brings it the moves and the
    // release.
    event->accept();
}

void ChartView::mouseMoveEvent(QMouseEvent* event)
{
    moved(event->localPos().toPoint());
    event->accept();
}

void ChartView::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    released();
}

} // namespace Vesk::Orvel::Engine::Charts
