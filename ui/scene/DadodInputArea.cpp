/*
 * Turns one-finger, two-finger and left-button input into control handlers, location changes and
 * camera moves. A press picks what lies under it and starts two clocks; release, a clock running
 * out or a drag then decides whether it was a tap, a hold, a swipe or a pan. Mouse and single
 * touch share press(), move() and release(), while m_touchState tells the touch handlers how far a
 * gesture has come: 0 undecided, 1 dragging, 2 two fingers, 3 finished until the touch ends. An
 * empty m_pressPoint means the press has been used up, and a press timer of -1 that it can no
 * longer be a tap.
 */
#include "ui/scene/DadodInputArea.h"

#include <QMatrix4x4>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QTouchEvent>

#include <cmath>
#include <limits>

#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/shells/EngineryShell.h"
#include "model/auth/AccessRights.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/camera/DadodAnimator.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/grid/EngineGeometry.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/root/RootUIControl.h"

namespace Vesk::Orvel::Engine {

using Logic::Entities::Arrangement;

namespace {

// A release before this time is a tap; after it the press counts as a hold.
constexpr int kPressMs = 300;
constexpr int kLongPressMs = 2000;
// Used in both directions on the finger distance: from a start of 300, going below 180 leads back
// and going above 500 leads in.
constexpr float kPinch = 0.6f;

// The location is one the project knows and the user may enter.
bool enterable(const Logic::Entities::Project* project, int locId)
{
    const Logic::Entities::ILocation* location = project ? project->location(locId) : nullptr;
    return location && location->accessRights() != Auth::AccessRights::None;
}

// The root UI is told rather than the scene, which follows the location chosen there; without a
// root UI nothing happens.
void enterLocation(int locId)
{
    if (RootUIControl* root = getRootUI())
        root->setCurrentLocId(locId);
}

// The model's translation is applied to a vertex first, so unprojecting through this matrix gives
// a segment in the model's own coordinates, and the surfaces can be tested without moving their
// vertices.
QMatrix4x4 pickMatrix(const Dadod& scene, const DadodModel& model)
{
    QMatrix4x4 place;
    place.translate(model.position());
    return scene.projMatrix() * scene.viewMatrix() * place;
}

float cross2(const QPointF& a, const QPointF& b)
{
    return float(a.x() * b.y() - a.y() * b.x());
}

} // namespace

DadodInputArea::DadodInputArea(QQuickItem* parent)
    : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
}

DadodInputArea::~DadodInputArea()
{
    killTimers();
}

// Null when the parent is not a scene, which is why the callers test the result.
Dadod* DadodInputArea::dadod() const
{
    return qobject_cast<Dadod*>(parent());
}

QPoint DadodInputArea::rounded(const QPointF& position)
{
    // Differs from std::round for negative halves: -0.5 becomes 0 here, not -1, while 2.5 becomes
    // 3 in both.
    return QPoint(int(std::floor(position.x() + 0.5)), int(std::floor(position.y() + 0.5)));
}

void DadodInputArea::componentComplete()
{
    QQuickItem::componentComplete();
    Dadod* scene = dadod();
    if (!scene)
        return;
    // The swipe targets are kept in window coordinates, so they are projected anew when the
    // camera's location changes.
    connect(scene, &Dadod::curLocChanged, this, &DadodInputArea::UpdateNavSurfaces);
    connect(scene, &Dadod::releaseInput, this, &DadodInputArea::releaseSelectedCtrl);
    connect(scene, &Dadod::projectChanged, this, [this, scene] { setEnabled(scene->project() != nullptr); });
}

std::pair<QVector3D, QVector3D> DadodInputArea::calcSelectionPiece(const QPoint& point, const QMatrix4x4& matrix) const
{
    const QRectF viewport(0, 0, width(), height());
    const float wx = float(point.x());
    // Window y runs downwards and the unprojection's y upwards: in an item 600 high, y 100 becomes
    // 500.
    const float wy = float(height() - point.y());
    return {ovlUnProject(QVector3D(wx, wy, -1.0f), matrix, viewport), ovlUnProject(QVector3D(wx, wy, 1.0f), matrix, viewport)};
}

