/*
 * Draws a project's models as one Qt Quick item and keeps the view, location and colours that the
 * drawing needs. Setters and animator steps change the state, raise dirty flags and call
 * repaint(); updatePolish() then lets changed controls repaint, and updatePaintNode() copies the
 * result into the node's frame while the GUI thread waits. The render pass afterwards works from
 * that copy. Snapshots are matched to models by index, so sync() brings the model list up to date
 * before it copies colours, places and contents.
 */
#include "ui/scene/Dadod.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QThread>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/project/Project.h"
#include "ui/scene/controls/ValueChange.h"
#include "ui/scene/camera/DadodAnimator.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/layers/DuvovodazControl.h"
#include "ui/scene/layers/ShadingAnimator.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/scene/render/SGDadodFrame2D.h"
#include "ui/scene/render/SGDadodNode.h"
#include "ui/scene/render/SGModel.h"
#include "ui/scene/surfaces/SceneLog.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/engine/FirstFrame.h"
#include "ui/shell/engine/OrvelWindow.h"
#include "ui/shell/grid/EngineGeometry.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace Vesk::Orvel::Engine {

using Logic::Entities::Arrangement;

namespace {

// The tangent of half the 45 degree vertical field of view.
constexpr float kHalfFovTan = 0.41421357f;

// The scene graph hands over from the GUI thread's polish to the render thread's paint-node
// update under Qt's own locks, which the thread sanitizer cannot see; in such a build it is told,
// so that what it reports between the two threads is what the hand-over does not order (drawing
// after the GUI thread went on), not the hand-over itself. Nothing in any other build.
[[maybe_unused]] char handOver = 0;

// Closes the GUI thread's half of the hand-over. The sanitizer pairs it with takenOver() by the
// address alone, so both must name the same variable.
void handedOver()
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(&handOver);
#endif
}

// Has to run before updatePaintNode() reads scene state, so that those reads count as ordered
// after the polish.
void takenOver()
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(&handOver);
#endif
}

} // namespace

// The animators and the private part exist before the body runs, because updateSkin() at its end
// already walks the models and can request a repaint through d.
Dadod::Dadod(QQuickItem* parent)
    : QQuickItem(parent)
    , m_animator(new DadodAnimator(this))
    , m_shadingAnimator(new ShadingAnimator(this))
    , d(new DadodPrivate(this))
{
    connect(m_animator, &QAbstractAnimation::stateChanged, this, &Dadod::animatedChanged);
    if (System::CoreOptions* options = GetCoreOptions()) {
        using System::CoreOptions;
        connect(options, &CoreOptions::interfaceV5Changed, this, &Dadod::repaintAll);
        connect(options, &CoreOptions::laEweryWhereChanged, this, &Dadod::repaintAll);
        connect(options, &CoreOptions::devModeChanged, this, &Dadod::repaintAll);
        connect(options, &CoreOptions::useAntialiasingChanged, this, &Dadod::repaintAll);
        connect(options, &CoreOptions::antialiasingSamplesChanged, this, &Dadod::repaintAll);
    }
    // The developer grid is rebuilt from the screen grid handed over at a drawn synchronisation;
    // a recalculated grid (a new uiHeight) must reach one, also where nothing else moves.
    if (OrvelUI* cells = ui) {
        connect(cells, &OrvelUI::changed, this, [this] {
            if (const System::CoreOptions* options = GetCoreOptions(); options && options->devMode())
                repaint();
        });
    }
    // A host without skins (a test engine) has no such signal, and the scene keeps the skin it
    // found.
    if (QObject* host = GetEngine(); host && host->metaObject()->indexOfSignal("skinChanged()") >= 0)
        connect(host, SIGNAL(skinChanged()), this, SLOT(updateSkin()));
    connect(this, &Dadod::modelsChanged, this, &Dadod::modelsReplaced);
    if (Logic::ZirConfigurator* configurator = Logic::ZirConfigurator::m_current) {
        // The login state is read when the signal arrives, not when the connection is made.
        connect(configurator, &Logic::ZirConfigurator::engineriesStateChanged, this, [this, configurator](int state) {
            const bool logged = configurator->logged();
            forEachControl([logged, state](DadodControl* control) { control->setSetWorkState(logged, state); });
        });
    }
    setFlag(ItemHasContents);
    updateSkin();
}

