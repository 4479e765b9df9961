#pragma once

#include <QPoint>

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

} // namespace BelvoTest
