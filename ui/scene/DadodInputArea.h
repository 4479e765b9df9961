#pragma once

#include <QMap>
#include <QPoint>
#include <QPointF>
#include <QQuickItem>
#include <QVector3D>
#include <QVector>

#include <optional>
#include <utility>

#include "entities/core/project/Arrangement.h"

class QMatrix4x4;

namespace Vesk::Orvel::Engine {

class Dadod;
class DadodControl;
class DadodSurface;

// QML "DadodInputArea": an invisible item over the scene item (its QML parent) that turns touch
// and left-button input into actions on the scene. A tap, press, long press, drag and release
// on a device control reach the control's handlers; a tap or a press on a navigation surface
// enters its location; a drag swipes to the neighbouring location in its direction or pans the
// camera while the finger stays down; two fingers pinch back to the parent location or stretch
// into the one under them. GUI thread.
class DadodInputArea : public QQuickItem
{
    Q_OBJECT
public:
    // What a pick found: a control with the signature of its surface, or a location.
    struct Selection
    {
        DadodControl* control = nullptr;
        int signature = 0;
        int location = -1;
    };

    explicit DadodInputArea(QQuickItem* parent = nullptr);
    ~DadodInputArea() override;

    Dadod* dadod() const;

    // The control or location under a window point: of the visible models, the nearest enabled
    // click surface of an active, visible control the user may edit, or the nearest enabled
    // navigation surface of a location the user may enter; the location when both lie as near.
    Selection FindSelected(const QPoint& point) const;
    // The smallest fraction along near..far at which the segment crosses a triangle.
    static std::optional<float> SurfaceSelected(const DadodSurface& surface, const QVector3D& near, const QVector3D& far);
    // The segment under a window point through a combined projection and view matrix.
    std::pair<QVector3D, QVector3D> calcSelectionPiece(const QPoint& point, const QMatrix4x4& matrix) const;
    // The scene point under a window point the pan uses, seen with the camera of the press.
    QVector3D calcTP3D(const QPoint& point) const;
    // Swipe navigation from the item centre along the drag; true when it entered a location.
    bool navGesture(const QPointF& from, const QPointF& to);
    // Whether the ray from a1 away from a2 crosses the edge b1..b2; m is the ray's parameter,
    // written whenever the two lines are not parallel.
    static bool gestCross(const QPointF& a1, const QPointF& a2, const QPointF& b1, const QPointF& b2, float& m);

    void press(const QPoint& point);
    void move(const QPoint& point);
    void release();
    void releaseSelectedCtrl();
    void useNavGesture(bool enabled) { m_navGestures = enabled; }
    void killTimers();
    void beginSwipe();

    // For the scene's tests.
    int touchState() const { return m_touchState; }
    const Selection& selection() const { return m_selection; }
    const std::optional<QPoint>& pressPoint() const { return m_pressPoint; }
    bool navGesturesEnabled() const { return m_navGestures; }
    const QMap<int, QVector<QPointF>>& navTriangles() const { return m_navTriangles; }

    // Item positions are rounded to whole pixels, halves upwards.
    static QPoint rounded(const QPointF& position);

protected:
    void timerEvent(QTimerEvent* event) override;
    void componentComplete() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void touchEvent(QTouchEvent* event) override;

    void tbegin(QTouchEvent* event);
    void tupdate(QTouchEvent* event);
    void tend(QTouchEvent* event);
    void processTouch(QTouchEvent* event);

    Logic::Entities::Arrangement m_swipeStart;
    std::optional<QPoint> m_pressPoint;
    Selection m_selection;

private slots:
    void released();
    void UpdateNavSurfaces();

private:
    // The gesture is over. A press still open there is closed without a click or a camera
    // return: its timers would fire after the fingers went, and its control stay pressed.
    void endGesture();

    int m_touchState = 0;
    int m_trackedPoint = 0;
    int m_pressTimer = -1;
    int m_longPressTimer = -1;
    QMap<int, QVector<QPointF>> m_navTriangles;
    bool m_navGestures = true;
};

} // namespace Vesk::Orvel::Engine
