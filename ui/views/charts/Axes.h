#pragma once

#include <QLocale>

#include "ui/views/charts/Axis.h"

namespace Vesk::Orvel::Engine::Charts {

// Regular time ticks inside the view's window: hours, quarter days, days, every fourth day or
// quarters of the year by interval. Both window ends carry a tick when they fall on one.
class XAxisBottom : public Axis
{
    Q_OBJECT
    Q_PROPERTY(bool showLabels READ showLabels WRITE setShowLabels NOTIFY showLabelsChanged)
public:
    using Axis::Axis;
    using Axis::update;

    bool showLabels() const { return m_showLabels; }
    void setShowLabels(bool v);

    void update(Interval::Enum interval, ChartView* view) override;

signals:
    void showLabelsChanged();

private:
    // The application's default locale, taken again at every update.
    QLocale m_locale;
    bool m_showLabels = true;
};

// The period names over the view's window: one in the middle when the window lies in one day,
// month or year, otherwise one centred over each side of the boundary.
class XAxisTop : public Axis
{
    Q_OBJECT
    Q_PROPERTY(bool showLabels READ showLabels WRITE setShowLabels NOTIFY showLabelsChanged)
public:
    using Axis::Axis;
    using Axis::update;

    bool showLabels() const { return m_showLabels; }
    void setShowLabels(bool v);

    void update(Interval::Enum interval, ChartView* view) override;

    void fillPoints2Days(ChartView* view);
    void fillPoints2Months(ChartView* view);
    void fillPoints2Years(ChartView* view);
    // The first day shown at the left edge and the day after the last one at the right edge.
    void fillPoints2Custom(ChartView* view);

signals:
    void showLabelsChanged();

private:
    // The labels over both sides of the boundary b of the view's window.
    void fillSplit(ChartView* view, const QDateTime& b, const QString& before, const QString& after);

    QLocale m_locale;
    bool m_showLabels = true;
};

// Values on a decimal step inside the view's range, kept off its ends, and the two ends.
class YAxisLeft : public Axis
{
    Q_OBJECT
public:
    using Axis::Axis;
    using Axis::update;

    void update(Interval::Enum interval, ChartView* view) override;
};

// 0 to 100 in steps of 10; numbers only while a percentage source is shown.
class YPercentAxis : public Axis
{
    Q_OBJECT
public:
    using Axis::Axis;
    using Axis::update;

    void update(Interval::Enum interval, ChartView* view) override;
};

// Eleven evenly spaced values of the view's range of visible temperatures (DOUBLE data).
class YTemperatureAxis : public Axis
{
    Q_OBJECT
public:
    using Axis::Axis;
    using Axis::update;

    void update(Interval::Enum interval, ChartView* view) override;
};

} // namespace Vesk::Orvel::Engine::Charts
