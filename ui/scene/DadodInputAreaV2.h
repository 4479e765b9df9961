#pragma once

#include <QPoint>
#include <QVector3D>

#include "ui/scene/DadodInputArea.h"

namespace Vesk::Orvel::Engine {

// QML "DadodInputAreaV2": the input area the frame places over the scene. The touch and
// left-button handling of its base, and the mouse camera: the wheel moves towards or away from
// the scene point under the cursor, a middle-button drag turns the camera about the point under
// the press, a left-button drag with space held pans so that the grabbed point stays under the
// cursor. Camera moves are immediate and stay after the release; a click on empty space sends
// the camera back to the stored view.
class DadodInputAreaV2 : public DadodInputArea
{
    Q_OBJECT
public:
    explicit DadodInputAreaV2(QQuickItem* parent = nullptr);

    // The fraction along the pick segment of the nearest surface under a window point: a
    // construction, an enabled click surface of a visible control, a shown navigation surface;
    // else where the segment meets the ground plane z = 0 (not finite when it runs parallel).
    float FindSelectedDist(const QPoint& point) const;

    bool cameraDrag() const { return m_cameraDrag; }
    const QVector3D& pickPoint() const { return m_pickPoint; }
    float pickFraction() const { return m_pickFraction; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // A control with its popup open takes the pointer for itself.
    bool popupOpen() const;

    bool m_cameraDrag = false;
    QVector3D m_pickPoint;
    QPoint m_last;
    float m_pickFraction = 0.0f;
};

} // namespace Vesk::Orvel::Engine