Dadod::~Dadod()
{
    // The animators must neither step nor announce anything into a scene that is going.
    m_animator->disconnect();
    m_animator->stop();
    m_shadingAnimator->stop();
    // Goes after both animators have stopped, since animatorSetArrangement() reaches the models
    // and the arrangement through d.
    delete d;
    d = nullptr;
}

void Dadod::componentComplete()
{
    QQuickItem::componentComplete();
    if (RootUIControl* root = getRootUI()) {
        connect(root, &RootUIControl::currentLocIdChanged, this, &Dadod::changeCurrentLocation, Qt::UniqueConnection);
        connect(root, &RootUIControl::currentArrChanged, this, &Dadod::changeArrangement, Qt::UniqueConnection);
    }
    // The parent chain and window() may lead to the same window; the unique connection keeps
    // saveArrangement() from running twice for one signal.
    for (QObject* up = parent(); up; up = up->parent()) {
        if (auto* window = qobject_cast<OrvelWindow*>(up))
            connect(window, &OrvelWindow::saveArrangement, this, &Dadod::saveArrangement, Qt::UniqueConnection);
    }
    // An item placed by QML has its window, not the window's objects, above it.
    if (auto* window = qobject_cast<OrvelWindow*>(this->window()))
        connect(window, &OrvelWindow::saveArrangement, this, &Dadod::saveArrangement, Qt::UniqueConnection);
}

void Dadod::modelsReplaced()
{
    changeCurrentLocation();
    setWireframe(false);
    // Rebuilt snapshots need their navigation colours filled in again, so the two flags are raised
    // together.
    modelsDirty = true;
    navDirty = true;
    repaint();
}

void Dadod::setCtrlsOpacity(float value)
{
    if (!valueDiffers(value, d->ctrlsOpacity))
        return;
    d->ctrlsOpacity = value;
    emit ctrlsOpacityChanged();
    repaint();
}

// In b, x and z are the left and right edges in pixels; y and w are vertical margins, of which the
// larger counts at both ends. Equal bounds are not skipped, because the result also depends on the
// item's size at the call.
void Dadod::setInnerBounds(const QVector4D& b)
{
    d->innerBounds = b;
    emit innerBoundsChanged();
    // An item not laid out yet has no size; a unit one keeps the matrices finite until it has.
    const float W = std::max(float(width()), 1.0f);
    const float H = std::max(float(height()), 1.0f);
    const float m = std::max(b.w(), b.y());
    // The smaller scale wins, so the picture fits both ways. For an item of 1000 by 800 and bounds
    // (100, 50, 900, 40), m is 50, the height allows 700 / 800 = 0.875, the width 800 / 1000 =
    // 0.8, and s is 0.8.
    const float s = std::min((H - 2.0f * m) / H, (b.z() - b.x()) / W);
    QMatrix4x4 projection;
    projection.scale(s, s, 1.0f);
    projection.translate(b.x() / W, 0.0f, 0.0f);
    projection.perspective(45.0f, W / H, 10.0f, 90000.0f);
    m_projMatrix = projection;
    // In the same example the rectangle starts at x = 100 and y = (800 - 640) / 2 = 80 and
    // measures 800 by 640.
    d->virtualView = QRectF(qreal(b.x()), qreal((H - H * s) / 2.0f), qreal(W * s), qreal(H * s));
    emit viewPortChanged();
    emit arrChanged();
    repaint();
}

void Dadod::setVigettingColor(const QColor& colour)
{
    if (colour == m_vigettingColor)
        return;
    m_vigettingColor = colour;
    emit vigettingColorChanged();
    // Each step of the main window's colour animation must reach a drawn frame; an update
    // without a repaint request draws nothing.
    repaint();
}