std::optional<float> DadodInputArea::SurfaceSelected(const DadodSurface& surface, const QVector3D& near, const QVector3D& far)
{
    std::optional<float> best;
    const int n = surface.vertices.size();
    for (int k = 0; k + 2 < surface.triangles.size(); k += 3) {
        const quint32 a = surface.triangles.at(k);
        const quint32 b = surface.triangles.at(k + 1);
        const quint32 c = surface.triangles.at(k + 2);
        // A triangle with an index past the vertex list is skipped, as reading its corner would
        // run out of bounds.
        if (a >= quint32(n) || b >= quint32(n) || c >= quint32(n))
            continue;
        const SegmentHit hit = LineCrossPlane(near, far, surface.vertices.at(int(a)).position, surface.vertices.at(int(b)).position,
                                              surface.vertices.at(int(c)).position);
        if (hit.hit && (!best || hit.t < *best))
            best = hit.t;
    }
    return best;
}

DadodInputArea::Selection DadodInputArea::FindSelected(const QPoint& point) const
{
    const Dadod* scene = dadod();
    // Without a current location, or with the controls faded out completely, nothing can be
    // picked, navigation surfaces included.
    if (!scene || !currentLocation() || scene->ctrlsOpacity() == 0.0f)
        return {};
    const float none = std::numeric_limits<float>::max();
    float controlBest = none;
    float locationBest = none;
    Selection control;
    int location = -1;
    for (const auto& model : scene->models()) {
        if (!(model->opacity() > 0.0f))
            continue;
        // Each model gets its own segment, but the segments differ only by the model's
        // translation, so a fraction along one can be compared with a fraction along another.
        const auto [near, far] = calcSelectionPiece(point, pickMatrix(*scene, *model));
        for (DadodControl* c : model->controls()) {
            const Logic::Entities::EngineryShell* entity = c->entity();
            if (!c->active() || !c->visible() || !(c->opacity() > 0.0f) || !entity
                || entity->relAccessRights() != Auth::AccessRights::Editor)
                continue;
            for (int index : c->clickSurfaceInds()) {
                if (index < 0 || size_t(index) >= c->surfaces().size())
                    continue;
                const DadodSurface& surface = c->surfaces()[size_t(index)];
                if (!surface.enabled)
                    continue;
                const std::optional<float> t = SurfaceSelected(surface, near, far);
                // The comparison is strict, so of two surfaces equally near the one met first
                // stays chosen.
                if (t && *t < controlBest) {
                    controlBest = *t;
                    control = {c, surface.signature, -1};
                }
            }
        }
        if (!scene->useNavigation())
            continue;
        for (const NavigationSurface& surface : model->navigations()) {
            if (!surface.enabled)
                continue;
            const std::optional<float> t = SurfaceSelected(surface, near, far);
            // The right to enter is part of the choice, so a nearer location the user may not
            // enter does not hide an allowed one behind it.
            if (t && *t < locationBest && enterable(scene->project(), surface.locId())) {
                locationBest = *t;
                location = surface.locId();
            }
        }
    }
    if (!control.control && location < 0)
        return {};
    // With no location found, locationBest is still the largest float and the control wins.
    if (control.control && controlBest < locationBest)
        return control;
    return {nullptr, -1, location};
}

// Uses the camera stored at the press, not the current one: the pan itself moves the camera, and
// measuring with the moved camera would feed each shift into the next.
QVector3D DadodInputArea::calcTP3D(const QPoint& point) const
{
    const Dadod* scene = dadod();
    QMatrix4x4 view;
    view.lookAt(m_swipeStart.aspect.eye, m_swipeStart.aspect.center, QVector3D(0.0f, 0.0f, 1.0f));
    const auto [near, far] = calcSelectionPiece(point, (scene ? scene->projMatrix() : QMatrix4x4()) * view);
    // One hundredth of the way from near to far; this depth sets how far the camera pans for a
    // given drag.
    return near + (far - near) / 100.0f;
}

void DadodInputArea::beginSwipe()
{
    if (const Dadod* scene = dadod())
        m_swipeStart = scene->arrangement();
}

// The pick is made once here, and the clocks and the release act on it even if the finger has
// moved slightly since. The arrangement is stored as the base for a pan.
void DadodInputArea::press(const QPoint& point)
{
    m_pressPoint = point;
    m_selection = FindSelected(point);
    killTimers();
    m_pressTimer = startTimer(kPressMs, Qt::CoarseTimer);
    m_longPressTimer = startTimer(kLongPressMs, Qt::CoarseTimer);
    beginSwipe();
}

