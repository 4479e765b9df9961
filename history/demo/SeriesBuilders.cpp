/*
 * Builds demo series as lists of points in ascending time, where a value holds until the next
 * point. The wave builders chain whole periods from buildLocalACosVec or buildLocalASinVec, and
 * the meander collects daily switching points; both then trim to the span and put a point at start
 * if none falls there. Trimming relies on the ascending order, as it stops at the first point
 * inside the span. compositionOfVec merges finished series with one cursor per input. Waves pass
 * negative values to fn, so it has to map those too.
 */
#include "history/demo/SeriesBuilders.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace Vesk::Orvel::Logic::Loopback {

namespace {

constexpr double Pi = 3.141592653589793;
constexpr qint64 DayMs = 86400000;

// A time offset of the wave, computed in double and cut to whole ms toward zero.
QDateTime at(const QDateTime& t0, double offsetMs)
{
    return t0.addMSecs(static_cast<qint64>(offsetMs));
}

// The levels step, 2·step, ... strictly inside (0, a), by repeated addition as the sampling
// points are defined; negative levels mirror them.
QVector<double> levels(double a, double step)
{
    QVector<double> out;
    if (!(step > 0))
        return out;
    // The amplitude itself is left out: a = 5 with step 2 gives 2 and 4, while a = 4 gives only 2,
    // and the wave builders add the peak at 4 themselves.
    for (double y = step; y < a; y += step)
        out.append(y);
    return out;
}

// Tells whether the peaks lie on a level and so get a point of their own. The remainder is
// compared exactly, with no tolerance.
bool wholeMultiple(double a, double step)
{
    return step > 0 && std::fmod(a, step) == 0;
}

enum class Wave { Cos, Sin };

// The wave over [start, end]: whole periods from the first one starting at or before start, trimmed
// to the span, led by the quantised value at start.
Series buildWave(Wave wave, double a, double step, qint64 q, qint64 phase, const QDateTime& start,
                 const QDateTime& end, ValueFn fn)
{
    Series result;
    const qint64 period = 4 * q;
    // A period of zero or less would break the remainder below and keep the loop from advancing.
    if (period <= 0)
        return result;
    const qint64 ph = phase % period;
    // The remainder keeps the sign of phase, so both branches land at or before start. With period
    // 400, phase 500 gives ph = 100 and t0 = start - 300; phase -100 gives t0 = start - 100.
    QDateTime t0 = phase < 1 ? start.addMSecs(ph) : start.addMSecs(ph - period);
    while (t0 <= end) {
        result += wave == Wave::Cos ? buildLocalACosVec(a, step, q, t0, fn) : buildLocalASinVec(a, step, q, t0, fn);
        t0 = t0.addMSecs(period);
    }
    trimMapLeft(result, start);
    trimMapRight(result, end);
    // A sampled point exactly at start survives the trimming and is kept; otherwise the value
    // there is computed. For period 400 and ph = 100 the angle is a quarter turn back, so a sine
    // starts at -a. If end lies before start, this is the only point.
    if (result.isEmpty() || result.first().timestamp() != start) {
        const double angle = -2 * Pi * static_cast<double>(ph) / static_cast<double>(period);
        const double value = a * (wave == Wave::Cos ? std::cos(angle) : std::sin(angle));
        result.prepend(validPoint(start, fn(midRound(value))));
    }
    return result;
}

} // namespace

SeriesPoint validPoint(const QDateTime& time, unsigned int value)
{
    SeriesPoint p(value);
    p.setFlags(time, true, false);
    return p;
}

// Fractions are cut down to the quarter below, except that the last quarter goes up: 2.3 gives
// 2.25, 2.6 gives 2.5 and 2.8 gives 3. The same holds below zero, where -1.9 gives -2.
double midRound(double x)
{
    const double r = std::floor(x);
    if (x < r + 0.25)
        return r;
    if (x < r + 0.5)
        return r + 0.25;
    if (x < r + 0.75)
        return r + 0.5;
    return std::ceil(x);
}

void trimMapLeft(Series& series, const QDateTime& t)
{
    int n = 0;
    while (n < series.size() && series.at(n).timestamp() < t)
        ++n;
    series.remove(0, n);
}

void trimMapRight(Series& series, const QDateTime& t)
{
    int n = series.size();
    while (n > 0 && series.at(n - 1).timestamp() > t)
        --n;
    series.resize(n);
}

Series buildMeanderVec(double lo, double hi, const QTime& on, const QTime& off, const QDateTime& start,
                       const QDateTime& end, ValueFn fn)
{
    Series result;
    const unsigned int low = fn(lo);
    const unsigned int high = fn(hi);
    for (QDateTime d = start; d <= end; d = d.addMSecs(DayMs)) {
        if (d.date().dayOfWeek() <= 5) {
            result.append(validPoint(QDateTime(d.date(), on), high));
            result.append(validPoint(QDateTime(d.date(), off), low));
        }
    }
    trimMapLeft(result, start);
    trimMapRight(result, end);
    if (result.isEmpty() || result.first().timestamp() != start) {
        const QTime now = start.time();
        result.prepend(validPoint(start, on <= now && now < off ? high : low));
    }
    // The series is closed low. If it is still high when end comes, a low point is added at end; a
    // high point exactly at end is overwritten instead, so that no two points share that time. The
    // point at start guarantees that last exists.
    SeriesPoint& last = result.last();
    if (last.value() != low) {
        if (last.timestamp() == end)
            last.setValue(low);
        else
            result.append(validPoint(end, low));
    }
    return result;
}