void Dadod::resetVigettingColor()
{
    // Without a skin the present colour stays.
    if (const Logic::Skin* skin = skinSettings())
        setVigettingColor(skin->application().vignette);
}

void Dadod::setBackgroundColor(const QColor& colour)
{
    if (colour == m_backgroundColor)
        return;
    m_backgroundColor = colour;
    emit backgroundColorChanged();
    // The frame clears with the skin's background of its own; the colour is handed over all
    // the same.
    update();
}

void Dadod::resetBackgroundColor()
{
    if (const Logic::Skin* skin = skinSettings())
        setBackgroundColor(skin->application().background);
}

bool Dadod::animated() const
{
    return m_animator->running();
}

void Dadod::setUseNavigation(bool on)
{
    if (on == m_useNavigation)
        return;
    m_useNavigation = on;
    emit useNavigationChanged();
}

void Dadod::setVigettingRange(const QVector3D& range)
{
    if (!valueDiffers(range, m_vigettingRange))
        return;
    m_vigettingRange = range;
    emit vigettingRangeChanged();
    repaint();
}

void Dadod::setProject(Logic::Entities::Project* project)
{
    if (project == d->project)
        return;
    QElapsedTimer elapsed;
    elapsed.start();
    // Cleared before the switch, so that the first visible frame of the new project is announced
    // again.
    d->buildingTold = false;
    d->setProject(project);
    emit projectChanged();
    qCDebug(lcScene).nospace() << (project ? "dadod load time " : "dadod unload time ") << elapsed.elapsed();
}

void Dadod::setHighlightControls(const QSet<qint32>& ids)
{
    if (ids == m_highlightControls)
        return;
    m_shadingAnimator->run(!ids.isEmpty(), std::set<int>(ids.cbegin(), ids.cend()));
    // Set before the signal, so that a slot reading the property sees the new ids.
    m_highlightControls = ids;
    emit highlightControlsChanged();
}

// Only asks the animator to go to the root's location; setCurrentLocation() makes the switch
// itself.
void Dadod::changeCurrentLocation()
{
    if (const RootUIControl* root = getRootUI())
        m_animator->changeLocation(uint(root->currentLocId()));
}

void Dadod::setCurrentLocation(int locId)
{
    // The old location goes before the new one is attached, and the labels are tested before
    // curLocChanged, so its listeners find both up to date.
    d->detachLoc();
    d->attachLoc(locId);
    calcLVis();
    emit curLocChanged();
    // The current location decides which navigation surfaces are opaque, so their colours have to
    // be copied again.
    navDirty = true;
    repaint();
}

void Dadod::changeArrangement()
{
    // A change that comes during a move is not kept for later.
    if (m_animator->running())
        return;
    m_animator->nextArrangement();
}

// Returns true only when a move back to the root's arrangement was started; during a running move
// it does nothing.
bool Dadod::resetArrangement()
{
    if (m_animator->running())
        return false;
    const RootUIControl* root = getRootUI();
    Arrangement view;
    // Only the aspect is compared: if just the models' places differ from the root's arrangement,
    // nothing moves and the result is false.
    if (!root || !root->currentArrangement(view) || !(view.aspect != d->arrangement.aspect))
        return false;
    m_animator->setArrangement(view, true);
    return true;
}

void Dadod::animatorSetArrangement(const Arrangement& arrangement)
{
    d->arrangement = arrangement;
    m_viewMatrix.setToIdentity();
    m_viewMatrix.lookAt(arrangement.aspect.eye, arrangement.aspect.center, QVector3D(0.0f, 0.0f, 1.0f));
    for (const auto& model : d->models) {
        const auto entry = arrangement.models.constFind(model->id());
        if (entry != arrangement.models.cend()) {
            model->setPosition(entry->position);
            model->setOpacity(entry->visibility);
        } else {
            // A model the arrangement does not list is hidden, not removed. At opacity 0,
            // updatePolish() and the check that keeps the scene drawing pass it over.
            model->setPosition(QVector3D());
            model->setOpacity(0.0f);
        }
    }
    // This flag is what makes sync() copy the places and opacities into the snapshots.
    positionsDirty = true;
    emit arrChanged();
    repaint();
}

