/*
 * Carries a level from a popup slider to the regulator's channel. The press opens the popup, moves
 * pass it the finger's position, and the release reads the level back from it, so no level is kept
 * here between those calls. Separately, readState() judges the channel's level against the limits
 * copied at construction, and the repaint turns that verdict into the opacity of 'S'.
 */
#include "ui/controls/generic/RegulatorControl.h"

#include "app/channels/IStoredChannelProp.h"
#include "entities/generic/live/RegulatorObject.h"
#include "ui/controls/ControlsLog.h"

#include <QQuickItem>

#include <cmath>

namespace Vesk::Orvel::Engine::Controls {

RegulatorControl::RegulatorControl(Logic::Entities::RegulatorObject* entity)
    : BaseGenericsControlTemplate(entity)
    , m_params(entity ? entity->params() : Logic::Entities::RegulatorParams())
{
}

RegulatorControl::~RegulatorControl() = default;

IStoredChannelProp* RegulatorControl::stateChannel() const
{
    return object() ? object()->level() : nullptr;
}

void RegulatorControl::OnClick(int)
{
    qCDebug(lcControls, "Generic/RegulatorControl is clicked");
}

void RegulatorControl::OnPressed(int, const QPoint& point)
{
    if (!object())
        return;
    showPopup(kSlider, {{QStringLiteral("regulator"), QVariant::fromValue(object())}}, point);
}

void RegulatorControl::OnMoved(const QPoint& point)
{
    // The finger's point is in scene coordinates and the slider works in its own, hence the
    // mapping.
    if (QQuickItem* slider = popup())
        slider->setProperty("cursor", slider->mapFromScene(QPointF(point)));
}

void RegulatorControl::OnReleased()
{
    QQuickItem* slider = popup();
    if (!slider)
        return;
    const QVariant shown = slider->property("value");
    bool number = false;
    const double level = shown.toDouble(&number);
    if (number && std::isfinite(level))
        object()->level()->setValue(QVariant(level));
    else
        // Nothing is made up for a slider that shows no number.
        qCWarning(lcControls).noquote() << QStringLiteral("regulator slider of %1: no level to send:").arg(devId()) << shown;
    releasePopup();
}

void RegulatorControl::readState()
{
    const IStoredChannelProp* level = stateChannel();
    // Cleared first, so an early return does not keep the verdict of an earlier read.
    m_levelShown = false;
    if (!level || level->state() != StoreType::IsValid)
        return;
    const Logic::Entities::RegulatorParams& params = m_params;
    bool number = false;
    const double value = level->value().toDouble(&number);
    // The level itself may lie outside the limits: with 0 to 100, a level of 150 still passes,
    // while limits of 50 and 50 fail for leaving no range.
    m_levelShown = number && !std::isnan(value) && !std::isnan(params.min()) && !std::isnan(params.max()) && params.max() > params.min();
}

void RegulatorControl::repaint_Editor()
{
    calcColors(paintedSurfaces());
    DadodSurface* state = surface('S');
    if (!stateFollowed())
        readState();
    if (state && m_levelShown)
        state->fillColor.setAlphaF(1.0);
}

} // namespace Vesk::Orvel::Engine::Controls