Series compositionOfVec(bool average, const QVector<const Series*>& series, const QVector<unsigned int>* weights)
{
    const int n = series.size();
    Series result;
    QVector<SeriesPoint> current(n);
    QVector<int> pos(n, 0);
    for (;;) {
        // Collects the inputs whose next point is the earliest. With next times 10, 10 and 12 the
        // first two advance together and give one output at 10, not an intermediate sum for each.
        QVector<int> at;
        QDateTime t;
        for (int i = 0; i < n; ++i) {
            const Series* s = series.at(i);
            if (!s || pos.at(i) >= s->size())
                continue;
            const QDateTime ti = s->at(pos.at(i)).timestamp();
            if (at.isEmpty() || ti < t) {
                at = {i};
                t = ti;
            } else if (ti == t) {
                at.append(i);
            }
        }
        // With no inputs this ends the first round, so the average never divides by zero.
        if (at.isEmpty())
            break;
        for (int i : at)
            current[i] = series.at(i)->at(pos[i]++);

        bool valid = true;
        unsigned int sum = 0;
        for (int i = 0; i < n; ++i) {
            // One invalid input makes the whole point invalid, with value 0, whatever the others
            // hold.
            if (!current.at(i).isValid()) {
                valid = false;
                break;
            }
            // Inputs beyond the end of the weights count once.
            const unsigned int w = weights && i < weights->size() ? weights->at(i) : 1u;
            sum += w * current.at(i).value();
        }
        // The average divides by the number of inputs, not by the sum of the weights, and drops
        // the remainder: 3 and 4 give 3.
        SeriesPoint out(valid ? (average ? sum / static_cast<unsigned int>(n) : sum) : 0u);
        out.setFlags(t, valid, false);
        if (!result.isEmpty()) {
            const SeriesPoint& last = result.last();
            if (!last.isValid() && !out.isValid())
                continue;
            if (last.isValid() && out.isValid() && last.value() == out.value())
                continue;
        }
        result.append(out);
    }
    return result;
}

Series buildLocalACosVec(double a, double step, qint64 q, const QDateTime& t0, ValueFn fn)
{
    const QVector<double> ys = levels(a, step);
    const bool peaks = wholeMultiple(a, step);
    const double quarter = static_cast<double>(q);
    // Time after t0 at which the falling half passes y: the angle 0 to pi maps to 0 to 2q. Levels
    // lie strictly below a, so y / a stays inside the range of acos and an amplitude of 0 is never
    // a divisor.
    const auto theta = [&](double y) { return std::acos(y / a) * 2 * quarter / Pi; };
    Series out;
    if (peaks)
        out.append(validPoint(t0, fn(a)));
    for (int k = ys.size() - 1; k >= 0; --k)
        out.append(validPoint(at(t0, theta(ys.at(k))), fn(ys.at(k))));
    out.append(validPoint(t0.addMSecs(q), fn(0)));
    for (double y : ys)
        out.append(validPoint(at(t0, theta(-y)), fn(-y)));
    if (peaks)
        out.append(validPoint(t0.addMSecs(2 * q), fn(-a)));
    // The rising half mirrors the falling one around 2q. With a = 2, step 1 and q = 100, level 1
    // is passed at 66 and 333, and -1 at 133 and 266. The peak at 4q is left to the next period,
    // so chained periods don't repeat it.
    for (int k = ys.size() - 1; k >= 0; --k)
        out.append(validPoint(at(t0, 4 * quarter - theta(-ys.at(k))), fn(-ys.at(k))));
    out.append(validPoint(t0.addMSecs(3 * q), fn(0)));
    for (double y : ys)
        out.append(validPoint(at(t0, 4 * quarter - theta(y)), fn(y)));
    return out;
}

Series buildLocalASinVec(double a, double step, qint64 q, const QDateTime& t0, ValueFn fn)
{
    const QVector<double> ys = levels(a, step);
    const bool peaks = wholeMultiple(a, step);
    const double quarter = static_cast<double>(q);
    const auto phi = [&](double y) { return std::asin(y / a) * 2 * quarter / Pi; };
    Series out;
    out.append(validPoint(t0, fn(0)));
    for (double y : ys)
        out.append(validPoint(at(t0, phi(y)), fn(y)));
    if (peaks)
        out.append(validPoint(t0.addMSecs(q), fn(a)));
    for (int k = ys.size() - 1; k >= 0; --k)
        out.append(validPoint(at(t0, 2 * quarter - phi(ys.at(k))), fn(ys.at(k))));
    out.append(validPoint(t0.addMSecs(2 * q), fn(0)));
    // phi(-y) is negative, so subtracting it moves past 2q: with a = 2, step 1 and q = 100, level
    // 1 is passed at 33 and 166, and -1 at 233 and 366. The zero at 4q belongs to the next period.
    for (double y : ys)
        out.append(validPoint(at(t0, 2 * quarter - phi(-y)), fn(-y)));
    if (peaks)
        out.append(validPoint(t0.addMSecs(3 * q), fn(-a)));
    for (int k = ys.size() - 1; k >= 0; --k)
        out.append(validPoint(at(t0, phi(-ys.at(k)) + 4 * quarter), fn(-ys.at(k))));
    return out;
}

// A positive phase delays the wave: with q = 100 and phase 100, a maximum falls at start + 100.
Series buildACosVec(double a, double step, qint64 q, qint64 phase, const QDateTime& start, const QDateTime& end,
                    ValueFn fn)
{
    return buildWave(Wave::Cos, a, step, q, phase, start, end, fn);
}

// Here phase places the upward zero crossing, so with q = 100 and phase 100 the wave is at its
// minimum at start and rises through zero at start + 100.
Series buildASinVec(double a, double step, qint64 q, qint64 phase, const QDateTime& start, const QDateTime& end,
                    ValueFn fn)
{
    return buildWave(Wave::Sin, a, step, q, phase, start, end, fn);
}

} // namespace Vesk::Orvel::Logic::Loopback
