#include "ui/scene/camera/DadodAnimator.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "ui/scene/controls/SceneOwner.h"
#include "ui/shell/root/RootUIControl.h"

namespace Vesk::Orvel::Engine {

using Logic::Entities::Arrangement;
using Logic::Entities::ILocation;

DadodAnimator::DadodAnimator(QObject* parent)
    : QAbstractAnimation(parent)
{
    connect(this, &QAbstractAnimation::finished, this, &DadodAnimator::end);
    connect(this, &QAbstractAnimation::stateChanged, this, &DadodAnimator::runningChanged);
    if (System::CoreOptions* options = GetCoreOptions())
        connect(options, &System::CoreOptions::dadodAnimatedChanged, this, &DadodAnimator::calcDuration);
    calcDuration();
}

SceneOwner* DadodAnimator::scene() const
{
    return SceneOwner::of(parent());
}

void DadodAnimator::setCurveType(const QEasingCurve::Type& type)
{
    if (type == m_curveType)
        return;
    m_curveType = type;
    emit curveTypeChanged();
}

void DadodAnimator::disableAnimation(bool disabled)
{
    m_disabled = disabled;
    calcDuration();
}

void DadodAnimator::calcDuration()
{
    const System::CoreOptions* options = GetCoreOptions();
    const bool animated = !options || options->dadodAnimated();
    m_duration = animated && !m_disabled ? kDurationMs : 1;
}

void DadodAnimator::begin()
{
    if (SceneOwner* dadod = scene())
        dadod->setCtrlsOpacity(0.0f);
}

void DadodAnimator::end()
{
    SceneOwner* dadod = scene();
    if (dadod) {
        dadod->setCtrlsOpacity(1.0f);
        if (m_targetLocation)
            dadod->setCurrentLocation(m_targetLocation->id());
        dadod->calcLVis();
        if (m_arrangementStep)
            dadod->arrangementReached();
    }
    m_startLocation.clear();
    m_targetLocation.clear();
    m_arrangementStep = false;
    emit stopped();
}

bool DadodAnimator::currentView(Arrangement& out) const
{
    const RootUIControl* root = getRootUI();
    return root && root->currentArrangement(out);
}

void DadodAnimator::nextArrangement()
{
    SceneOwner* dadod = scene();
    Arrangement target;
    if (!dadod || !currentView(target))
        return;
    m_start = dadod->arrangement();
    m_target = target;
    m_arrangementStep = true;
    begin();
    run();
}

void DadodAnimator::resetArrangement(bool animated)
{
    Arrangement view;
    if (currentView(view))
        setArrangement(view, animated);
}

void DadodAnimator::setArrangement(Arrangement arr, bool animated)
{
    SceneOwner* dadod = scene();
    if (!dadod || !(arr.aspect != dadod->arrangement().aspect))
        return;
    if (!animated) {
        dadod->animatorSetArrangement(arr);
        return;
    }
    m_start = dadod->arrangement();
    m_target = std::move(arr);
    m_arrangementStep = false;
    begin();
    run();
}

void DadodAnimator::changeLocation(uint locId)
{
    SceneOwner* dadod = scene();
    Logic::Entities::Project* project = dadod ? dadod->project() : nullptr;
    if (!project)
        return;
    ILocation* target = project->location(int(locId));
    // An id the project does not know leads nowhere.
    if (!target)
        return;
    m_startLocation = project->location(dadod->curLocId());
    m_targetLocation = target;
    // A location without views keeps the camera where it is.
    const std::vector<Arrangement> views = target->arrangements();
    m_target = views.empty() ? dadod->arrangement() : views.front();
    m_start = m_startLocation ? dadod->arrangement() : m_target;
    m_arrangementStep = false;
    begin();
    run();
}

void DadodAnimator::run()
{
    // A move already under way goes on with its timing and the new ends.
    if (state() != Running)
        start();
}

void DadodAnimator::updateCurrentTime(int currentTime)
{
    SceneOwner* dadod = scene();
    if (!dadod)
        return;
    const float t = m_duration > 0 ? float(currentTime) / float(m_duration) : 1.0f;
    const float p = float(QEasingCurve(m_curveType).valueForProgress(qreal(t)));
    // Each step places only what the two ends list, never what the scene holds besides: a move to
    // the first location starts at its target, so when it takes over from a move still under way
    // (an office entered while the project's models were being built), the models the first move
    // had shown would otherwise stay, at full opacity, over the office the camera arrives at.
    Arrangement result;
    result.widgets = m_target.widgets;
    for (auto it = m_start.models.cbegin(); it != m_start.models.cend(); ++it) {
        // A model the target does not list ends at the origin, invisible.
        const Logic::Entities::ModelInfo target = m_target.models.value(it.key());
        Logic::Entities::ModelInfo& step = result.models[it.key()];
        ::lerp(step.position, it->position, target.position, p);
        step.visibility = it->visibility + (target.visibility - it->visibility) * p;
    }
    // A model only the target lists fades in where the target puts it: without an entry of its
    // own it would stay hidden after the move, and the building would vanish on the way home.
    for (auto it = m_target.models.cbegin(); it != m_target.models.cend(); ++it) {
        if (m_start.models.contains(it.key()))
            continue;
        Logic::Entities::ModelInfo& step = result.models[it.key()];
        step.position = it->position;
        step.visibility = it->visibility * p;
    }
    result.aspect = Logic::Entities::lerp(m_start.aspect, m_target.aspect, p);
    dadod->animatorSetArrangement(result);
}

} // namespace Vesk::Orvel::Engine
