#pragma once

#include <QQuickItem>
#include <QString>
#include <QVector>

#include "ui/views/charts/Interval.h"

namespace Vesk::Orvel::Engine::Charts {

class ChartView;

// One tick of an axis: pixels from the left edge (time axes) or the top edge (value axes).
struct AxisPoint
{
    double pos = 0;
    QString label;
};

// An axis placed beside a chart view; the view has it recompute its ticks whenever its window or
// value range changes, and draws grid lines at the ticks of its bottom and left axes.
class Axis : public QQuickItem
{
    Q_OBJECT
public:
    using QQuickItem::QQuickItem;
    using QQuickItem::update;

    const QVector<AxisPoint>& points() const { return m_points; }

    virtual void update(Vesk::Orvel::Engine::Charts::Interval::Enum interval, ChartView* view) = 0;

protected:
    QVector<AxisPoint> m_points;
};

} // namespace Vesk::Orvel::Engine::Charts
