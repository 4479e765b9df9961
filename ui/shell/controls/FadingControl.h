#pragma once

#include <QElapsedTimer>
#include <QQuickItem>

namespace Vesk::Orvel::Engine {

// An item whose `decay` follows a touch: after startFading() it jumps to about 0.5 and falls to 0
// within half a second, or, reversed, rises from 0 to 0.5 while a finger is held. QML binds a
// highlight to it. The clock is monotonic, so a change of the time of day (midnight, a clock
// adjustment) can neither make the elapsed time negative nor keep the timer running.
class FadingControl : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(float decay READ decay NOTIFY decayChanged)
    Q_PROPERTY(bool showLP READ showLP WRITE setShowLP NOTIFY showLPChanged)

public:
    static constexpr int kDuration = 500;
    static constexpr int kTick = 10;

    explicit FadingControl(QQuickItem* parent = nullptr);

    float decay() const { return m_decay; }
    bool showLP() const { return m_showLP; }
    void setShowLP(bool showLP);

    void stopFading();
    void setManualFading(bool manual) { m_manualFading = manual; }
    bool manualFading() const { return m_manualFading; }

signals:
    void decayChanged();
    void showLPChanged();

protected:
    Q_INVOKABLE void startFading(bool bRevert = false);

    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void setDecay(float decay);
    void stopTimer();

    float m_decay = 0.0f;
    bool m_showLP = false;
    int m_timer = 0;
    QElapsedTimer m_started;
    bool m_reverse = false;
    bool m_manualFading = false;
};

} // namespace Vesk::Orvel::Engine
