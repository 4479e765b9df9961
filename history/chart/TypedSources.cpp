/*
 * Supplies the value conversions of the typed chart readers and, for power, the energy within the
 * visible window. Each reader hands its static function table to the base class; only the one for
 * power also has a function for the upper line. PowerDS reads the writer's blocks and tail into
 * two step functions, integrates both over the window and reports the sums to its parent.
 */
#include "history/chart/TypedSources.h"

#include "app/values/Conversions.h"
#include "history/chart/ChartDSrcWriter.h"
#include "history/chart/IChartView.h"

#include <QMetaObject>

#include <cmath>

namespace Vesk::Orvel::Logic::Entities {

namespace {

double asBool(double v) { return DtoDB(v); }
double asIs(double v) { return v; }
double asLevel(double v) { return v / 100.0; }
// A stored 29315 is 293.15 K and is shown as about 20 degrees.
double asTempr(double v) { return KtoC(v / 100.0); }

} // namespace

double upper(double value, double reference, int baselineType)
{
    // NaN != 0 holds, so a value that is no number counts as used power.
    return (value != 0.0 || baselineType != 0) ? reference : 0.0;
}

// The tables hold only constant addresses, so they are ready before any dynamic initialisation and
// can serve as default arguments everywhere.
const ChartDSrcReader::DataSrcFns BoolDS::fnsBool{&asBool, nullptr};
const ChartDSrcReader::DataSrcFns DoubleDS::fnsDouble{&asIs, nullptr};
const ChartDSrcReader::DataSrcFns LevelDS::fnsLevel{&asLevel, nullptr};
const ChartDSrcReader::DataSrcFns TemprDS::fnsTempr{&asTempr, nullptr};
const ChartDSrcReader::DataSrcFns PowerDS::fnsPower{&asIs, &upper};

BoolDS::BoolDS(QObject* parent, const DataSrcPrms& prms, const DataSrcFns& fns, double* reference)
    : ChartDSrcReader(parent, prms, fns, reference)
{
}

DoubleDS::DoubleDS(QObject* parent, const DataSrcPrms& prms, const DataSrcFns& fns, double* reference)
    : ChartDSrcReader(parent, prms, fns, reference)
{
}

LevelDS::LevelDS(QObject* parent, const DataSrcPrms& prms, const DataSrcFns& fns, double* reference)
    : ChartDSrcReader(parent, prms, fns, reference)
{
}

TemprDS::TemprDS(QObject* parent, const DataSrcPrms& prms, const DataSrcFns& fns, double* reference)
    : ChartDSrcReader(parent, prms, fns, reference)
{
}

PowerDS::PowerDS(QObject* parent, const DataSrcPrms& prms, const DataSrcFns& fns, double* reference)
    : ChartDSrcReader(parent, prms, fns, reference)
{
}

void PowerDS::baseLineTypeChanged(IChartView* view)
{
    // The upper values must be renewed before the sums below read them.
    if (ChartDSrcWriter* w = writer(dynamic_cast<QObject*>(view)))
        w->updateUpper();
    updateChartWndExtraData(view);
}

void PowerDS::updateChartWndExtraData(IChartView* view)
{
    ChartDSrcWriter* w = writer(dynamic_cast<QObject*>(view));
    if (!w)
        return;
    const QSharedPointer<Zir::TimeBlocks> blocks = w->getBlocks();
    if (!blocks || blocks->timeBlocks.isEmpty())
        return;

    // A missing value becomes an empty entry rather than 0: it still ends the step before it but
    // adds nothing itself.
    auto opt = [](const QValueShell<double>* v) { return v ? std::optional<double>(v->value()) : std::nullopt; };
    Series uppers;
    Series averages;
    for (const auto& b : blocks->timeBlocks) {
        if (!b || !b->time.isValid())
            continue;
        uppers.insert(b->time, opt(b->get_upper()));
        averages.insert(b->time, b->get_data() ? opt(b->get_data()->get_avg()) : std::nullopt);
    }
    if (const Zir::TailBlock* tail = blocks->get_tailBlock(); tail && tail->time.isValid()) {
        uppers.insert(tail->time, opt(tail->get_upper()));
        averages.insert(tail->time, opt(tail->get_last()));
    }
    const QDateTime from = view->fvd();
    const QDateTime to = view->lvd();
    // The sums are value times seconds; 3600 turns them into value times hours.
    const double consumed = calcSum(averages, from, to) / 3600.0;
    const double baseline = calcSum(uppers, from, to) / 3600.0;
    // The parent is reached by method name and runs the call before this returns.
    if (parent())
        QMetaObject::invokeMethod(parent(), "economy", Qt::DirectConnection, Q_ARG(double, consumed), Q_ARG(double, baseline));
}

double PowerDS::calcSum(const Series& series, const QDateTime& from, const QDateTime& to)
{
    double sum = 0.0;
    if (!from.isValid() || !to.isValid())
        return sum;
    for (auto it = series.cbegin(); it != series.cend(); ++it) {
        auto next = std::next(it);
        // The last entry only marks where the step before it ends.
        if (next == series.cend())
            break;
        if (!it.value().has_value())
            continue;
        if (it.key() < to && from < next.key()) {
            // Only the overlap with the window counts: 100 from 10:00 and 200 from 11:00 to 12:00,
            // seen from 10:30 to 11:30, give 1800 * 100 + 1800 * 200 = 540000, or 150 after the
            // division by 3600.
            const QDateTime a = std::max(it.key(), from);
            const QDateTime b = std::min(next.key(), to);
            sum += double(a.secsTo(b)) * *it.value();
        }
    }
    return sum;
}

} // namespace Vesk::Orvel::Logic::Entities
