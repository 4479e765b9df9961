/*
 * Drives a timed sweep of shading opacity over the scene's controls. run() stores the direction
 * and the highlighted ids, which each tick reads afresh.
 */
#include "ui/scene/layers/ShadingAnimator.h"

#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/controls/SceneOwner.h"

namespace Vesk::Orvel::Engine {

ShadingAnimator::ShadingAnimator(QObject* parent)
    : QAbstractAnimation(parent)
{
}

void ShadingAnimator::run(bool hide, const std::set<int>& ids)
{
    m_hide = hide;
    m_highlighted = ids;
    if (state() != Running)
        start();
}

void ShadingAnimator::updateCurrentTime(int currentTime)
{
    const SceneOwner* scene = SceneOwner::of(parent());
    if (!scene)
        return;
    // At 125 ms p is 0.25: hiding gives the other controls 0.75, showing gives them 0.25.
    const float p = float(currentTime) / float(kDurationMs);
    scene->forEachControl([this, p](DadodControl* control) {
        if (m_highlighted.count(control->devId()))
            control->setShadingOpacity(1.0f);
        else
            control->setShadingOpacity(m_hide ? 1.0f - p : p);
    });
}

} // namespace Vesk::Orvel::Engine