// The request flag lets the next updatePaintNode() draw. Polish runs before the paint-node update,
// so changed controls have repainted by the time their contents are copied.
void Dadod::repaint()
{
    d->repaintRequested = true;
    // A polish asked for during the polish makes the window polish again at once, without end
    // while a control keeps itself changed (a pulsing graph).
    if (!d->polishing)
        polish();
    update();
}

void Dadod::repaintAll()
{
    forEachControl([](DadodControl* control) { control->setChanged(); });
}

void Dadod::forEachControl(const std::function<void(DadodControl*)>& call) const
{
    for (const auto& model : d->models) {
        for (DadodControl* control : model->controls())
            call(control);
    }
}

// On false, state and opacity keep what the caller put there. The sign is tested before the cast,
// as -1 would become the largest size_t.
bool Dadod::layerLook(int type, float& state, float& opacity) const
{
    if (type < 0 || size_t(type) >= d->duvovodazControls.size() || !d->duvovodazControls[size_t(type)])
        return false;
    const DuvovodazControl& layer = *d->duvovodazControls[size_t(type)];
    state = layer.state();
    opacity = layer.opacity();
    return true;
}

// The connection ends by itself when the receiver or the scene is destroyed.
QMetaObject::Connection Dadod::onHighlightChanged(QObject* receiver, std::function<void()> call)
{
    return connect(this, &Dadod::highlightControlsChanged, receiver, std::move(call));
}

// Null for an item that is not the scene itself; its parents are not searched.
SceneOwner* SceneOwner::of(const QObject* item)
{
    return qobject_cast<Dadod*>(const_cast<QObject*>(item));
}

// Defined beside the scene item, which the control's header only names.
Dadod* DadodControl::dadod() const
{
    // The scene is expected as the parent's parent; a control without a parent, or with something
    // else in that place, gets null.
    const QObject* owner = parent();
    return owner ? qobject_cast<Dadod*>(owner->parent()) : nullptr;
}

// Returns item pixels, y growing downwards, with the depth in z. A missing project, control or
// label gives (0, 0, 0).
QVector3D Dadod::labelToScreen(int nModel, int nLabel) const
{
    if (!d->project)
        return QVector3D();
    const DadodModel* model = d->model(nModel);
    const DadodControl* control = model ? model->control(unsigned(nLabel)) : nullptr;
    if (!control || !control->label().present)
        return QVector3D();
    QMatrix4x4 place;
    place.translate(model->position());
    // Read from the right: the label goes from model space to the scene, to the eye and to clip
    // space. Dividing by w below brings what is in view into the range -1 to 1.
    const QVector4D p = m_projMatrix * m_viewMatrix * place * QVector4D(control->label().position, 1.0f);
    const QVector3D n = p.toVector3D() / p.w();
    const float W = float(width());
    const float H = float(height());
    // In an item of 800 by 600, n = (0.5, 0.5) becomes x = 800 * 1.5 * 0.5 = 600 and y = 600 - 600
    // * 1.5 * 0.5 = 150.
    return QVector3D(W * (n.x() + 1.0f) * 0.5f, H - H * (n.y() + 1.0f) * 0.5f, n.z());
}

void Dadod::setWireframe(bool on)
{
    m_wireframe = on;
    repaint();
}

// The colour setters return early when the skin brings the same colours, so the navigation
// surfaces and controls are marked separately.
void Dadod::updateSkin()
{
    resetVigettingColor();
    resetBackgroundColor();
    navDirty = true;
    repaintAll();
}

