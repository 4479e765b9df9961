/*
 * Draws a water valve by its position and lets the user set it in two ways. A click flips it
 * between closed and fully open; a press brings up a slider that follows the pointer and sends its
 * value on release. The slider is held as the control's popup between these calls, and
 * closeDimmingSlider() is what takes it down.
 */
#include "ui/controls/air/WaterValveControl.h"

#include "app/channels/IStoredChannelProp.h"
#include "app/values/Conversions.h"
#include "entities/ventilation/live/WaterValveObject.h"
#include "ui/controls/ControlsLog.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/root/RootUIControl.h"

#include <QQuickItem>
#include <QVariantMap>

#include <algorithm>

namespace Vesk::Orvel::Engine::Controls {

namespace {

constexpr char kSlider[] = "Classic/Duvovodaz/Water/WaterValveSlider";

} // namespace

WaterValveControl::WaterValveControl(Logic::Entities::WaterValveObject* entity)
    : BaseAirControlTemplate(entity)
{
}

WaterValveControl::~WaterValveControl()
{
    // A slider still up when the control goes goes with it, sending nothing.
    closeDimmingSlider();
}

std::vector<IStoredChannelProp*> WaterValveControl::repaintChannels() const
{
    return {object()->positionLevel()};
}

AirLooks::Look WaterValveControl::stillLook(const AirLooks::Keys& k) const
{
    // The still picture is drawn as valid at time 0; repaintAt() passes the real validity and time
    // to the same function.
    return AirLooks::waterValveLook(k, true, object()->positionLevel()->value().toUInt(), 0);
}

void WaterValveControl::repaintAt(qint64 t)
{
    DadodSurface* symbol = surface('S');
    if (!symbol)
        return;
    paint(*symbol, AirLooks::waterValveLook(keys(), valid(), object()->positionLevel()->value().toUInt(), t));
}

void WaterValveControl::OnClick(int)
{
    IStoredChannelProp* position = object()->positionLevel();
    // With the position unknown there is nothing to flip.
    if (position->state() != StoreType::IsValid)
        return;
    // Any opening counts as open: 0 becomes 10000, while 3500 or 10000 becomes 0.
    position->setValue(QVariant(position->value().toUInt() == 0 ? 10000 : 0));
}

void WaterValveControl::OnPressed(int, const QPoint& point)
{
    if (workState() == WorkState::Normal)
        showDimingSlider(point);
}

void WaterValveControl::showDimingSlider(const QPoint& point)
{
    RootUIControl* root = getRootUI();
    if (!valid() || !root)
        return;
    // A slider left from an earlier press is released first, so that the popup is not replaced
    // while still up.
    closeDimmingSlider();
    QVariantMap properties;
    properties.insert(QStringLiteral("curVal"), int(rawToU8(object()->positionLevel()->value())));
    properties.insert(QStringLiteral("cursor"), QVariant(QPointF(point)));
    QQuickItem* made = root->createItem(QLatin1String(kSlider), properties);
    if (!made) {
        qCWarning(lcControls).noquote() << QStringLiteral("water valve %1: no slider").arg(devId());
        return;
    }
    setPopup(made);
}

void WaterValveControl::OnMoved(const QPoint& point)
{
    QQuickItem* open = popup();
    if (!open)
        return;
    // The pointer arrives in scene coordinates and the slider expects its own. The argument is
    // wrapped in a QVariant because that is how QML functions take theirs.
    const QPointF local = open->mapFromScene(QPointF(point));
    QMetaObject::invokeMethod(open, "cursorMoved", Q_ARG(QVariant, QVariant(local)));
}

void WaterValveControl::OnReleased()
{
    QQuickItem* open = popup();
    if (!open)
        return;
    bool ok = false;
    const int percent = open->property("curVal").toInt(&ok);
    if (ok) {
        // The slider counts in percent and the channel in hundredths of one: 45 is sent as 4500,
        // and 130 is first cut to 100 and sent as 10000.
        object()->positionLevel()->setValue(QVariant(std::clamp(percent, 0, 100) * 100));
    } else {
        // Closing the valve is no answer to a slider that lost its value.
        qCWarning(lcControls).noquote()
            << QStringLiteral("water valve %1: the slider's position %2 is no number, nothing sent")
                   .arg(devId())
                   .arg(open->property("curVal").toString());
    }
    closeDimmingSlider();
}

void WaterValveControl::closeDimmingSlider()
{
    QQuickItem* open = popup();
    if (!open)
        return;
    // Cleared before the release, so that popup() never hands out an item on its way out and a
    // second call does nothing.
    setPopup(nullptr);
    releaseItem(open);
}

} // namespace Vesk::Orvel::Engine::Controls
