#pragma once

#include "ui/shell/controls/FadingControl.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/ShellHost.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <algorithm>
#include <memory>

// What the tests of the fading items share: the application's window, items made by the root UI
// as the program makes them, and a recorder of the decay against the test's own clock.
namespace FadingTest {

inline const QString kRoundButton = QStringLiteral("Classic/Common/Controls/RoundButtons/RoundButton");
inline const QString kPad = QStringLiteral("qrc:/fadingtest/Pad.qml");

using BelvoShellTest::findItem;
using BelvoShellTest::sceneRect;

inline BelvoShellTest::ShellHost* host()
{
    return BelvoShellTest::ShellHost::instance();
}

// An item of the root UI, shown in the window's content at (x, y).
inline std::unique_ptr<QQuickItem> makeItem(const QString& name, qreal x = 100, qreal y = 100,
                                           const QVariantMap& options = {})
{
    std::unique_ptr<QQuickItem> item(host()->rootUI()->createItem(name, options));
    if (item) {
        item->setParentItem(host()->window()->contentItem());
        item->setPosition(QPointF(x, y));
    }
    return item;
}

// The ideal decay e ms into a fade.
inline double idealDecay(double e, bool reverse)
{
    const double x = std::clamp(e, 0.0, 500.0);
    return (1.0 - (reverse ? 500.0 - x : x) / 500.0) * 0.5;
}

// Every change of decay with the time since just before the fade was started. The control's own
// start lies between the two clock reads around the start call, and it reads its clock after the
// timer event reached the filter here and before the signal, so each sample has a window of fade
// times it may belong to. On a loaded machine the process may be held up between that read and
// the signal: the window's low end comes from the tick, not from the signal.
class DecayRecorder : public QObject
{
public:
    struct Sample
    {
        qint64 latest;     // the most the control can have measured
        qint64 earliest;   // the least
        double decay;
    };

    explicit DecayRecorder(Vesk::Orvel::Engine::FadingControl* control)
        : m_control(control)
    {
        connect(control, &Vesk::Orvel::Engine::FadingControl::decayChanged, this, [this] {
            const qint64 now = m_clock.elapsed();
            const qint64 read = m_tick < 0 ? now : std::min(m_tick, now);
            samples << Sample{now + 1, read - m_span - 1, m_control->decay()};
        });
        control->installEventFilter(this);
    }

    // Starts the fade as QML does, through the invokable.
    void start(bool reverse)
    {
        samples.clear();
        ticks.clear();
        m_tick = -1;
        m_clock.start();
        QMetaObject::invokeMethod(m_control, "startFading", Q_ARG(bool, reverse));
        m_span = m_clock.elapsed();
        // The reset to 0 that a start makes belongs to no fade time.
        samples.clear();
    }

    // Brackets an action that starts a fade inside the control (a press, a release).
    template <typename Action>
    void startBy(Action action)
    {
        samples.clear();
        ticks.clear();
        m_tick = -1;
        m_clock.start();
        action();
        m_span = m_clock.elapsed();
        samples.clear();
    }

    qint64 span() const { return m_span; }
    qint64 now() const { return m_clock.elapsed(); }

    QList<Sample> samples;
    QList<qint64> ticks;   // times of the control's timer events

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_control && event->type() == QEvent::Timer) {
            m_tick = m_clock.elapsed();
            ticks << m_tick;
        }
        return false;
    }

private:
    Vesk::Orvel::Engine::FadingControl* m_control;
    QElapsedTimer m_clock;
    qint64 m_span = 0;
    qint64 m_tick = -1;   // when the last timer event reached the control
};

// Whether each sample lies between the ideal values of its earliest and latest fade time.
inline QString checkSamples(const QList<DecayRecorder::Sample>& samples, bool reverse)
{
    constexpr double kTolerance = 1e-4;
    for (const auto& s : samples) {
        const double a = idealDecay(double(s.earliest), reverse);
        const double b = idealDecay(double(s.latest), reverse);
        if (s.decay < std::min(a, b) - kTolerance || s.decay > std::max(a, b) + kTolerance)
            return QStringLiteral("decay %1 at %2..%3 ms, expected %4..%5")
                .arg(s.decay).arg(s.earliest).arg(s.latest).arg(std::min(a, b)).arg(std::max(a, b));
    }
    return {};
}

inline void prepareWindow()
{
    QQuickWindow* window = host()->window();
    window->contentItem()->setSize(window->size());
}

} // namespace FadingTest