void DadodInputArea::timerEvent(QTimerEvent* event)
{
    const int id = event->timerId();
    if (id == m_pressTimer) {
        // A Qt timer repeats until killed, so it is stopped at its first firing; the -1 also keeps
        // release() from treating the hold as a tap.
        killTimer(m_pressTimer);
        m_pressTimer = -1;
        if (!m_pressPoint)
            return;
        if (DadodControl* control = m_selection.control) {
            // From here the held control owns the drag: move() still passes it the points but
            // neither swipes nor pans until the gestures are enabled again.
            useNavGesture(false);
            control->setPressed(true);
            control->OnPressed(m_selection.signature, *m_pressPoint);
        } else if (m_selection.location >= 0) {
            enterLocation(m_selection.location);
            // With the press used up, further movement of the same finger cannot swipe or pan in
            // the location just entered.
            m_pressPoint.reset();
        }
    } else if (id == m_longPressTimer) {
        killTimer(m_longPressTimer);
        m_longPressTimer = -1;
        if (m_pressPoint && m_selection.control) {
            useNavGesture(false);
            m_selection.control->OnLongClick(m_selection.signature, *m_pressPoint);
        }
    } else {
        QQuickItem::timerEvent(event);
    }
}

void DadodInputArea::release()
{
    // The press clock still runs only if the release came early and the finger stayed within the
    // drag limit, since move() stops it beyond that; this is what makes a tap.
    if (m_pressPoint && m_pressTimer != -1) {
        if (DadodControl* control = m_selection.control) {
            if (Dadod* scene = dadod())
                emit scene->playTouch();
            control->OnClick(m_selection.signature);
        } else if (m_selection.location >= 0) {
            enterLocation(m_selection.location);
        }
    }
    released();
    m_pressPoint.reset();
    killTimers();
}

// A press that still holds a selection only gives it up and enables swiping again. With none left,
// as after a pan, the animator is asked to reset the arrangement instead.
void DadodInputArea::released()
{
    if (m_selection.control || m_selection.location >= 0) {
        releaseSelectedCtrl();
        useNavGesture(true);
        return;
    }
    Dadod* scene = dadod();
    if (scene && scene->project() && scene->useNavigation())
        scene->animator()->resetArrangement(true);
}

void DadodInputArea::releaseSelectedCtrl()
{
    // Also runs after a plain tap, so a control can get OnReleased without an earlier OnPressed.
    if (DadodControl* control = m_selection.control) {
        control->setPressed(false);
        control->OnReleased();
    }
    m_selection = {nullptr, -1, -1};
}

void DadodInputArea::killTimers()
{
    if (m_pressTimer != -1)
        killTimer(m_pressTimer);
    if (m_longPressTimer != -1)
        killTimer(m_longPressTimer);
    m_pressTimer = -1;
    m_longPressTimer = -1;
}

void DadodInputArea::move(const QPoint& point)
{
    // After the press is used up, only a control still selected hears of the movement.
    if (!m_pressPoint) {
        if (m_selection.control)
            m_selection.control->OnMoved(point);
        return;
    }
    const int dx = point.x() - m_pressPoint->x();
    const int dy = point.y() - m_pressPoint->y();
    const float cell = ui ? ui->c() : 0.0f;
    // Beyond half a grid cell the press is neither a tap nor a hold: with a cell of 40, 20 pixels
    // are still tolerated and 21 are not. Without a grid the cell is 0 and any movement counts.
    if (float(std::abs(dx)) > cell * 0.5f || float(std::abs(dy)) > cell * 0.5f) {
        m_touchState = 1;
        killTimers();
    }
    if (m_selection.control)
        m_selection.control->OnMoved(point);
    Dadod* scene = dadod();
    if (!m_pressPoint || !m_navGestures || !scene || !scene->useNavigation())
        return;
    // Swiping and panning need more than a twentieth of the item in one direction: with a width of
    // 1000, 51 pixels are enough and 50 are not.
    if (!(double(std::abs(dx)) > width() / 20.0 || double(std::abs(dy)) > height() / 20.0))
        return;
    // A control picked but not yet held loses the press to the drag. This also clears a picked
    // location, so the later release takes the camera-reset path.
    releaseSelectedCtrl();
    const QPointF centre(width() / 2.0, height() / 2.0);
    // Only the drag's direction and length matter, so it is laid from the item's centre: dragging
    // 60 to the right in a 1000 by 600 item gives (500, 300) to (560, 300).
    if (navGesture(centre, centre + QPointF(dx, dy)))
        return;
    const QVector3D c = calcTP3D(point);
    const QVector3D s = calcTP3D(*m_pressPoint);
    // Start minus current moves the camera against the finger, so the scene appears to follow it;
    // the zero z keeps the camera's height.
    const QVector3D shift(s.x() - c.x(), s.y() - c.y(), 0.0f);
    if (!std::isfinite(shift.x()) || !std::isfinite(shift.y()))
        return;
    // The shift is the whole way since the press, so it is added to the stored arrangement, not to
    // the last one. Eye and centre move alike, which keeps the viewing direction.
    Arrangement moved = m_swipeStart;
    moved.aspect.eye += shift;
    moved.aspect.center += shift;
    scene->animator()->setArrangement(moved, false);
}

