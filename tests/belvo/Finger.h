#pragma once

#include <QPoint>
#include <QRectF>

class QQuickItem;
class QTouchDevice;
class QWindow;

namespace BelvoTest {

// One finger on the window, lifted where it last was when it goes: a failed check leaves no
// touch held for the cases after it.
class Finger
{
public:
    Finger(QWindow* window, QTouchDevice* device, const QPoint& at);
    ~Finger();
    Finger(const Finger&) = delete;
    Finger& operator=(const Finger&) = delete;

    void moveTo(const QPoint& at);
    void lift();

private:
    QWindow* m_window;
    QTouchDevice* m_device;
    QPoint m_at;
    bool m_down = true;
};

// Where the item stands in the scene once it has held still over three looks 50 ms apart, or
// where it stood last when the time ran out: the side bars' column lays itself out again after a
// location attaches, and on a loaded machine that can come after a bar already shows its state,
// so a press taken from its first place would land on whatever passes there.
QRectF restingRect(QQuickItem* item, int timeoutMs = 20000);

} // namespace BelvoTest
