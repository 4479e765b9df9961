/*
 * Turns mouse events into new arrangements, which go to the scene's animator without animation. A
 * press stores the picked point as a fraction along the near-far segment and as a world position;
 * later moves work from those two values, so a drag depends on the press before it. m_cameraDrag,
 * set by the first camera move, decides at release whether the base class sees a click or the held
 * control is just let go. Picking can yield a non-finite fraction, so each path that moves the
 * camera checks for it first.
 */
#include "ui/scene/DadodInputAreaV2.h"

#include <QMatrix4x4>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>
#include <limits>

#include "app/settings/SessionSettings.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/camera/DadodAnimator.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"

namespace Vesk::Orvel::Engine {

using Logic::Entities::Arrangement;

namespace {

QMatrix4x4 cameraOf(const Dadod& scene, const Arrangement& arrangement)
{
    QMatrix4x4 view;
    // The view comes from the given arrangement with z as the up axis, so a segment can be
    // computed for a camera other than the one in scene->viewMatrix().
    view.lookAt(arrangement.aspect.eye, arrangement.aspect.center, QVector3D(0.0f, 0.0f, 1.0f));
    return scene.projMatrix() * view;
}

bool finite(const QVector3D& v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

} // namespace

DadodInputAreaV2::DadodInputAreaV2(QQuickItem* parent)
    : DadodInputArea(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton | Qt::MiddleButton);
}

bool DadodInputAreaV2::popupOpen() const
{
    return m_selection.control && m_selection.control->popup();
}

float DadodInputAreaV2::FindSelectedDist(const QPoint& point) const
{
    const Dadod* scene = dadod();
    if (!scene)
        return std::numeric_limits<float>::quiet_NaN();
    std::optional<float> best;
    const auto keep = [&best](const std::optional<float>& t) {
        if (t && (!best || *t < *best))
            best = t;
    };
    for (const auto& model : scene->models()) {
        // Written as a negated comparison so that a NaN opacity is skipped too.
        if (!(model->opacity() > 0.0f))
            continue;
        QMatrix4x4 place;
        place.translate(model->position());
        // The segment is taken in the model's own coordinates. As place is a pure translation, a
        // fraction along it equals the fraction along the world segment, so hits on different
        // models compare directly.
        const auto [near, far] = calcSelectionPiece(point, scene->projMatrix() * scene->viewMatrix() * place);
        for (const DadodSurface& surface : model->constructions())
            keep(SurfaceSelected(surface, near, far));
        for (const DadodControl* control : model->controls()) {
            if (!control->visible() || !(control->opacity() > 0.0f))
                continue;
            for (int index : control->clickSurfaceInds()) {
                // Click surfaces are listed by index, so a negative or too large index is passed
                // over before the surface is read.
                if (index >= 0 && size_t(index) < control->surfaces().size() && control->surfaces()[size_t(index)].enabled)
                    keep(SurfaceSelected(control->surfaces()[size_t(index)], near, far));
            }
        }
        if (!scene->useNavigation())
            continue;
        for (const NavigationSurface& surface : std::as_const(*model).navigations()) {
            if (surface.fillColor.alpha() > 0)
                keep(SurfaceSelected(surface, near, far));
        }
    }
    if (best)
        return *best;
    const auto [near, far] = calcSelectionPiece(point, scene->projMatrix() * scene->viewMatrix());
    // Parallel to the ground: no crossing, and the caller moves nothing.
    return -near.z() / (far.z() - near.z());
}

void DadodInputAreaV2::mousePressEvent(QMouseEvent* event)
{
    const Qt::MouseButtons buttons = event->buttons();
    if (!(buttons & (Qt::LeftButton | Qt::MiddleButton)))
        return;
    const QPoint p = rounded(event->localPos());
    m_last = p;
    m_pressPoint = p;
    beginSwipe();
    if (const Dadod* scene = dadod()) {
        const auto [near, far] = calcSelectionPiece(p, cameraOf(*scene, m_swipeStart));
        m_pickFraction = FindSelectedDist(p);
        // A non-finite fraction makes this point non-finite as well, which is what the checks in
        // mouseMoveEvent() look for.
        m_pickPoint = near + (far - near) * m_pickFraction;
    }
    DadodInputArea::mousePressEvent(event);
}

void DadodInputAreaV2::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = rounded(event->localPos());
    if (popupOpen()) {
        move(p);
        return;
    }
    Dadod* scene = dadod();
    if (!scene)
        return;
    const Qt::MouseButtons buttons = event->buttons();
    // The comparison is exact: with the left and middle buttons both held, neither camera branch
    // runs.
    if (buttons == Qt::MiddleButton) {
        // Set before the pick is checked, so a drag that can't move the camera still doesn't end
        // as a click.
        m_cameraDrag = true;
        killTimers();
        if (!finite(m_pickPoint))
            return;
        Arrangement turned = scene->arrangement();
        const float w = std::max(float(width()), 1.0f);
        // Both axes divide by the width, so equal pixel distances turn equally: 10 pixels on a
        // 1000 pixel wide area pass 5.
        turned.aspect.rotateAround(m_pickPoint, QVector3D(0.0f, 0.0f, 1.0f), float(p.x() - m_last.x()) / w * 500.0f);
        const QVector3D axis = QVector3D::crossProduct(turned.aspect.center - turned.aspect.eye, QVector3D(0.0f, 0.0f, 1.0f));
        turned.aspect.rotateAround(m_pickPoint, axis, float(p.y() - m_last.y()) / w * 500.0f);
        m_last = p;
        scene->animator()->setArrangement(turned, false);
        return;
    }
    if (buttons == Qt::LeftButton) {
        const System::SessionSettings* session = GetSessionSettings();
        if (!session || !session->spacePressed()) {
            move(p);
            return;
        }
        m_cameraDrag = true;
        killTimers();
        if (!std::isfinite(m_pickFraction) || !finite(m_pickPoint))
            return;
        Arrangement panned = scene->arrangement();
        const auto [near, far] = calcSelectionPiece(p, cameraOf(*scene, panned));
        const QVector3D held = near + (far - near) * m_pickFraction;
        // Shifting eye and center by d shifts the whole segment by d, which brings the held point
        // back onto the pick point: held x 2 and picked x 5 give a shift of 3.
        const QVector3D d = m_pickPoint - held;
        if (!finite(d))
            return;
        panned.aspect.eye += d;
        panned.aspect.center += d;
        scene->animator()->setArrangement(panned, false);
    }
}

