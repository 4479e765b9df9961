/*
 * Simulates a device's charted value: keeps a series of points, publishes the current one through
 * the twin and answers chart requests from the series. A one-shot timer drives it, each tick doing
 * its work and then arming the next. For a request, sendWrite starts a ChartDataSet on the global
 * thread pool; the job takes a copy of the series under the mutex, computes candle blocks from it
 * in run and posts the reply through the gate. Points must be appended in time order, because
 * ranges are found by binary search.
 */
#include "history/demo/ChartResource.h"

#include "app/AppTimer.h"
#include "app/ErrorBoundary.h"
#include "entities/core/shells/EquipmentShell.h"
#include "history/HistoryLog.h"
#include "model/chart/ChartData.h"
#include "model/chart/TimeBlocks.h"
#include "packets/classid/ClassId.h"
#include "packets/holders/AtomData.h"
#include "sync/variables/VarId.h"

#include <QJsonDocument>
#include <QThreadPool>

#include <algorithm>
#include <limits>

namespace Vesk::Orvel::Logic::Entities {

using Rozodu::ClassId;

QDateTime demoClockStart()
{
    return AppTimer::m_current ? AppTimer::m_current->startDateTime() : QDateTime::currentDateTime();
}

QDateTime demoClockNow()
{
    return AppTimer::m_current ? AppTimer::m_current->localDateTime() : QDateTime::currentDateTime();
}

namespace {

enum class Holder { None, Int, Short };

// Chooses the integer width in which a class's current value is sent; for None, setCurrentValue
// sends nothing in packet mode.
Holder holderOf(int cls)
{
    switch (cls) {
    case ClassId::Lighting_Power:
    case ClassId::SwitchingLight_Power:
    case ClassId::DimmingLight_Power:
    case ClassId::TunableWhiteLight_Power:
        return Holder::Int;
    case ClassId::Climate_Temperature:
    case ClassId::TemperatureSensor_Temperature:
    case ClassId::InflowAirValve_PositionLevel:
    case ClassId::OutflowAirValve_PositionLevel:
    case ClassId::HeaterWaterValve_PositionLevel:
    case ClassId::CoolerWaterValve_PositionLevel:
    case ClassId::DuctTemperatureSensor_Temperature:
    case ClassId::ImmersionTemperatureSensor_Temperature:
    case ClassId::DuctHumiditySensor_Humidity:
    case ClassId::AirDifferentialPressureSensor_PressureDrop:
        return Holder::Short;
    default:
        return Holder::None;
    }
}

// The end of the interval that starts at t, all in ms: one step on, or end when less than a
// further step would be left.
qint64 stepEnd(qint64 t, qint64 end, qint64 step)
{
    // The last interval therefore lasts at least one step and less than two. With step 33 and end
    // 100 the intervals end at 33, 66 and 100: from 66, 100 is below 132, so the remainder is
    // joined on.
    return end < t + 2 * step ? end : t + step;
}

// Wall-clock ms of a local time stamp: no zone rules involved, so cheap.
qint64 wallMs(const QDateTime& t)
{
    return t.date().toJulianDay() * 86400000LL + t.time().msecsSinceStartOfDay();
}

// The instants of the points, ms since the epoch. Converting a local time is costly (the zone
// rules are asked each time), so only the first point of each run of points within one
// quarter-hour of wall-clock time is converted, and the run shares its offset from UTC unless the
// next run's first point shows another offset: then a change of offset may lie within the run,
// and each of its points is converted.
QVector<qint64> epochStamps(const LbkSeries& points)
{
    constexpr qint64 quarter = 15 * 60 * 1000;
    const int n = points.size();
    QVector<qint64> wall(n);
    QVector<int> runs;
    for (int i = 0; i < n; ++i) {
        wall[i] = wallMs(points.at(i).timestamp());
        if (i == 0 || wall[i] / quarter != wall[i - 1] / quarter || !points.at(i).timestamp().isValid())
            runs.append(i);
    }
    // The closing entry gives the last run an end, so runs.at(r + 1) exists for each run.
    runs.append(n);
    QVector<qint64> epoch(n);
    const auto exact = [&](int i) { return points.at(i).timestamp().toMSecsSinceEpoch(); };
    qint64 offset = runs.size() > 1 && n ? wall[0] - exact(0) : 0;
    for (int r = 0; r + 1 < runs.size(); ++r) {
        const int first = runs.at(r);
        const int next = runs.at(r + 1);
        // The last run has no successor, so its own last point shows whether the offset changed
        // within it.
        const qint64 nextOffset = next < n ? wall[next] - exact(next) : wall[n - 1] - exact(n - 1);
        if (nextOffset == offset && points.at(first).timestamp().isValid()) {
            for (int i = first; i < next; ++i)
                epoch[i] = wall[i] - offset;
        } else {
            for (int i = first; i < next; ++i)
                epoch[i] = exact(i);
        }
        // The next run starts with the offset just found for its first point, which saves a second
        // conversion.
        offset = nextOffset;
    }
    return epoch;
}

} // namespace

ChartResource::ChartResource(EquipmentShell* owner, const LoopbackEntries& entries, bool useJSONPacket,
                             const NavoLbkFns* fns)
    : LoopbackResource(owner, entries)
    , m_useJSONPacket(useJSONPacket)
    , m_fns(fns)
    , m_tick(this)
{
    m_current.setFlags(QDateTime(), false, false);
    // Single shot, so that each tick can choose the delay to the next one.
    m_tick.setSingleShot(true);
    connect(&m_tick, &QTimer::timeout, this, &ChartResource::tick);
}

ChartResource::~ChartResource() = default;

EquipmentShell* ChartResource::owner() const
{
    return qobject_cast<EquipmentShell*>(parent());
}

void ChartResource::startAutofilling(int ms)
{
    if (ownsCurrent())
        queueNext(ms);
}

void ChartResource::sendWrite(const QUuid& key, const QJsonObject& request)
{
    if (!hasEntry(ChartEntry))
        return;
    EquipmentShell* twin = owner();
    if (!twin) {
        qCWarning(lcHistory, "chart request %s dropped: the resource has no twin", qPrintable(key.toString()));
        return;
    }
    // The constructor still runs in the calling thread and copies the series there, so points
    // appended later do not enter this answer.
    QThreadPool::globalInstance()->start(new ChartDataSet(twin, this, entry(ChartEntry).second, key, request), 0);
}

int ChartResource::getNextTimeout(const QDateTime&)
{
    // Repeats the delay queued last.
    return m_interval;
}

void ChartResource::onSingleShot(const QDateTime&) {}

void ChartResource::setCurrentValue(const LbkPoint& point)
{
    // Kept even when there is no twin to send it to.
    m_current = point;
    EquipmentShell* twin = owner();
    if (!twin)
        return;
    if (m_useJSONPacket) {
        if (!hasEntry(CurrentEntry))
            return;
        const int cls = entry(CurrentEntry).second;
        Rozodu::SynDataBase* holder = nullptr;
        switch (holderOf(cls)) {
        case Holder::Int:
            holder = Rozodu::createAtom<int>(int(m_current.value()));
            break;
        case Holder::Short:
            // Only the low 16 bits are sent: 70000 would arrive as 4464.
            holder = Rozodu::createAtom<unsigned short>(static_cast<unsigned short>(m_current.value() & 0xFFFFu));
            break;
        case Holder::None:
            return;
        }
        twin->replySyn(ClassId::Enum(cls), QUuid(), 0, holder, false);
        return;
    }
    const int index = hasEntry(CurrentEntry) ? entry(CurrentEntry).second : 0;
    Synchronizer::Variable variable = buildInvVariable(twin, index);
    // An invalid point is sent too, with its time stamp but no value set.
    if (m_current.isValid()) {
        Synchronizer::Value value;
        value.SetInt(int(m_current.value()));
        variable.setVal(value);
    }
    variable.setTimeStamp(m_current.timestamp());
    twin->sendVariables({variable}, false, false);
}

void ChartResource::fillCurrentValue(const LbkPoint& point)
{
    if (!ownsCurrent())
        return;
    // Appended before it is published, so a chart requested in response to the new value already
    // contains it.
    append(point);
    setCurrentValue(point);
}

int ChartResource::queryValue(const LbkPoint& point, int def)
{
    return point.isValid() ? int(point.value()) : def;
}

bool ChartResource::lessV(const LbkPoint& a, const LbkPoint& b)
{
    return a.timestamp() < b.timestamp();
}

void ChartResource::append(const LbkPoint& point)
{
    QMutexLocker lock(&m_mutex);
    // Nothing is sorted here; the caller keeps the time order.
    m_series.append(point);
}

LbkSeries ChartResource::series() const
{
    QMutexLocker lock(&m_mutex);
    return m_series;
}

void ChartResource::setSeries(const LbkSeries& series)
{
    QMutexLocker lock(&m_mutex);
    m_series = series;
}

LbkSeries ChartResource::selectRangeNLast(const QDateTime& start, const QDateTime& end, int def,
                                          QScopedPointer<int>& last) const
{
    QMutexLocker lock(&m_mutex);
    return selectRangeNLast(m_series, start, end, def, last);
}

LbkSeries ChartResource::selectRangeNLast(const LbkSeries& series, const QDateTime& start, const QDateTime& end,
                                          int def, QScopedPointer<int>& last)
{
    // The two probes carry only a time stamp, the one thing lessV compares.
    LbkPoint from;
    from.setFlags(start, true, false);
    LbkPoint to;
    to.setFlags(end, true, false);
    const auto lo = std::lower_bound(series.cbegin(), series.cend(), from, lessV);
    // Both ends are inclusive: of points at 10:00, 10:05 and 10:10, the range 10:05 to 10:10 takes
    // the last two. The max keeps the result empty, not negative in length, when end lies before
    // start.
    const auto hi = std::max(lo, std::upper_bound(series.cbegin(), series.cend(), to, lessV));
    // The value in force when the range begins. It stays unset when no earlier point exists, and
    // is def when the earlier point is invalid; the caller relies on the difference.
    if (lo != series.cbegin())
        last.reset(new int(queryValue(*(lo - 1), def)));
    const int first = int(lo - series.cbegin());
    return series.mid(first, int(hi - lo));
}

Synchronizer::Variable ChartResource::buildInvVariable(const EquipmentShell* owner, int index)
{
    return Synchronizer::Variable(Synchronizer::buildVarId(uint(owner->devId()), uint(index)));
}

Synchronizer::Variable ChartResource::buildJsonVariable(const EquipmentShell* owner, int index,
                                                        const QJsonObject& object)
{
    Synchronizer::Variable variable = buildInvVariable(owner, index);
    Synchronizer::Value value;
    value.SetString(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
    variable.setVal(value);
    return variable;
}

void ChartResource::queueNext(int ms)
{
    m_interval = ms;
    // Zero or less arms nothing, which ends the chain of ticks.
    if (ms <= 0)
        return;
    // Coarse timers may be off by about 5 percent, which is 100 ms at 2 s; shorter delays get the
    // precise type.
    m_tick.setTimerType(ms > 1999 ? Qt::CoarseTimer : Qt::PreciseTimer);
    m_tick.start(ms);
}

void ChartResource::tick()
{
    runGuarded(QStringLiteral("demo tick"), [this] {
        const QDateTime now = demoClockNow();
        // Runs before the next delay is asked for, so the work of this tick can still influence
        // it.
        onSingleShot(now);
        queueNext(getNextTimeout(now));
    });
}

ChartDataSet::ChartDataSet(EquipmentShell* owner, const ChartResource* resource, int outId, const QUuid& key,
                           const QJsonObject& request)
    : m_owner(owner)
    , m_useJSONPacket(resource->useJSONPacket())
    , m_gate(resource->replyGate())
    , m_series(resource->series())
    , m_outId(outId)
    , m_key(key)
{
    // The pool would otherwise delete the job right after run, while the posted reply still needs
    // it.
    setAutoDelete(false);
    m_request.fill(request);
}

ChartDataSet::~ChartDataSet() = default;

void ChartDataSet::run()
{
    QJsonObject answer;
    // A request that cannot be answered leaves the object empty, and the reply is posted all the
    // same.
    runGuarded(QStringLiteral("chart answer"), [&] { answer = buildJsonAnswer(); });
    // The reply owns the job from here: it frees it when it has run, or when it is dropped with
    // its twin; without a twin the job ends here.
    std::shared_ptr<ChartDataSet> self(this);
    m_gate->postReply([self, answer] { runGuarded(QStringLiteral("chart reply"), [&] { self->reply(answer); }); });
}

void ChartDataSet::reply(const QJsonObject& answer)
{
    if (m_useJSONPacket) {
        const auto cls = ClassId::Enum(m_outId);
        // The acknowledgement goes out before the data, both under the key of the request.
        m_owner->replyAck(cls, m_key, 10);
        m_owner->replySyn(cls, m_key, 40, Rozodu::createAtom<QJsonObject>(answer), false);
        return;
    }
    Synchronizer::Variable variable = ChartResource::buildJsonVariable(m_owner, m_outId, answer);
    variable.setTimeStamp(QDateTime::currentDateTime());
    m_owner->sendVariables({variable}, false, false);
}

QDateTime ChartDataSet::makeStep(const QDateTime& t, const QDateTime& end, qint64 step)
{
    // Applies the step rule with t as zero: with a step of 10 s, 25 s before end gives t + 10 s,
    // and 15 s before end gives end itself.
    return t.addMSecs(stepEnd(0, t.msecsTo(end), step));
}

void ChartDataSet::insertBlock(Zir::TimeBlocks* blocks, int len, int num, int frst, int last, int min, double avg,
                               int max, const QDateTime& time)
{
    auto* data = new Zir::TimeBlockData;
    // len is the number of steps the block spans, num the number of points in it.
    data->len = len;
    data->num = num;
    if (frst != NoValue)
        data->set_frst(new QValueShell<double>(frst));
    if (last != NoValue)
        data->set_last(new QValueShell<double>(last));
    // The average is cut to a whole number, 21.9 to 21. NoValue here means there is no average,
    // and then min and max are left out too.
    const int whole = int(avg);
    if (whole != NoValue) {
        data->set_min(new QValueShell<double>(min));
        data->set_avg(new QValueShell<double>(whole));
        data->set_max(new QValueShell<double>(max));
    }
    auto* block = new Zir::TimeBlock;
    block->time = time;
    block->set_data(data);
    blocks->timeBlocks.append(QSharedDataPointer<Zir::TimeBlock>(block));
}

QJsonObject ChartDataSet::buildJsonAnswer() const
{
    const QValueShell<unsigned int>* count = m_request.get_count();
    // Only candle requests with a count and an open flag are answered. The test for zero also
    // protects the division below.
    const QValueShell<bool>* open = m_request.get_isOpen();
    if (m_request.algorithm != Zir::Algorithm::candles || !count || !open || count->value() == 0)
        return {};
    QDateTime startTime = m_request.startTime;
    QDateTime endTime = m_request.endTime;
    // A step below 1 ms would never advance: such a request has no answer.
    const qint64 step = startTime.msecsTo(endTime) / qint64(count->value());
    if (step < 1)
        return {};
    const bool isOpen = open->value();
    if (isOpen) {
        // An open request keeps its length but is moved to end at the demo clock's present: 10:00
        // to 11:00 asked at 11:05 becomes 10:05 to 11:05.
        const qint64 shift = endTime.msecsTo(demoClockNow());
        startTime = startTime.addMSecs(shift);
        endTime = endTime.addMSecs(shift);
    }

    int last = NoValue;
    QScopedPointer<int> before;
    const LbkSeries range = ChartResource::selectRangeNLast(m_series, startTime, endTime, NoValue, before);
    if (before)
        last = *before;
    // Without any point in or before the range no blocks are written. With points only later in
    // the range, the empty stretch before them still gets a block, carrying just its length.
    const bool anyValue = !range.isEmpty() || before;

    // The walk compares instants only, each time stamp turned into ms since the epoch once.
    constexpr qint64 none = std::numeric_limits<qint64>::min();
    const QVector<qint64> stamps = epochStamps(range);
    const qint64 start = startTime.toMSecsSinceEpoch();
    const qint64 end = endTime.toMSecsSinceEpoch();
    const auto stepFrom = [end, step](qint64 t) { return stepEnd(t, end, step); };
    // Counted from startTime, so the block times keep its time zone.
    const auto timeOf = [&startTime, start](qint64 t) { return startTime.addMSecs(t - start); };

    auto* blocks = new Zir::TimeBlocks;
    qint64 cur = start;
    int it = 0;
    const auto stampAt = [&stamps](int i) { return i < stamps.size() ? stamps.at(i) : none; };
    // Each turn writes up to two blocks: one for all the steps before the next point, then one for
    // the interval that holds it. A point exactly on a boundary belongs to the interval ending
    // there.
    while (cur < end) {
        double avg = last;
        qint64 next = stepFrom(cur);
        qint64 nextTs = stampAt(it);
        if (nextTs == none || next < nextTs) {
            int len = 1;
            // The stretch ends where the interval holding the next point starts, or at end after
            // the last point.
            while (nextTs == none ? next < end : stepFrom(next) < nextTs) {
                next = stepFrom(next);
                ++len;
            }
            if (anyValue)
                insertBlock(blocks, len, 0, last, last, last, avg, last, timeOf(cur));
            cur = next;
            // No points are left and the stretch has reached end, so the walk is complete.
            if (nextTs == none)
                break;
            next = stepFrom(cur);
        }
        // The interval opens with the value carried over, which counts towards min, max and
        // average until the first point.
        int min = last;
        int max = last;
        int prev = last;
        int v = last;
        int num = 0;
        while (nextTs != none && !(next < nextTs)) {
            v = ChartResource::queryValue(range.at(it), NoValue);
            ++it;
            const int t = int(avg);
            // A gap voids min, max and average for the whole interval, and later points do not
            // restore them. The same holds when the interval opens without a value; valid points
            // then still set v, so the next interval starts with one.
            if (v == NoValue) {
                if (t != NoValue) {
                    min = NoValue;
                    max = NoValue;
                    avg = double(NoValue);
                }
            } else if (t != NoValue) {
                const qint64 dt = next - nextTs;
                min = std::min(min, v);
                max = std::max(max, v);
                const auto diff = qint32(quint32(v) - quint32(prev));
                // A running time-weighted average: each point corrects it by its change times the
                // part of the step still ahead. In a 10 ms interval opening at 100, a 200 arriving
                // after 4 ms gives 100 + 0.6 * 100 = 160, the same as (4 * 100 + 6 * 200) / 10.
                avg = avg + double(dt) / double(step) * double(diff);
                prev = v;
            }
            ++num;
            nextTs = stampAt(it);
        }
        // last is still the opening value here and v the closing one; only afterwards does v
        // become the opening value of the next interval.
        insertBlock(blocks, 1, num, last, v, min, avg, max, timeOf(cur));
        cur = next;
        last = v;
    }
    // The tail marks the moving end of an open chart and needs a point inside the range; an
    // earlier value alone does not produce one. After a gap it carries only its time.
    if (!range.isEmpty() && isOpen) {
        auto* tail = new Zir::TailBlock;
        tail->time = endTime;
        if (last != NoValue)
            tail->set_last(new QValueShell<double>(last));
        blocks->set_tailBlock(tail);
    }

    Zir::ChartData data;
    data.algorithm = m_request.algorithm;
    data.encoding = Zir::Encoding::json;
    // The key is echoed, so that the answer can be matched to its asker.
    if (const QValueShell<QUuid>* key = m_request.get_key())
        data.set_key(new QValueShell<QUuid>(key->value()));
    data.set_data(blocks);
    return data.save();
}

} // namespace Vesk::Orvel::Logic::Entities