// Moves the camera to frame one surface of a control, keeping the direction in which the present
// eye sees it.
void Dadod::boundToControl(int mdlId, int ctrlId, char sig)
{
    const DadodModel* model = d->model(mdlId);
    const DadodControl* control = model ? model->control(unsigned(ctrlId)) : nullptr;
    const DadodSurface* surface = control ? control->surface(sig) : nullptr;
    // Without a surface of that signature, or one without vertices, there is nothing to frame.
    if (!surface || surface->vertices.isEmpty())
        return;
    QVector3D sum;
    for (const Vertex& v : surface->vertices)
        sum += v.position.toVector3D();
    // The mean of the vertices, not the middle of their box, so a densely meshed side pulls it
    // closer. The radius below is measured from this point and still takes in each vertex.
    const QVector3D c = sum / float(surface->vertices.size());
    float r = 0.0f;
    for (const Vertex& v : surface->vertices)
        r = std::max(r, (v.position.toVector3D() - c).length());
    // At this distance a radius r around the target just reaches the top and bottom of the view: r
    // = 4.142 gives about 10.
    const float distance = r / kHalfFovTan;
    // Starting from a copy keeps the models' places and opacities; only the eye and the centre
    // change.
    Arrangement framed = d->arrangement;
    // The vertices are in model space, so the model's place is added before the target is compared
    // with the eye.
    const QVector3D target = c + model->position();
    const QVector3D dir = (target - framed.aspect.eye).normalized();
    framed.aspect.eye = target - dir * distance;
    framed.aspect.center = target;
    m_animator->setArrangement(framed, true);
}

// Decides which labels can be seen from the arrangement's eye. Only the label's own model can hide
// it; the geometry of other models is not tested.
void Dadod::calcLVis()
{
    for (const auto& model : d->models) {
        const auto entry = d->arrangement.models.constFind(model->id());
        for (DadodControl* control : model->controls()) {
            if (!control->label().present)
                continue;
            // A model the view does not place shows none of its labels.
            if (entry == d->arrangement.models.cend()) {
                control->setLabelVisible(false);
                continue;
            }
            // The eye is brought into model space, where the label and the tree are: an eye at
            // (10, 0, 5) and a model at (4, 0, 0) give the origin (6, 0, 5).
            const QVector3D origin = d->arrangement.aspect.eye - entry->position;
            const SelectionRay ray(origin, control->label().position);
            control->setLabelVisible(!model->bvh().intersect(ray));
        }
    }
    emit lvisChanged();
}

void Dadod::saveArrangement()
{
    const Logic::Entities::Aspect& aspect = d->arrangement.aspect;
    // Eye first, then centre, for example 1/2.5/3/0/0/0. For these markers arg() formats in the C
    // locale, so the decimal sign stays a dot.
    const QString text = QStringLiteral("%1/%2/%3/%4/%5/%6")
                             .arg(double(aspect.eye.x()))
                             .arg(double(aspect.eye.y()))
                             .arg(double(aspect.eye.z()))
                             .arg(double(aspect.center.x()))
                             .arg(double(aspect.center.y()))
                             .arg(double(aspect.center.z()));
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    if (RootUIControl* root = getRootUI())
        emit root->showMessage(QStringLiteral("Аспект скопирован"), Qt::white);
}

// If several models hold the id, the first in model order wins; the overload with a model id tells
// them apart.
DadodControl* Dadod::findControl(int devId) const
{
    for (const auto& model : d->models) {
        if (DadodControl* control = model->control(unsigned(devId)))
            return control;
    }
    return nullptr;
}

DadodControl* Dadod::findControl(int mdlId, int devId) const
{
    const DadodModel* model = d->model(mdlId);
    return model ? model->control(unsigned(devId)) : nullptr;
}

void Dadod::updatePolish()
{
    d->polishing = true;
    // The guard runs on each way out. Left set, the flag would stop repaint() from asking for
    // another polish.
    const auto done = qScopeGuard([this] {
        d->polishing = false;
        handedOver();
    });
    for (const auto& model : d->models) {
        if (!(model->opacity() > 0.0f))
            continue;
        for (DadodControl* control : model->controls()) {
            // A control passed over here, or with its hidden model, is not cleared, so a change
            // made meanwhile stays marked for a later polish.
            if (!control->presented() || !control->wantsRepaint())
                continue;
            control->repaintStep();
            control->clearChanged();
        }
    }
}

