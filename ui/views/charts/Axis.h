#pragma once

#include <QQuickItem>
#include <QString>
#include <QVariantList>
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
// value range changes, and draws grid lines at the ticks of its bottom and left axes. QML reads
// the ticks as a list of plain objects (modelData.pos, modelData.label in a Repeater), not of
// gadgets: the engine keeps its first answer on whether a gadget type is a value type for the
// rest of the process, in some runs that answer was no, and every later read of the list was then
// a TypeError that left the axes without ticks and their captions hidden.
class Axis : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QVariantList points READ pointList NOTIFY pointsChanged)
public:
    using QQuickItem::QQuickItem;
    using QQuickItem::update;

    const QVector<AxisPoint>& points() const { return m_points; }
    QVariantList pointList() const;

    // Replaces the ticks from the view's window and value range and notifies.
    virtual void update(Vesk::Orvel::Engine::Charts::Interval::Enum interval, ChartView* view) = 0;

signals:
    void pointsChanged();

protected:
    QVector<AxisPoint> m_points;
};

} // namespace Vesk::Orvel::Engine::Charts
