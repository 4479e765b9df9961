/*
 * Keeps one label control per labelled scene control and places its balloon on the screen. The
 * list is rebuilt whenever the scene's models change, while changes of camera, visibility,
 * children or scale just run updatePositions() over the existing list. That method projects each
 * anchor through the scene's matrices into item pixels and sets position, stacking and visibility
 * together. The label controls are children of the area but are deleted explicitly through
 * m_controls.
 */
#include "ui/scene/DadodLabelsArea.h"

#include <QMatrix4x4>
#include <QVector4D>

#include <cmath>

#include "app/settings/CoreOptions.h"
#include "entities/core/shells/EngineryShell.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/labels/DadodLabelControl.h"
#include "ui/scene/labels/LabelMakers.h"
#include "ui/scene/labels/LabelsFactory.h"
#include "ui/scene/models/DadodModel.h"

namespace Vesk::Orvel::Engine {

DadodLabelsArea::DadodLabelsArea(QQuickItem* parent)
    : QQuickItem(parent)
{
    // A label item that joins the area later gets its scale and position through this signal,
    // without its maker having to ask.
    connect(this, &QQuickItem::childrenChanged, this, &DadodLabelsArea::updatePositions);
    if (System::CoreOptions* options = GetCoreOptions())
        connect(options, &System::CoreOptions::baloonScaleChanged, this, &DadodLabelsArea::updatePositions);
}

DadodLabelsArea::~DadodLabelsArea()
{
    // Label controls go while m_controls and the rest of the area are still intact, and before the
    // factory is released; left to the QObject destructor, they would outlive both.
    clearLabels();
    factory.release();
}

Dadod* DadodLabelsArea::dadod() const
{
    return qobject_cast<Dadod*>(parent());
}

// The label control's ways to the labels area and the scene item above it are defined beside
// them: its header only names them.
DadodLabelControl::DadodLabelControl(DadodLabelsArea* area, DadodControl* control,
                                     Zir::DuvovodazType::Enum duvovodaz, LabelType kind)
    : QObject(area)
    , m_control(control)
    , m_duvovodaz(duvovodaz)
    , m_kind(kind)
{
    connectState();
}

Dadod* DadodLabelControl::dadod() const
{
    const QObject* area = parent();
    return area ? qobject_cast<Dadod*>(area->parent()) : nullptr;
}

DadodLabelsArea* DadodLabelControl::labelsArea() const
{
    return qobject_cast<DadodLabelsArea*>(parent());
}

void DadodLabelsArea::componentComplete()
{
    QQuickItem::componentComplete();
    factory.init();
    // The connections wait for completion because QML sets the parent after the constructor has
    // run, so dadod() could still be null there.
    if (Dadod* scene = dadod()) {
        connect(scene, &Dadod::modelsChanged, this, &DadodLabelsArea::modelsChanged);
        connect(scene, &Dadod::arrChanged, this, &DadodLabelsArea::updatePositions);
        connect(scene, &Dadod::lvisChanged, this, &DadodLabelsArea::updatePositions);
        connect(scene, &Dadod::curLocChanged, this, &DadodLabelsArea::updatePresented);
    }
}

void DadodLabelsArea::clearLabels()
{
    // The member is emptied before the first delete, so a slot that runs during the deletes finds
    // an empty list instead of dangling pointers.
    const std::vector<DadodLabelControl*> gone = std::exchange(m_controls, {});
    for (DadodLabelControl* control : gone)
        delete control;
}

void DadodLabelsArea::modelsChanged()
{
    // The old label controls refer to controls of the previous model list, so they are dropped
    // even when no scene is found to build new ones from.
    clearLabels();
    const Dadod* scene = dadod();
    if (!scene)
        return;
    for (const auto& model : scene->models()) {
        if (!model)
            continue;
        for (DadodControl* control : model->controls()) {
            if (!control || !control->label().present || !control->entity())
                continue;
            // A null result means this entity type gets no label, and the control is left out of
            // the list.
            if (DadodLabelControl* made = createLabelControl(control->entity()->type(), this, control))
                m_controls.push_back(made);
        }
    }
}

void DadodLabelsArea::updatePresented()
{
    // A control's stateChanged() may run code of a family's label; the list is taken as it is.
    const std::vector<DadodLabelControl*> controls = m_controls;
    for (DadodLabelControl* control : controls) {
        // The flag is set first, so stateChanged() already runs with the new value.
        control->setPresented(control->dadodControl()->presented());
        control->stateChanged();
    }
}

void DadodLabelsArea::updatePositions()
{
    const System::CoreOptions* options = GetCoreOptions();
    // The setting is a percentage: 150 gives a factor of 1.5, and without options the labels keep
    // their natural size.
    const double scale = (options ? options->baloonScale() : 100) / 100.0;
    for (QQuickItem* child : childItems()) {
        if (auto* label = qobject_cast<DadodLabel*>(child))
            label->setScale(scale);
    }
    const Dadod* scene = qobject_cast<Dadod*>(parentItem());
    if (!scene)
        return;
    const QMatrix4x4 pv = scene->projMatrix() * scene->viewMatrix();
    const double w = width();
    const double h = height();
    for (DadodLabelControl* control : m_controls) {
        DadodLabel* label = control->label();
        if (!label)
            continue;
        const DadodControl* owner = control->dadodControl();
        const DadodModel* model = owner->model();
        // Fading models (0.99 while they go) hide their balloons.
        if (!model || model->opacity() != 1.0f) {
            label->setVisible(false);
            continue;
        }
        // Each anchor is given relative to its model, so every pass starts from a fresh copy of
        // the shared matrix and adds that model's translation.
        QMatrix4x4 m = pv;
        m.translate(model->position());
        const LabelAnchor& anchor = owner->label();
        QVector4D p = m * QVector4D(anchor.position, 1.0f);
        // Behind the eye the division mirrors the point onto the screen: such an anchor is
        // outside, whatever its coordinates say.
        const bool behind = !(p.w() > 0.0f);
        if (p.w() != 1.0f && !behind)
            p /= p.w();
        // Maps -1..1 to 0..w: p.x = 0.5 on a width of 800 gives 600.
        const float x = float(w * (double(p.x()) + 1.0) * 0.5);
        // The y axis is flipped because item coordinates grow downwards: p.y = 0.5 on a height of
        // 600 gives 600 - 450 = 150.
        const float y = float(h - h * (double(p.y()) + 1.0) * 0.5);
        // A NaN fails every comparison, so it is outside as well.
        const bool inside = !behind && x > 0.0f && y > 0.0f && double(x) < w && double(y) < h;
        label->setPosition(QPointF(x, y));
        // Depth grows away from the eye, so it is inverted for stacking: depth 0.2 gives z 0.8 and
        // lies above depth 0.9 with z 0.1.
        label->setZ(1.0 - double(p.z()));
        label->setVisible(inside && anchor.visible);
    }
}

} // namespace Vesk::Orvel::Engine