void DadodInputArea::UpdateNavSurfaces()
{
    m_navTriangles.clear();
    const Dadod* scene = dadod();
    if (!scene)
        return;
    const float W = float(width());
    const float H = float(height());
    for (const auto& model : scene->models()) {
        if (!(model->opacity() > 0.0f))
            continue;
        const QMatrix4x4 clip = pickMatrix(*scene, *model);
        for (const NavigationSurface& surface : std::as_const(*model).navigations()) {
            if (!surface.neightbour())
                continue;
            QVector<QPointF>& points = m_navTriangles[surface.locId()];
            for (quint32 index : surface.triangles) {
                if (index >= quint32(surface.vertices.size()))
                    continue;
                const QVector4D c = clip * surface.vertices.at(int(index)).position;
                // The absolute value keeps a corner behind the eye on its own side: x 2 with w -4
                // gives 0.5, or 750 in a width of 1000, where the signed w would mirror it to 250.
                const float w = std::abs(c.w());
                points.append(QPointF(double((c.x() / w + 1.0f) * W / 2.0f), double((1.0f - c.y() / w) * H / 2.0f)));
            }
        }
    }
}

// Solves a1 + m(a1 - a2) = b1 + r(b2 - b1). For a drag from (500, 300) to (560, 300) and the edge
// (200, 200) to (200, 400), m is 5 and r 0.5: the ray runs left and meets the edge halfway, so
// dragging right reaches what lies on the left.
bool DadodInputArea::gestCross(const QPointF& a1, const QPointF& a2, const QPointF& b1, const QPointF& b2, float& m)
{
    const QPointF d = a1 - a2;
    const QPointF e = b2 - b1;
    const float denominator = cross2(d, e);
    if (denominator == 0.0f)
        return false;
    const QPointF f = b1 - a1;
    m = cross2(f, e) / denominator;
    const float r = cross2(f, d) / denominator;
    return m >= 0.0f && r >= 0.0f && r <= 1.0f;
}

bool DadodInputArea::navGesture(const QPointF& a1, const QPointF& a2)
{
    Dadod* scene = dadod();
    if (!scene || !scene->project() || !scene->useNavigation() || m_navTriangles.isEmpty())
        return false;
    float best = std::numeric_limits<float>::max();
    int chosen = -1;
    bool found = false;
    for (auto it = m_navTriangles.cbegin(); it != m_navTriangles.cend(); ++it) {
        const QVector<QPointF>& points = it.value();
        for (int k = 0; k + 2 < points.size(); k += 3) {
            const QPointF& p0 = points.at(k);
            const QPointF& p1 = points.at(k + 1);
            const QPointF& p2 = points.at(k + 2);
            float m = 0.0f;
            if (!gestCross(a1, a2, p0, p1, m) && !gestCross(a1, a2, p1, p2, m) && !gestCross(a1, a2, p0, p2, m))
                continue;
            // Locations come in ascending id order and the comparison is strict, so the lower id
            // wins at equal distance; one the user may not enter is passed over.
            if (m < best && enterable(scene->project(), it.key())) {
                best = m;
                chosen = it.key();
                found = true;
            }
        }
    }
    if (!found)
        return false;
    enterLocation(chosen);
    // Ends the press, so one drag enters at most one location however far the finger goes on.
    m_pressPoint.reset();
    return true;
}

void DadodInputArea::mousePressEvent(QMouseEvent* event)
{
    // An exact match: a press made while another button is also down is ignored.
    if (event->buttons() == Qt::LeftButton)
        press(rounded(event->localPos()));
}

void DadodInputArea::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::LeftButton)
        move(rounded(event->localPos()));
}

