/*
 * Slides the view's first visible date between two dates while the animation runs.
 */
#include "ui/views/charts/XAxisAnimation.h"

#include "ui/views/charts/ChartView.h"

namespace Vesk::Orvel::Engine::Charts {

XAxisAnimation::XAxisAnimation(ChartView* view)
    : QAbstractAnimation(view)
    , m_view(view)
{
}

void XAxisAnimation::start(const QDateTime& from, const QDateTime& to)
{
    m_from = from;
    m_to = to;
    // Kept when stopped, so the same object can be started again.
    QAbstractAnimation::start(QAbstractAnimation::KeepWhenStopped);
}

void XAxisAnimation::updateCurrentTime(int ms)
{
    if (!m_from.isValid() || !m_to.isValid())
        return;
    // At 250 of 500 ms, a one-hour move has shifted by 1800 s.
    const double f = double(ms) / duration();
    const float shift = float(f * double(m_from.secsTo(m_to)));
    m_view->setFVD(m_from.addSecs(qint64(shift)));
}

} // namespace Vesk::Orvel::Engine::Charts
