/*
 * Keeps the series of one chart view: it plans which time ranges to request, merges the answers
 * into blocks, and extends the series with live values and timer ticks. intervalChanged() opens a
 * new query and chartMoved() widens the latest one as the view scrolls. updateData() counts
 * answers off against the queries, so each request sent must raise the pending count of its query.
 * Between answers, append() and tickChart() move the tail block and close steps of the open slot,
 * with m_lastTime keeping both from going back in time. Stored values are in display units,
 * converted once on arrival.
 */
#include "history/chart/ChartDSrcWriter.h"

#include "app/AppTimer.h"
#include "app/ErrorBoundary.h"
#include "history/chart/ChartDSrcReader.h"
#include "history/chart/ChartOptions.h"
#include "history/chart/IChartView.h"
#include "model/chart/IChartRequester.h"

#include <QMetaObject>

#include <algorithm>
#include <climits>
#include <cmath>

namespace Vesk::Orvel::Logic::Entities {

namespace {

// Both valid and a strictly earlier than b. Qt compares two local times without converting
// them, which the merge of a long series depends on.
bool before(const QDateTime& a, const QDateTime& b)
{
    // An invalid time is thus neither before nor after anything, so a comparison with a missing
    // limit is false.
    return a.isValid() && b.isValid() && a < b;
}

QDateTime earlier(const QDateTime& a, const QDateTime& b)
{
    if (!b.isValid())
        return a;
    // The order of arguments matters with invalid times: an invalid b is ignored, but an invalid a
    // is returned as it is. Callers pass the computed time first and the limit second.
    return before(b, a) ? b : a;
}

QDateTime later(const QDateTime& a, const QDateTime& b)
{
    if (!b.isValid())
        return a;
    return before(a, b) ? b : a;
}

QValueShell<double>* box(double v)
{
    return new QValueShell<double>(v);
}

} // namespace

// Every invalid time equals every other and comes before all valid ones, which keeps this a strict
// weak ordering, as ordered containers require.
bool ChartTimeLess::operator()(const QDateTime& a, const QDateTime& b) const
{
    if (!a.isValid())
        return b.isValid();
    if (!b.isValid())
        return false;
    return a < b;
}

TimeBlockLocal::TimeBlockLocal(const StoredValueBase<double>& sample, QObject* parent)
    : QObject(parent)
{
    m_samples.emplace(sample.timestamp(), sample);
}

void TimeBlockLocal::feed(const StoredValueBase<double>& sample)
{
    // A sample with a timestamp already held replaces the older one, so repeated values at one
    // time do not raise the count that closeStepIfDue() looks at.
    m_samples.insert_or_assign(sample.timestamp(), sample);
}

// Makes the sample the new start of the open step. With samples at 10:00, 10:05 and 10:10, a cut
// at 10:06 leaves 10:06 and 10:10. The map is never left empty.
void TimeBlockLocal::cut(const StoredValueBase<double>& sample)
{
    m_samples.erase(m_samples.begin(), m_samples.lower_bound(sample.timestamp()));
    m_samples.insert_or_assign(sample.timestamp(), sample);
}

ChartDSrcWriter::ChartDSrcWriter(QObject* view, ChartDSrcReader* reader, const QUuid& key, const StoredValueBase<double>& current)
    : QObject(view)
    , m_reader(reader)
    , m_key(key)
    , m_openSlot(new TimeBlockLocal(current))
    , m_blocks(QSharedPointer<Zir::TimeBlocks>::create())
{
    m_tickConnection = connect(&m_tickTimer, &QTimer::timeout, this, &ChartDSrcWriter::tickChart);
    // A view may keep its writer after the source is gone (the assistant was replaced); the
    // writer then falls silent.
    if (reader)
        connect(reader, &QObject::destroyed, this, [this]() { m_tickTimer.stop(); });
    if (view) {
        // The view is known here only as a QObject, so its signals are looked up by name; a view
        // that lacks one of them simply does not drive that slot.
        const QMetaObject* mo = view->metaObject();
        // A scroll is planned once the view has finished moving its window.
        if (mo->indexOfSignal("graphMoved(bool,bool)") >= 0)
            m_movedConnection = connect(view, SIGNAL(graphMoved(bool,bool)), this, SLOT(chartMoved(bool,bool)), Qt::QueuedConnection);
        if (mo->indexOfSignal("intervalChanged(bool)") >= 0)
            m_intervalConnection = connect(view, SIGNAL(intervalChanged(bool)), this, SLOT(intervalChanged(bool)));
    }
}

ChartDSrcWriter::~ChartDSrcWriter()
{
    disconnect(m_tickConnection);
    disconnect(m_movedConnection);
    disconnect(m_intervalConnection);
    m_tickTimer.stop();
    // It was created without a QObject parent, so nothing else frees it.
    delete m_openSlot;
}

IChartView* ChartDSrcWriter::chartIView() const
{
    return dynamic_cast<IChartView*>(parent());
}

QDateTime ChartDSrcWriter::now()
{
    const AppTimer* clock = AppTimer::m_current;
    return clock ? clock->localDateTime() : QDateTime::currentDateTime();
}

// Derives all planning sizes from the view's range and width: g is the span to fetch, h the
// smaller span that must be covered, both in milliseconds. A range of 3600 and a width of 700 give
// g = 14,400,000, h = 10,800,000, 400 points for g, a step of 36,000 ms and a tick of 5142 ms.
// When usable is false the other fields must not be relied on.
ChartDSrcWriter::Sizes ChartDSrcWriter::sizes() const
{
    Sizes s;
    const IChartView* view = chartIView();
    if (!view)
        return s;
    const double r = view->viewRange();
    const double w = view->clientWidth();
    // Without a positive width and range there is nothing to size a step or a tick by.
    if (!(r > 0.0) || !(w > 0.0) || !std::isfinite(r) || !std::isfinite(w))
        return s;
    // The cap keeps the conversion to qint64 in range and leaves room for adding the span to a
    // time.
    const double g = std::min(r * 4000.0, double(LLONG_MAX / 4));
    s.g = qint64(g);
    s.h = qint64(std::min(r * 3000.0, double(LLONG_MAX / 4)));
    s.points = w * 4.0 / 7.0;
    // A range below 0.00025 truncates to a span of 0, which countOf() could not divide by.
    if (s.g <= 0)
        return s;
    s.step = std::max<qint64>(1, qint64(double(s.g) / s.points));
    s.tick = int(std::clamp(r / w * 1000.0, 1.0, double(INT_MAX)));
    s.usable = true;
    return s;
}

unsigned ChartDSrcWriter::countOf(const Sizes& s, const QDateTime& first, const QDateTime& last) const
{
    if (!s.usable || !before(first, last))
        return 0;
    // Keeps the density of points the same for any length: with g = 14,400,000 and 400 points, a
    // range of 7,200,000 ms asks for 200. A range shorter than one point gives 0, and sendRange()
    // then sends nothing.
    const double c = double(first.msecsTo(last)) * s.points / double(s.g);
    return c < 1.0 ? 0u : unsigned(std::min(c, double(INT_MAX)));
}

bool ChartDSrcWriter::sendRange(const Sizes& s, const QDateTime& first, const QDateTime& last, bool open)
{
    const unsigned count = countOf(s, first, last);
    if (count == 0)
        return false;
    send(prepare(first, last, count, open));
    return true;
}

Zir::ChartRequest ChartDSrcWriter::prepare(const QDateTime& first, const QDateTime& last, unsigned count, bool open) const
{
    Zir::ChartRequest request;
    request.algorithm = Zir::Algorithm::candles;
    request.startTime = first;
    request.endTime = last;
    request.set_count(new QValueShell<unsigned int>(count));
    request.set_isOpen(new QValueShell<bool>(open));
    // This is the key under which the reader holds this writer, so an answer that carries it
    // reaches this writer alone.
    if (ChartOptions::useInternalChartKey())
        request.set_key(new QValueShell<QUuid>(m_key));
    return request;
}

void ChartDSrcWriter::send(const Zir::ChartRequest& request)
{
    if (!m_reader)
        return;
    if (Zir::IChartRequester* requester = m_reader->sender())
        requester->send(request);
}

void ChartDSrcWriter::initChart()
{
    intervalChanged(true);
}

void ChartDSrcWriter::resetChart()
{
    m_queries.clear();
    intervalChanged(false);
}

// Without a query, updateData() and chartMoved() return at once, so the writer takes no answers
// and plans no scrolls until an interval is opened again.
void ChartDSrcWriter::exitChart()
{
    stopTicks();
    m_queries.clear();
}

void ChartDSrcWriter::stopTicks()
{
    m_tickTimer.stop();
}

void ChartDSrcWriter::startTicks()
{
    if (!m_paused && m_tickInterval > 0)
        m_tickTimer.start(m_tickInterval);
}

// Starts an empty series with a new query. When open, it asks for the span g up to the present;
// otherwise for the part around the view's first date, from fvd - h to fvd + g, but not past the
// start of the open step. Older queries stay in the list so that their late answers can be
// recognised.
void ChartDSrcWriter::intervalChanged(bool open)
{
    runGuarded(QStringLiteral("Opening a chart interval"), [this, open]() {
        if (!m_reader)
            return;
        // A new object instead of clearing the old one: whoever still holds the old pointer keeps
        // its series unchanged.
        m_blocks = QSharedPointer<Zir::TimeBlocks>::create();
        QueryHandle handle;
        // The lower limit stops chartMoved() from planning ranges before 1970.
        handle.lowerLimit = QDateTime::fromSecsSinceEpoch(0);
        m_queries.append(handle);
        if (!open) {
            // The ticks start again in updateData(), once the first answer reaches the emptied
            // series.
            stopTicks();
            buildNextBlock(QDateTime(), QDateTime());
            emit timeBlocksChanged();
        }
        const Sizes s = sizes();
        if (!s.usable)
            return;
        m_stepSize = s.step;
        bool isOpen = open;
        QDateTime upperLimit = open ? now() : m_openSlot->firstTime();
        // Before the first live value the open step has no time; the present bounds it then.
        if (!upperLimit.isValid())
            upperLimit = now();
        // Not null here, since sizes() is usable only with a view.
        const IChartView* view = chartIView();
        const QDateTime fvd = view->fvd();
        if (!fvd.isValid())
            isOpen = true;
        QDateTime first;
        QDateTime last;
        if (isOpen) {
            last = upperLimit;
            first = upperLimit.addMSecs(-s.g);
        } else {
            first = fvd.addMSecs(-s.h);
            last = earlier(fvd.addMSecs(s.g), upperLimit);
        }
        // The list holds a copy of handle, so the limits and ranges have to be written to the
        // element itself.
        QueryHandle& current = m_queries.last();
        current.upperLimit = upperLimit;
        current.ranges.append(Slot(first, last));
        // An interval whose request was not sent expects no answer.
        if (sendRange(s, first, last, isOpen))
            current.pending = 1;
    });
}

// Requests what a scroll has uncovered, with two margins. For a range of 3600 and a window from
// 12:00 to 13:00, the slots must cover q = 10:00 to e = 15:00; if they do not, the range is
// widened to lo = 09:00 and hi = 16:00. The extra hour on each side lets small scrolls pass
// without a request.
void ChartDSrcWriter::chartMoved(bool, bool)
{
    runGuarded(QStringLiteral("Planning a chart scroll"), [this]() {
        if (!m_reader || m_queries.isEmpty())
            return;
        IChartView* view = chartIView();
        if (!view)
            return;
        m_reader->updateChartWndExtraData(view);
        // The hook may have detached the view or cleared the queries.
        if (!m_reader || m_queries.isEmpty())
            return;
        const Sizes s = sizes();
        const QDateTime fvd = view->fvd();
        const QDateTime lvd = view->lvd();
        if (!s.usable || !fvd.isValid() || !lvd.isValid())
            return;
        QueryHandle& handle = m_queries.last();
        const QDateTime q = later(lvd.addMSecs(-s.h), handle.lowerLimit);
        const QDateTime e = earlier(fvd.addMSecs(s.h), handle.upperLimit);
        // The limits can push the bounds past each other, as when the window lies far beyond the
        // upper limit; there is nothing to ask for then.
        if (before(e, q))
            return;
        // One slot must cover the whole of q to e; several that cover it together go on to be
        // joined below.
        for (const Slot& slot : qAsConst(handle.ranges)) {
            if (!before(q, slot.first) && !before(slot.second, e))
                return;
        }
        Slots left;
        Slots middle;
        Slots right;
        // Relies on the ranges being in ascending order, and keeps it: the cut functions take the
        // nearest neighbour from the end of left and the start of right.
        for (const Slot& slot : qAsConst(handle.ranges)) {
            if (before(slot.second, q))
                left.append(slot);
            else if (before(e, slot.first))
                right.append(slot);
            else
                middle.append(slot);
        }
        QDateTime lo = later(lvd.addMSecs(-s.g), handle.lowerLimit);
        QDateTime hi = earlier(fvd.addMSecs(s.g), handle.upperLimit);
        if (middle.isEmpty()) {
            cutLSlots(left, lo);
            cutRSlots(right, hi);
        } else {
            // If the first overlapping slot starts after q, the range grows by a whole g beyond
            // that slot's start; with a slot from 11:00 and g of four hours, lo becomes 07:00. If
            // it already reaches q, its own start is kept and nothing is fetched on that side.
            if (before(q, middle.first().first)) {
                lo = later(middle.first().first.addMSecs(-s.g), handle.lowerLimit);
                cutLSlots(left, lo);
            } else {
                lo = middle.first().first;
            }
            if (before(middle.last().second, e)) {
                hi = earlier(middle.last().second.addMSecs(s.g), handle.upperLimit);
                cutRSlots(right, hi);
            } else {
                hi = middle.last().second;
            }
        }
        // Merging with a neighbour may have stretched the range over slots asked for before;
        // only what no slot covers is asked again.
        const Slots ranges = remainder(Slot(lo, hi), handle.ranges);
        for (const Slot& range : qAsConst(ranges)) {
            if (sendRange(s, range.first, range.second, false))
                ++handle.pending;
        }
        // The joined range replaces the slots it swallowed, so the list stays sorted and free of
        // overlaps for the next scroll.
        Slots merged = left;
        merged.append(Slot(lo, hi));
        merged.append(right);
        handle.ranges = merged;
    });
}

// Fits the lower bound t to the slots on its left. Slots starting at or after t are swallowed, one
// ending before t is put back, and one that reaches or touches t is joined by moving t to its
// start. With t = 09:00, a slot from 08:00 to 09:30 is removed and t becomes 08:00.
void ChartDSrcWriter::cutLSlots(Slots& list, QDateTime& t)
{
    while (!list.isEmpty()) {
        const Slot last = list.last();
        list.removeLast();
        if (!before(last.first, t))
            continue;
        if (before(last.second, t))
            list.append(last);
        else
            t = last.first;
        return;
    }
}

// The mirror of cutLSlots() for the upper bound: with t = 16:00, a slot from 15:30 to 18:00 is
// removed and t becomes 18:00.
void ChartDSrcWriter::cutRSlots(Slots& list, QDateTime& t)
{
    while (!list.isEmpty()) {
        const Slot first = list.first();
        list.removeFirst();
        if (!before(t, first.second))
            continue;
        if (before(t, first.first))
            list.prepend(first);
        else
            t = first.second;
        return;
    }
}

// Subtracts the slots from the range, one after another. From 07:00 to 16:00, the slots 11:00 to
// 13:00 and 14:00 to 16:00 leave 07:00 to 11:00 and 13:00 to 14:00. A slot that only touches a
// part leaves it whole, and a fully covered range gives an empty list.
ChartDSrcWriter::Slots ChartDSrcWriter::remainder(const Slot& range, const Slots& list)
{
    Slots parts{range};
    for (const Slot& slot : list) {
        Slots next;
        for (const Slot& part : qAsConst(parts)) {
            if (before(slot.first, part.second) && before(part.first, slot.second)) {
                if (before(part.first, slot.first))
                    next.append(Slot(part.first, slot.first));
                if (before(slot.second, part.second))
                    next.append(Slot(slot.second, part.second));
            } else {
                next.append(part);
            }
        }
        parts = next;
    }
    return parts;
}

// Must run just once per block, on arrival, because a second pass would convert converted values.
// The upper line comes last, as it is computed from the converted average.
void ChartDSrcWriter::convert(Zir::TimeBlock& block) const
{
    Zir::TimeBlockData* data = block.get_data();
    if (data && m_reader) {
        if (const auto* v = data->get_frst())
            data->set_frst(box(m_reader->makeValue(v->value())));
        if (const auto* v = data->get_min())
            data->set_min(box(m_reader->makeValue(v->value())));
        if (const auto* v = data->get_avg())
            data->set_avg(box(m_reader->makeValue(v->value())));
        if (const auto* v = data->get_max())
            data->set_max(box(m_reader->makeValue(v->value())));
        if (const auto* v = data->get_last())
            data->set_last(box(m_reader->makeValue(v->value())));
    }
    if (m_reader && m_reader->hasUpper())
        setUpper(block);
}

void ChartDSrcWriter::setUpper(Zir::TimeBlock& block) const
{
    const Zir::TimeBlockData* data = qAsConst(block).get_data();
    if (data && data->get_avg() && m_reader)
        block.set_upper(box(m_reader->makeUpper(data->get_avg()->value(), m_baselineType)));
}

// Takes one answer: it finds the query the answer belongs to, merges the blocks by time, and then
// takes over the tail if there is one. Matching is by count alone, so it depends on answers coming
// in the order of the requests.
void ChartDSrcWriter::updateData(const QJsonObject& object, const QDateTime& time)
{
    if (!m_reader || m_queries.isEmpty())
        return;
    // Answers of replaced intervals are counted off the older handles and dropped.
    while (m_queries.size() > 1) {
        QueryHandle& oldest = m_queries.first();
        // If the replaced query still waits for two answers, the next two are dropped here and the
        // third goes to the following query. A query that waits for none is removed without using
        // up the answer.
        if (oldest.pending > 0) {
            if (--oldest.pending == 0)
                m_queries.removeFirst();
            return;
        }
        m_queries.removeFirst();
    }
    QueryHandle& handle = m_queries.first();
    if (handle.pending > 0)
        --handle.pending;

    Zir::TimeBlocks answer;
    answer.fill(object);

    auto& held = m_blocks->timeBlocks;
    const bool hadNone = held.isEmpty();
    QVector<QSharedDataPointer<Zir::TimeBlock>> merged;
    merged.reserve(held.size() + answer.timeBlocks.size());
    int h = 0;
    for (QSharedDataPointer<Zir::TimeBlock>& block : answer.timeBlocks) {
        // A JSON null element, or a block without time, has no place in the series.
        if (!block || !block->time.isValid())
            continue;
        const QDateTime& at = block->time;
        // A merge in one pass, which needs both series sorted by time. Held blocks 1, 3, 5 and
        // answered blocks 3, 4 give 1, 3, 4, 5, where the answered 3 replaces the held one. Moved
        // elements of held are spent until the merged list takes its place.
        while (h < held.size() && held.at(h)->time < at)
            merged.append(std::move(held[h++]));
        if (h < held.size() && held.at(h)->time == at)
            ++h;
        convert(*block);
        merged.append(std::move(block));
    }
    while (h < held.size())
        merged.append(std::move(held[h++]));
    held = std::move(merged);

    if (const Zir::TailBlock* answered = answer.get_tailBlock()) {
        auto* tail = new Zir::TailBlock(*answered);
        if (const auto* last = tail->get_last()) {
            tail->set_last(box(m_reader->makeValue(last->value())));
            // Reads the value back from the tail, because the upper line needs the converted one
            // and last was fetched before the conversion.
            if (m_reader->hasUpper())
                tail->set_upper(box(m_reader->makeUpper(tail->get_last()->value(), m_baselineType)));
        }
        m_blocks->set_tailBlock(tail);
        // The distance from the local upper limit to the answer's own time. With a limit of
        // 12:00:00 and an answer of 12:00:05 it is 5000 ms; tickChart() adds it to the local
        // clock.
        m_timeShift = handle.upperLimit.isValid() && time.isValid() ? handle.upperLimit.msecsTo(time) : 0;
        handle.upperLimit = time;
        m_lastTime = time;
        if (!handle.ranges.isEmpty()) {
            Slot& first = handle.ranges.first();
            first = Slot(first.first.addMSecs(m_timeShift), first.second.addMSecs(m_timeShift));
        }
        const QDateTime openStart = m_openSlot->firstTime();
        // The open step starts no earlier than the answered tail, since the blocks of the answer
        // cover the time before it.
        if (tail->time.isValid() && (!openStart.isValid() || before(openStart, tail->time))) {
            // Without a last value the tail still ends the open step, as an invalid sample.
            StoredValueBase<double> sample(tail->get_last() ? tail->get_last()->value() : 0.0);
            sample.setFlags(tail->time, tail->get_last() != nullptr, false);
            m_openSlot->cut(sample);
        }
    }
    emit timeBlocksChanged();

    // The handlers of the signal may have ended the reader, so it is checked again. The tick
    // interval is stored even while paused, so that setPause(false) can start the timer later.
    if (hadNone && m_reader) {
        if (IChartView* view = chartIView())
            m_reader->updateChartWndExtraData(view);
        const Sizes s = sizes();
        if (s.usable) {
            m_tickInterval = s.tick;
            startTicks();
        }
    }
}

// Recomputes only the upper lines, from averages and a last value that are already converted, so
// it can be repeated without changing them.
void ChartDSrcWriter::updateUpper()
{
    if (m_reader && m_reader->hasUpper()) {
        for (QSharedDataPointer<Zir::TimeBlock>& block : m_blocks->timeBlocks) {
            if (block)
                setUpper(*block);
        }
        const Zir::TailBlock* tail = m_blocks->get_tailBlock();
        if (tail && tail->get_last()) {
            auto* copy = new Zir::TailBlock(*tail);
            copy->set_upper(box(m_reader->makeUpper(tail->get_last()->value(), m_baselineType)));
            m_blocks->set_tailBlock(copy);
        }
    }
    emit timeBlocksChanged();
}

void ChartDSrcWriter::appendTailBlock(const QDateTime& t)
{
    auto* tail = new Zir::TailBlock();
    tail->time = t;
    // A tick brings no new sample, so the tail repeats the latest value at a later time; if that
    // value is invalid, the tail has a time only.
    const StoredValueBase<double>& latest = m_openSlot->latest();
    if (latest.isValid()) {
        tail->set_last(box(latest.value()));
        if (m_reader && m_reader->hasUpper())
            tail->set_upper(box(m_reader->makeUpper(latest.value(), m_baselineType)));
    }
    m_blocks->set_tailBlock(tail);
}

// Adds a block that has just an average, the latest value of the open step. The data must be
// attached before setUpper(), which reads the average from it.
void ChartDSrcWriter::appendTimeBlock(const QDateTime& time)
{
    auto* block = new Zir::TimeBlock();
    block->time = time;
    auto* data = new Zir::TimeBlockData();
    block->set_data(data);
    const StoredValueBase<double>& latest = m_openSlot->latest();
    if (latest.isValid())
        data->set_avg(box(latest.value()));
    QSharedDataPointer<Zir::TimeBlock> held(block);
    if (m_reader && m_reader->hasUpper())
        setUpper(*held);
    m_blocks->timeBlocks.append(held);
}

// Closes the open step with a block at its end and opens the next from the latest sample. Invalid
// times add no block and only restart the step, which is how intervalChanged() uses it.
void ChartDSrcWriter::buildNextBlock(const QDateTime& t, QDateTime stepEnd)
{
    // A copy, because the slot that holds the sample is deleted below.
    const StoredValueBase<double> sample = m_openSlot->latest();
    if (t.isValid() && stepEnd.isValid()) {
        appendTimeBlock(stepEnd);
        const qint64 rest = stepEnd.msecsTo(t);
        // In a longer gap a second block carries the value on. With a step of 36 s and t 84 s
        // after the step's end, it is placed 72 s after that end; the minus one keeps it strictly
        // before t when the gap is an exact multiple.
        if (m_stepSize > 0 && rest > m_stepSize) {
            // The last step boundary still before t, reached in one jump however long the gap.
            stepEnd = stepEnd.addMSecs((rest - 1) / m_stepSize * m_stepSize);
            appendTimeBlock(stepEnd);
        }
    }
    delete m_openSlot;
    m_openSlot = new TimeBlockLocal(sample);
}

void ChartDSrcWriter::closeStepIfDue(const QDateTime& t)
{
    if (m_stepSize <= 0)
        return;
    const QDateTime first = m_openSlot->firstTime();
    if (!first.isValid())
        return;
    const QDateTime end = first.addMSecs(m_stepSize);
    // A step with a single sample stays open however old it is, so a quiet source does not add a
    // block at every step.
    if (before(end, t) && m_openSlot->size() > 1)
        buildNextBlock(t, end);
}

void ChartDSrcWriter::append(const StoredValueBase<double>& value)
{
    if (!m_reader)
        return;
    const QDateTime t = value.timestamp();
    // Out-of-order values are dropped, but one at exactly the last time is accepted and replaces
    // the sample held for it.
    if (!t.isValid() || before(t, m_lastTime))
        return;
    m_lastTime = t;
    // Runs before feed(), so the value that ends a step counts towards the next one.
    closeStepIfDue(t);
    m_openSlot->feed(value);
    appendTailBlock(t);
    emit timeBlocksChanged();
}

void ChartDSrcWriter::tickChart()
{
    runGuarded(QStringLiteral("Moving the chart tail"), [this]() {
        if (!m_reader)
            return;
        // The tail runs ten seconds behind the shifted clock. As append() drops values older than
        // m_lastTime, this leaves live values up to ten seconds late a chance to be taken.
        const QDateTime t = now().addMSecs(m_timeShift - 10000);
        if (before(t, m_lastTime))
            return;
        m_lastTime = t;
        closeStepIfDue(t);
        appendTailBlock(t);
        emit timeBlocksChanged();
    });
}

void ChartDSrcWriter::setPause(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    // Before an interval is known only the flag is kept, and startTicks() checks it later.
    if (m_tickInterval <= 0)
        return;
    if (paused)
        m_tickTimer.stop();
    else
        m_tickTimer.start(m_tickInterval);
}

} // namespace Vesk::Orvel::Logic::Entities
