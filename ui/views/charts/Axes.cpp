/*
 * Turns a chart view's time window and value range into tick positions and labels for the axes
 * around it. Each update() rebuilds m_points from the view's current state, so it has to run again
 * after the window, the range or the size changes. The x axes step through or split the time
 * between fvd and lvd and stay empty without a valid start. The y axes place values through the
 * view's valToY, except the percentage axis, which divides the height evenly.
 */
#include "ui/views/charts/Axes.h"

#include "app/values/Conversions.h"
#include "history/chart/ChartDSrcReader.h"
#include "ui/shell/grid/EngineValues.h"
#include "ui/views/charts/ChartView.h"
#include "ui/views/charts/Graph.h"

#include <algorithm>
#include <cmath>

namespace Vesk::Orvel::Engine::Charts {

namespace {

using Logic::Entities::ChartAssistant;
using Logic::Entities::ChartDSrcReader;

// The candidate ticks of the plain value axis. Enough for any finite range, whose step is at
// least a fifth of its power of ten; a bound for ranges that are not.
constexpr int kMaxInnerTicks = 100;

QString fixed(double v, int decimals)
{
    return QLocale().toString(v, 'f', decimals);
}

} // namespace

void XAxisBottom::setShowLabels(bool v)
{
    if (m_showLabels == v)
        return;
    m_showLabels = v;
    emit showLabelsChanged();
}

void XAxisBottom::update(Interval::Enum interval, ChartView* view)
{
    m_locale = QLocale();
    m_points.clear();
    const QDateTime fvd = view->fvd();
    if (!fvd.isValid())
        return;
    const QDateTime lvd = view->lvd();
    const qint64 seconds = fvd.secsTo(lvd);

    QDateTime t;
    // The first candidate is the round time at or before the window's start, so that the steps
    // from it land on round times: for an hour from 10:20 it is 10:00, which the t >= fvd test
    // below drops.
    switch (interval) {
    case Interval::Hour:
        t = QDateTime(fvd.date(), QTime(fvd.time().hour(), 0), Qt::LocalTime);
        break;
    case Interval::Day:
    case Interval::Week:
        t = startOfDay(fvd.date());
        break;
    case Interval::Month:
        t = startOfDay(QDate(fvd.date().year(), fvd.date().month(), 1));
        break;
    case Interval::Year:
        t = startOfDay(QDate(fvd.date().year(), 1, 1));
        break;
    // t stays invalid, so these intervals get no ticks.
    case Interval::Custom:
    case Interval::Undefined:
        break;
    }

    if (t.isValid() && seconds > 0) {
        // Pixels per second: a width of 720 over an hour gives 0.2, which puts a tick 1200 seconds
        // in at 240. The test above keeps a window without length from dividing by zero.
        const double k = width() / double(seconds);
        while (t <= lvd) {
            if (t >= fvd) {
                QString label;
                switch (interval) {
                case Interval::Hour:
                case Interval::Day:
                    label = m_locale.toString(t.time(), QStringLiteral("hh:mm"));
                    break;
                case Interval::Week:
                case Interval::Month:
                    label = m_locale.toString(t.date(), QStringLiteral("d"));
                    break;
                default:
                    label = m_locale.standaloneMonthName(t.date().month(), QLocale::LongFormat);
                    break;
                }
                m_points.append({k * double(fvd.secsTo(t)), label});
            }
            QDateTime next;
            switch (interval) {
            case Interval::Hour:
                next = t.addSecs(3600);
                break;
            case Interval::Day:
                // Six hours, counted from the start of the day: 00:00, 06:00, 12:00, 18:00.
                next = t.addSecs(21600);
                break;
            case Interval::Week:
                next = t.addDays(1);
                break;
            case Interval::Month:
                // Counted on from the first of the starting month and not restarted at the next
                // one: in a month of 31 days, 1, 5, 9 and so on up to 29 is followed by 2.
                next = t.addDays(4);
                break;
            default:
                next = t.addMonths(3);
                break;
            }
            // Calendar steps can land in a gap of the local clock; never step in place.
            if (!next.isValid() || next <= t)
                break;
            t = next;
        }
    }
    emit pointsChanged();
}

void XAxisTop::setShowLabels(bool v)
{
    if (m_showLabels == v)
        return;
    m_showLabels = v;
    emit showLabelsChanged();
}

void XAxisTop::update(Interval::Enum interval, ChartView* view)
{
    m_locale = QLocale();
    m_points.clear();
    if (!view->fvd().isValid())
        return;
    switch (interval) {
    case Interval::Hour:
    case Interval::Day:
        fillPoints2Days(view);
        break;
    case Interval::Week:
    case Interval::Month:
        fillPoints2Months(view);
        break;
    case Interval::Year:
        fillPoints2Years(view);
        break;
    case Interval::Custom:
        fillPoints2Custom(view);
        break;
    case Interval::Undefined:
        break;
    }
    emit pointsChanged();
}

void XAxisTop::fillSplit(ChartView* view, const QDateTime& b, const QString& before, const QString& after)
{
    // Each label is centred on its side of the boundary: with a width of 1000 and b at 300 they
    // stand at 150 and 650.
    const double d = view->timeToX(b);
    m_points.append({0.5 * d, before});
    m_points.append({(width() + d) * 0.5, after});
}

void XAxisTop::fillPoints2Days(ChartView* view)
{
    const QDate first = view->fvd().date();
    const QDate last = view->lvd().date();
    const QString format = QStringLiteral("d MMMM");
    if (last.day() == first.day()) {
        m_points.append({width() * 0.5, m_locale.toString(first, format)});
        return;
    }
    // The boundary is the start of the last day: from 18:00 on 3 March to 18:00 on 4 March it lies
    // a quarter of the way in.
    fillSplit(view, startOfDay(last), m_locale.toString(first, format), m_locale.toString(last, format));
}

void XAxisTop::fillPoints2Months(ChartView* view)
{
    const QDate first = view->fvd().date();
    const QDate last = view->lvd().date();
    if (last.month() == first.month()) {
        m_points.append({width() * 0.5, m_locale.standaloneMonthName(last.month(), QLocale::LongFormat)});
        return;
    }
    const QDate b(last.year(), last.month(), 1);
    // The left name is the month before the boundary, not the month of the first day: a window
    // from 31 January to 2 March reads February and March.
    fillSplit(view, startOfDay(b), m_locale.standaloneMonthName(b.addMonths(-1).month(), QLocale::LongFormat),
              m_locale.standaloneMonthName(b.month(), QLocale::LongFormat));
}

void XAxisTop::fillPoints2Years(ChartView* view)
{
    const int first = view->fvd().date().year();
    const int last = view->lvd().date().year();
    // A plain number: a locale's digit grouping has no place in a year.
    if (last == first) {
        m_points.append({width() * 0.5, QString::number(first)});
        return;
    }
    fillSplit(view, startOfDay(QDate(last, 1, 1)), QString::number(first), QString::number(last));
}

void XAxisTop::fillPoints2Custom(ChartView* view)
{
    const QString format = QStringLiteral("d MMM yyyy");
    m_points.append({0, m_locale.toString(view->fvd().date(), format)});
    m_points.append({width(), m_locale.toString(view->lvd().date(), format)});
}

void YAxisLeft::update(Interval::Enum interval, ChartView* view)
{
    Q_UNUSED(interval)
    m_points.clear();
    const double mn = view->yMin();
    const double mx = view->yMax();
    const double range = mx - mn;
    const float p = period(float(range));
    const float q = p > 0 ? float(range) / (10.0f * p) : 0.0f;
    // The step is a fifth, a half or the whole of p, by how much of ten periods the range fills:
    // with p = 10 a range of 15 steps by 2, one of 40 by 5 and one of 80 by 10.
    float step = q <= 0.2f ? 0.2f * p : (q <= 0.5f ? 0.5f * p : p);
    // A small range gets fewer ticks rather than a step finer than a tenth.
    step = std::max(step, 0.1f);
    // A twentieth of the range stays clear at both ends, where the end values get labels of their
    // own.
    const double margin = range / 20.0;
    const int decimals = std::max(int(numDigits(float(range))) - 1, 0);

    // The ticks are counted, not summed: far from zero a single-precision sum of a small step
    // stops growing, and the loop would never reach the end of the range.
    // An inverted range (a full-size view without values) has no power of ten and no inner ticks.
    const double start = p > 0 ? std::floor(mn / p) * p : 0;
    const double end = p > 0 ? std::ceil(mx / p) * p : 0;
    // From 13 to 28 with p = 10 the step is 2, start is 10, end is 30 and the margin 0.75, so the
    // ticks kept are 14 to 26.
    for (int i = 0; p > 0 && i < kMaxInnerTicks; ++i) {
        const double v = start + double(i) * double(step);
        // Negated so that a NaN ends the loop too.
        if (!(v < end))
            break;
        if (mn + margin < v && v < mx - margin)
            m_points.append({view->valToY(v, ChartDSrcReader::DOUBLE), fixed(v, decimals)});
    }

    m_points.append({view->valToY(mn, ChartDSrcReader::DOUBLE), fixed(crop(mn), decimals)});
    if (!view->isFlat())
        m_points.append({view->valToY(mx, ChartDSrcReader::DOUBLE), fixed(crop(mx), decimals)});
    emit pointsChanged();
}

void YPercentAxis::update(Interval::Enum interval, ChartView* view)
{
    Q_UNUSED(interval)
    bool labelled = false;
    for (ChartAssistant* source : view->assistants()) {
        const ChartDSrcReader* reader = source->chartDS();
        if (source->show() && reader && reader->dataType() == ChartDSrcReader::PERCENT) {
            labelled = true;
            break;
        }
    }
    const QLocale locale;
    m_points.resize(11);
    for (int i = 0; i <= 10; ++i) {
        // y grows downwards: 0 stands at the full height and 100 at the top; with a height of 200,
        // 30 goes to 140.
        m_points[i].pos = double(1.0f - float(i) / 10.0f) * view->height();
        // Without a percentage source shown the ticks keep their places and lose only their text.
        m_points[i].label = labelled ? locale.toString(10 * i) : QString();
    }
    emit pointsChanged();
}

void YTemperatureAxis::update(Interval::Enum interval, ChartView* view)
{
    Q_UNUSED(interval)
    const QList<Graph*> graphs = view->graphs();
    const bool temperatures = std::any_of(graphs.cbegin(), graphs.cend(), [](const Graph* g) {
        return g->hasVisibleData() && g->dataType() == ChartDSrcReader::DOUBLE;
    });
    m_points.clear();
    // The signal still goes out, so that the ticks of temperatures just hidden disappear.
    if (!temperatures) {
        emit pointsChanged();
        return;
    }
    const float mn = float(view->yMin());
    const float mx = float(view->yMax());
    if (view->isFlat()) {
        m_points.append({view->valToY(mn, ChartDSrcReader::DOUBLE), fixed(mn, 1)});
    } else {
        const float step = (mx - mn) / 10.0f;
        int e = 0;
        // The power of two above the range sets the decimals: a range of 5 gives e = 3, and 2 -
        // log10(8) = 1.1 is cut to one decimal; a range of 50 gives e = 6, and 0.19 is cut to
        // none.
        std::frexp(mx - mn, &e);
        const int decimals = int(std::max(0.0, 2.0 - std::log10(std::ldexp(1.0, e))));
        m_points.reserve(11);
        for (int i = 0; i <= 10; ++i) {
            const float v = float(i) * step + mn;
            m_points.append({view->valToY(v, ChartDSrcReader::DOUBLE), fixed(v, decimals)});
        }
    }
    emit pointsChanged();
}

} // namespace Vesk::Orvel::Engine::Charts