QSGNode* Dadod::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    takenOver();
    // Without GL functions the old node goes back untouched and the flags stay up, so the work is
    // left to a later call.
    if (!useCurrentContextFunctions())
        return old;
    auto* node = static_cast<SGDadodNode*>(old);
    if (!node) {
        d->fpsTimer.restart();
        m_frameRate.frames = 0;
        GLint most = 0;
        // Needs a current context, which is why the sample limit is reported to the session from
        // here.
        es3->glGetIntegerv(GL_MAX_SAMPLES, &most);
        if (System::SessionSettings* session = GetSessionSettings())
            session->setAntialiasingMaxSamples(int(most));
        node = new SGDadodNode(d->nodeSlot);
        // A new node holds no snapshots: the models, their places and the navigation colours
        // must be copied in before anything indexes them.
        modelsDirty = true;
        positionsDirty = true;
        navDirty = true;
    }

    // One flag is enough. With none up, nothing is copied and no draw is scheduled.
    if (d->repaintRequested || modelsDirty || positionsDirty || navDirty) {
        sync(node);
        // Drawn at the blink time the controls' repaints saw, so that a wave and a repaint at
        // the same time agree.
        node->frame()->blinkTime = blinkTimer;
        blinkTimer = d->blinkClock.elapsed();
        node->setRect(boundingRect());
        SGDadodFrame2D* frame = node->frame();
        if (d->project) {
            frame->setWireframe(m_wireframe);
            frame->vigettingColor = m_vigettingColor;
            frame->vigettingRange = m_vigettingRange;
            frame->backgroundColor = m_backgroundColor;
            frame->ctrlsOpacity = d->ctrlsOpacity;
            frame->arrangement = d->arrangement;
            frame->view = m_viewMatrix;
            frame->proj = m_projMatrix;
            frame->virtualView = d->virtualView;
            // Without options or a screen grid, the fields concerned keep their defaults.
            DevGridInput grid;
            if (const System::CoreOptions* options = GetCoreOptions())
                grid.devMode = options->devMode();
            if (const OrvelUI* cells = ui) {
                grid.c = cells->c();
                grid.i = cells->i();
                grid.xStart = cells->xStart();
                grid.yStart = cells->yStart();
                grid.xCells = cells->xCells();
                grid.yCells = cells->yCells();
                grid.dpr = float(cells->dpr());
            }
            frame->syncGrid(grid);
            if (const System::CoreOptions* options = GetCoreOptions())
                frame->interfaceV5 = options->interfaceV5();
            frame->updateSkin();
            // Drawn in the render pass that follows, after the GUI thread goes on: it reads
            // only what was handed over here.
            node->scheduleDraw(window());
            node->markDirty(QSGNode::DirtyGeometry | QSGNode::DirtyMaterial);
            if (!d->buildingTold)
                tellBuildingShown(*frame);
        } else {
            node->scheduleClear(window());
        }

        // The first control that keeps the scene drawing settles it: the GUI thread waits here.
        const auto keepDrawing = [this] {
            // A control asks for more frames while it is animated, changed, clocked or not yet
            // valid, but only when presented in a visible model; hidden ones cost no frames.
            for (const auto& model : d->models) {
                if (!(model->opacity() > 0.0f))
                    continue;
                for (const DadodControl* control : model->controls()) {
                    if (control->presented()
                        && (control->animated() || control->changed() || control->clocked() || !control->valid()))
                        return true;
                }
            }
            return false;
        };
        // repaint() keeps the request up and asks for the next frame. Otherwise the request is
        // dropped and the scene rests until a flag is raised again.
        if (keepDrawing())
            repaint();
        else
            d->repaintRequested = false;
    }

    // Counted also when nothing was drawn. A negative result means no new rate is due, and the
    // timer restarts only when one is.
    const int fps = m_frameRate.update(d->fpsTimer.elapsed());
    if (fps >= 0) {
        d->fpsTimer.restart();
        publishFps(fps);
    }
    return node;
}

