#pragma once

#include "history/chart/ChartDSrcReader.h"

#include <QDateTime>
#include <QMap>
#include <optional>

namespace Vesk::Orvel::Logic::Entities {

// The reference when power was used or the baseline is not type 0, else 0.
double upper(double value, double reference, int baselineType);

// On/off devices: 100 from 50 up, 0 below.
class BoolDS : public ChartDSrcReader
{
    Q_OBJECT
public:
    BoolDS(QObject* parent, const DataSrcPrms& prms, const DataSrcFns& fns = fnsBool, double* reference = nullptr);
    void updateChartWndExtraData(IChartView*) override {}
    void baseLineTypeChanged(IChartView*) override {}
    static const DataSrcFns fnsBool;
};

// Values shown as they come.
class DoubleDS : public ChartDSrcReader
{
    Q_OBJECT
public:
    DoubleDS(QObject* parent, const DataSrcPrms& prms, const DataSrcFns& fns = fnsDouble, double* reference = nullptr);
    void updateChartWndExtraData(IChartView*) override {}
    void baseLineTypeChanged(IChartView*) override {}
    static const DataSrcFns fnsDouble;
};

// Levels in hundredths, shown in percent.
class LevelDS : public ChartDSrcReader
{
    Q_OBJECT
public:
    LevelDS(QObject* parent, const DataSrcPrms& prms, const DataSrcFns& fns = fnsLevel, double* reference = nullptr);
    void updateChartWndExtraData(IChartView*) override {}
    void baseLineTypeChanged(IChartView*) override {}
    static const DataSrcFns fnsLevel;
};

// Temperatures in hundredths of a kelvin, shown in degrees Celsius.
class TemprDS : public ChartDSrcReader
{
    Q_OBJECT
public:
    TemprDS(QObject* parent, const DataSrcPrms& prms, const DataSrcFns& fns = fnsTempr, double* reference = nullptr);
    void updateChartWndExtraData(IChartView*) override {}
    void baseLineTypeChanged(IChartView*) override {}
    static const DataSrcFns fnsTempr;
};

// A power with a baseline line from the installed power; its parent gets the energy consumed
// and the baseline energy over the visible window (economy(consumed, baseline)).
class PowerDS : public ChartDSrcReader
{
    Q_OBJECT
public:
    using Series = QMap<QDateTime, std::optional<double>>;

    PowerDS(QObject* parent, const DataSrcPrms& prms, const DataSrcFns& fns = fnsPower, double* reference = nullptr);
    void updateChartWndExtraData(IChartView* view) override;
    void baseLineTypeChanged(IChartView* view) override;
    static const DataSrcFns fnsPower;

    // The series as a step function: value × whole seconds held inside [from, to].
    static double calcSum(const Series& series, const QDateTime& from, const QDateTime& to);
};

} // namespace Vesk::Orvel::Logic::Entities
