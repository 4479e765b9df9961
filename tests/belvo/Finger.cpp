#include "Finger.h"

#include "ui/shell/support/ItemTree.h"

#include <QElapsedTimer>

#include <QtTest>

namespace BelvoTest {

Finger::Finger(QWindow* window, QTouchDevice* device, const QPoint& at)
    : m_window(window)
    , m_device(device)
    , m_at(at)
{
    // The press is delivered at once, but the events it leaves are handled only by the next step:
    // a frame drawn in between on a loaded machine outlasted the scene's 300 ms press delay, and
    // the tap of a finger lifted straight away arrived as a press.
    QTest::touchEvent(m_window, m_device, false).press(0, m_at, m_window).commit(false);
}

Finger::~Finger()
{
    lift();
}

void Finger::moveTo(const QPoint& at)
{
    m_at = at;
    QTest::touchEvent(m_window, m_device).move(0, m_at, m_window);
}

void Finger::lift()
{
    if (!m_down)
        return;
    m_down = false;
    QTest::touchEvent(m_window, m_device).release(0, m_at, m_window);
}

QRectF restingRect(QQuickItem* item, int timeoutMs)
{
    QRectF last;
    int same = 0;
    QElapsedTimer clock;
    clock.start();
    while (same < 3 && clock.elapsed() < timeoutMs) {
        QTest::qWait(50);
        const QRectF now = BelvoShellTest::sceneRect(item);
        same = now == last ? same + 1 : 0;
        last = now;
    }
    return last;
}

} // namespace BelvoTest
