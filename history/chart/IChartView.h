#pragma once

#include <QDateTime>

namespace Vesk::Orvel::Logic::Entities {

// What a chart source needs to know of the view that draws it. The implementing class is a
// QObject as well; it also has the signals graphMoved(bool,bool) and intervalChanged(bool),
// which the writer connects to by name.
class IChartView
{
public:
    virtual ~IChartView();

    // First visible moment.
    virtual QDateTime fvd() const = 0;
    // Last visible moment: fvd plus the view's interval.
    virtual QDateTime lvd() const = 0;
    // Seconds from fvd to lvd.
    virtual double viewRange() const = 0;
    // The drawing width in pixels.
    virtual double clientWidth() const = 0;
    virtual void clear() = 0;
};

} // namespace Vesk::Orvel::Logic::Entities
