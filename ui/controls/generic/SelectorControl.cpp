/*
 * Offers a device's modes in a popup list and sends the one picked. The press builds a sorted,
 * coloured copy of the modes for the list, moves are passed to it, and the release takes the
 * picked mode from it. The repaint works from the stored modes instead, matching the channel's
 * text to their names to colour 'S'.
 */
#include "ui/controls/generic/SelectorControl.h"

#include "app/channels/IStoredChannelProp.h"
#include "entities/generic/live/SelectorObject.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QQuickItem>

#include <algorithm>

namespace Vesk::Orvel::Engine::Controls {

using Logic::Entities::ModeParams;

SelectorControl::SelectorControl(Logic::Entities::SelectorObject* entity)
    : BaseGenericsControlTemplate(entity)
    , m_modes(entity ? entity->modesParams() : std::vector<ModeParams>())
{
}

SelectorControl::~SelectorControl() = default;

IStoredChannelProp* SelectorControl::stateChannel() const
{
    return object() ? object()->mode() : nullptr;
}

std::vector<ModeParams> SelectorControl::listedModes() const
{
    std::vector<ModeParams> modes = m_modes;
    const Logic::Skin* skin = skinSettings();
    const QColor main = skin ? skin->getColorByDuvovodaz(group()) : QColor();
    for (ModeParams& mode : modes) {
        // Filled in on the copy alone: m_modes keeps its invalid colours, by which the repaint
        // knows to leave 'S' untouched.
        if (!mode.color().isValid())
            mode.setColor(main);
    }
    // A mode without an index reads as the largest one, so it comes after the indexed ones.
    std::sort(modes.begin(), modes.end(), [](const ModeParams& a, const ModeParams& b) {
        // Indexes 2, -1, 0 come out as 0, 2, -1. Negative indexes compare as equal, so their order
        // among themselves is not fixed.
        return a.index() >= 0 && (b.index() < 0 || a.index() < b.index());
    });
    return modes;
}

void SelectorControl::OnPressed(int, const QPoint& point)
{
    const std::vector<ModeParams> modes = listedModes();
    if (modes.empty())
        return;
    showPopup(kList, {{QStringLiteral("selector"), QVariant::fromValue(object())}, {QStringLiteral("params"), QVariant::fromValue(modes)}},
              point);
}

void SelectorControl::OnMoved(const QPoint& point)
{
    if (QQuickItem* list = popup())
        QMetaObject::invokeMethod(list, "moved", Q_ARG(QVariant, QVariant(point)));
}

void SelectorControl::OnReleased()
{
    QQuickItem* list = popup();
    if (!list)
        return;
    // Taken from the list before it is released, and sent as text, the form readState() compares
    // with the mode names.
    object()->mode()->setValue(QVariant(list->property("mode").toString()));
    releasePopup();
}

void SelectorControl::readState()
{
    // Reset first, so that a state naming no mode does not keep the colour of the mode before it.
    m_modeColour = QColor();
    const IStoredChannelProp* mode = stateChannel();
    if (!mode)
        return;
    const QString current = mode->value().toString();
    for (const ModeParams& params : m_modes) {
        if (params.name() == current) {
            m_modeColour = params.color();
            return;
        }
    }
}

void SelectorControl::repaint_Editor()
{
    calcColors(paintedSurfaces());
    DadodSurface* state = surface('S');
    if (!stateFollowed())
        readState();
    // Comes after calcColors() to override its result; with an invalid colour 'S' keeps what
    // calcColors() gave it.
    if (state && m_modeColour.isValid())
        state->fillColor = m_modeColour;
}

} // namespace Vesk::Orvel::Engine::Controls