void Dadod::tellBuildingShown(const SGDadodFrame3D& frame)
{
    int drawn = 0;
    for (const auto& model : frame.models)
        drawn += model->opacity > 0.0f ? 1 : 0;
    // With no model visible the flag stays down, so the next drawn synchronisation tries again.
    if (drawn == 0)
        return;
    d->buildingTold = true;
    // The callback captures the count and the window but not the scene, so it does not rely on the
    // item still existing. The full name inside reaches the free function, which the member of the
    // same name hides.
    onNextFrameShown(window(), [drawn, shownIn = window()] {
        qCInfo(lcScene, "the building's first frame is on screen: %d models drawn", drawn);
        Vesk::Orvel::Engine::tellBuildingShown(shownIn);
    });
}

// The rate may be worked out on the render thread, while the property and its signal belong to the
// item's thread. From elsewhere both are queued there, and the call is dropped if the item is
// destroyed first.
void Dadod::publishFps(int fps)
{
    if (QThread::currentThread() == thread()) {
        m_fps = fps;
        emit fpsChanged();
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, fps] {
            m_fps = fps;
            emit fpsChanged();
        },
        Qt::QueuedConnection);
}

void Dadod::sync(SGDadodNode* node)
{
    SGDadodFrame2D* frame = node->frame();
    // Comes first, because the steps below pair snapshots with models by index.
    if (modelsDirty)
        d->syncModels(frame);
    if (navDirty)
        syncNavSurfaces(node);
    auto& snapshots = frame->snapshots();
    // The shorter list bounds the loops, so an index is valid in both.
    const size_t n = std::min(d->models.size(), snapshots.size());
    if (positionsDirty) {
        for (size_t k = 0; k < n; ++k) {
            snapshots[k]->position = d->models[k]->position();
            snapshots[k]->opacity = d->models[k]->opacity();
        }
        positionsDirty = false;
    }
    QElapsedTimer copy;
    copy.start();
    // Runs at each synchronisation, whatever the flags say; copyNs times this loop alone, without
    // the steps above.
    for (size_t k = 0; k < n; ++k)
        d->models[k]->sync(*snapshots[k]);
    frame->copyNs = copy.nsecsElapsed();
}

void Dadod::syncNavSurfaces(SGDadodNode* node)
{
    // The flag stays up without a project, so the colours are copied once there is one.
    if (!d->project)
        return;
    const Logic::Skin* skin = skinSettings();
    const QColor base = skin ? skin->navSurface() : QColor();
    auto& snapshots = node->frame()->snapshots();
    const size_t n = std::min(d->models.size(), snapshots.size());
    for (size_t k = 0; k < n; ++k) {
        const QVector<NavigationSurface>& surfaces = std::as_const(*d->models[k]).navigations();
        std::vector<SG::Surface>& copies = snapshots[k]->navigations;
        const int count = std::min(surfaces.size(), int(copies.size()));
        bool holdsCurrent = false;
        for (int s = 0; s < count; ++s) {
            QColor colour = base;
            // Alpha alone sets the surfaces apart: the current location's is opaque if flat, the
            // others are transparent. With locations 5, 6 and 7 and 6 current, only 6 can show.
            if (surfaces[s].locId() == d->curLocId) {
                colour.setAlphaF(surfaces[s].flat() ? 1.0 : 0.0);
                holdsCurrent = true;
            } else {
                colour.setAlphaF(0.0);
            }
            copies[size_t(s)].fillColor = colour;
        }
        if (holdsCurrent)
            continue;
        // A model that does not hold the current location shows its flat surfaces not marked as
        // neightbour instead. With location 9 current, the surfaces 5, 6 and 7 above are decided
        // here.
        for (int s = 0; s < count; ++s)
            copies[size_t(s)].fillColor.setAlphaF(!surfaces[s].neightbour() && surfaces[s].flat() ? 1.0 : 0.0);
    }
    navDirty = false;
}

} // namespace Vesk::Orvel::Engine