void DadodInputAreaV2::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_cameraDrag) {
        DadodInputArea::mouseReleaseEvent(event);
    } else {
        // The camera moved instead: no click, no location, no return; a control held before
        // the drag still lets go, and the swipe its hold took away comes back.
        killTimers();
        releaseSelectedCtrl();
        useNavGesture(true);
    }
    m_cameraDrag = false;
}

void DadodInputAreaV2::wheelEvent(QWheelEvent* event)
{
    if (popupOpen())
        return;
    Dadod* scene = dadod();
    if (!scene)
        return;
    const QPoint p = rounded(event->position());
    Arrangement moved = scene->arrangement();
    const auto [near, far] = calcSelectionPiece(p, cameraOf(*scene, moved));
    const float t = FindSelectedDist(p);
    // One step covers a tenth of the way from the near end to the surface: t = 0.2 gives s = 0.02.
    // The fraction is measured again at each event, so steps shrink as the camera approaches.
    const float s = event->angleDelta().y() > 0 ? t / 10.0f : -t / 10.0f;
    const QVector3D step = (far - near) * s;
    if (!finite(step))
        return;
    moved.aspect.eye += step;
    moved.aspect.center += step;
    scene->animator()->setArrangement(moved, false);
}

} // namespace Vesk::Orvel::Engine
