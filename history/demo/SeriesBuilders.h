#pragma once

#include "app/channels/StoredValue.h"

#include <QDateTime>
#include <QTime>
#include <QVector>

// Generators of demo series: weekday meanders, level-crossing cosine and sine waves, and the
// point-by-point sum or average of several series. Pure functions: they build new series and touch
// no shared state, so any thread may call them.
namespace Vesk::Orvel::Logic::Loopback {

using SeriesPoint = StoredValueBase<unsigned int>;
using Series = QVector<SeriesPoint>;
// A physical value as the unsigned value a resource stores.
using ValueFn = unsigned int (*)(double);

// A valid, consistent point.
SeriesPoint validPoint(const QDateTime& time, unsigned int value);

// x quantised to the fractions 0, 0.25 and 0.5 of its whole part, anything from .75 up to the next
// whole number.
double midRound(double x);

// Erase from the front every point earlier than t; from the back every point later than t.
void trimMapLeft(Series& series, const QDateTime& t);
void trimMapRight(Series& series, const QDateTime& t);

// hi from `on` to `off` on Monday to Friday, lo otherwise, over [start, end].
Series buildMeanderVec(double lo, double hi, const QTime& on, const QTime& off, const QDateTime& start,
                       const QDateTime& end, ValueFn fn);

// One output point wherever an input changes: invalid until every input holds a valid point,
// else the (weighted) sum in wrapping unsigned arithmetic, divided by the count when average.
// Unchanged aggregates are not repeated.
Series compositionOfVec(bool average, const QVector<const Series*>& series, const QVector<unsigned int>* weights);

// One period (4q ms) from t0 of a·cos, a·sin, sampled where the wave crosses the levels k·step.
Series buildLocalACosVec(double a, double step, qint64 q, const QDateTime& t0, ValueFn fn);
Series buildLocalASinVec(double a, double step, qint64 q, const QDateTime& t0, ValueFn fn);

// The wave of period 4q shifted by phase (ms) over [start, end], with its quantised value at start.
Series buildACosVec(double a, double step, qint64 q, qint64 phase, const QDateTime& start, const QDateTime& end,
                    ValueFn fn);
Series buildASinVec(double a, double step, qint64 q, qint64 phase, const QDateTime& start, const QDateTime& end,
                    ValueFn fn);

} // namespace Vesk::Orvel::Logic::Loopback