void DadodInputArea::mouseReleaseEvent(QMouseEvent*)
{
    release();
}

void DadodInputArea::touchEvent(QTouchEvent* event)
{
    // Taken whole, also while ignored: a refused touch would come back as a synthesised mouse
    // press and be handled twice.
    event->accept();
    switch (event->type()) {
    // Handled in every state, as this is what brings a finished gesture back from 3 to 0.
    case QEvent::TouchEnd:
        tend(event);
        return;
    case QEvent::TouchBegin:
        if (m_touchState != 3)
            tbegin(event);
        return;
    case QEvent::TouchUpdate:
        if (m_touchState != 3)
            tupdate(event);
        return;
    default:
        return;
    }
}

void DadodInputArea::tbegin(QTouchEvent* event)
{
    const auto& points = event->touchPoints();
    if (points.isEmpty())
        return;
    m_touchState = 0;
    // Remembered so that tupdate() notices when another finger has taken the first place in the
    // list.
    m_trackedPoint = points.first().id();
    press(rounded(points.first().pos()));
}

void DadodInputArea::endGesture()
{
    // State 3 makes touchEvent() drop further updates until the touch ends, so leftover fingers
    // cannot start a new drag.
    m_touchState = 3;
    if (!m_pressPoint)
        return;
    killTimers();
    releaseSelectedCtrl();
    // The press clock may have taken the swipe away for the held control; a press closed here
    // never reaches the release that gives it back.
    useNavGesture(true);
    m_pressPoint.reset();
}

void DadodInputArea::tupdate(QTouchEvent* event)
{
    const auto& points = event->touchPoints();
    const int n = points.size();
    if (n > 2) {
        endGesture();
        return;
    }
    if (n == 0)
        return;
    switch (m_touchState) {
    case 0:
        if (n == 2) {
            // The second finger rules out a tap and a hold; the same event is then measured at
            // once, as the fingers may already be far enough apart or together.
            killTimers();
            m_touchState = 2;
            processTouch(event);
        } else {
            move(rounded(points.first().pos()));
        }
        return;
    case 1:
        // The finger that was dragging is gone, so the drag ends as a normal release, and the
        // remaining finger is ignored.
        if (points.first().id() != m_trackedPoint) {
            release();
            endGesture();
        } else {
            move(rounded(points.first().pos()));
        }
        return;
    case 2:
        // Drops what the first finger had picked. The test matters: with no selection, released()
        // would reset the camera on each update.
        if (m_selection.control || m_selection.location >= 0)
            released();
        if (n == 2)
            processTouch(event);
        else
            endGesture();
        return;
    default:
        return;
    }
}

// State 3 needs no action here, since endGesture() has already closed the press.
void DadodInputArea::tend(QTouchEvent*)
{
    if (m_touchState == 0 || m_touchState == 1)
        release();
    else if (m_touchState == 2)
        // Both fingers lifted at once before the gesture was decided: a control held before the
        // second finger came would stay pressed.
        endGesture();
    m_touchState = 0;
}

void DadodInputArea::processTouch(QTouchEvent* event)
{
    const auto& points = event->touchPoints();
    if (points.size() < 2)
        return;
    const QPointF s0 = points.at(0).startPos(), s1 = points.at(1).startPos();
    const QPointF c0 = points.at(0).pos(), c1 = points.at(1).pos();
    // Distances are sums of the horizontal and vertical parts, not straight lines: (100, 100) and
    // (300, 200) are 300 apart. Both compare with where the fingers first touched, so slow
    // movement adds up.
    const float d0 = float(std::abs(s0.x() - s1.x()) + std::abs(s0.y() - s1.y()));
    const float d1 = float(std::abs(c0.x() - c1.x()) + std::abs(c0.y() - c1.y()));
    if (d0 * kPinch > d1) {
        if (RootUIControl* root = getRootUI())
            root->navigationBack();
        endGesture();
        return;
    }
    if (d1 * kPinch > d0) {
        // Picks anew at the midpoint between the fingers, since the first finger's press may have
        // lain elsewhere; a control found there is not triggered, only a location is entered.
        m_selection = FindSelected(rounded((c0 + c1) / 2.0));
        if (m_selection.location >= 0) {
            if (Dadod* scene = dadod())
                emit scene->playTouch();
            enterLocation(m_selection.location);
        }
        m_pressPoint.reset();
        endGesture();
    }
}

} // namespace Vesk::Orvel::Engine
