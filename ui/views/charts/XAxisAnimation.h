#pragma once

#include <QAbstractAnimation>
#include <QDateTime>

namespace Vesk::Orvel::Engine::Charts {

class ChartView;

// Moves a chart view's first visible date from one window start to another, linearly in time.
class XAxisAnimation : public QAbstractAnimation
{
    Q_OBJECT
public:
    explicit XAxisAnimation(ChartView* view);

    void start(const QDateTime& from, const QDateTime& to);
    int duration() const override { return 500; }
    void updateCurrentTime(int ms) override;

    const QDateTime& from() const { return m_from; }
    const QDateTime& to() const { return m_to; }

private:
    ChartView* m_view;
    QDateTime m_from;
    QDateTime m_to;
};

} // namespace Vesk::Orvel::Engine::Charts
