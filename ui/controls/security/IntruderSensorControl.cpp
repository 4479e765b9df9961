/*
 * Adds arming behind a PIN to the shared safety sensor. A tap creates the pad and passes it this
 * control, through which checkPin can be called back; a correct PIN writes the guard channel.
 * Painting combines validity, the triggered animation, the guard and the full page state into one
 * picture from intruderPaint. Picking follows that same full page state, refreshed on registration
 * and on subgChanged.
 */
#include "ui/controls/security/IntruderSensorControl.h"

#include "app/OrvelApp.h"
#include "app/channels/IStoredChannelProp.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/security/live/IntruderSensorObject.h"
#include "model/Root.h"
#include "ui/controls/security/SecurityLooks.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QVariantMap>

namespace Vesk::Orvel::Engine::Controls {

namespace {

constexpr char kPinpad[] = "Classic/Common/Bars/ModalBars/Centered/PinpadModalBar";

} // namespace

IntruderSensorControl::IntruderSensorControl(Logic::Entities::IntruderSensorObject* sensor)
    : SafetySensorControl(sensor, 0)
{
}

IntruderSensorControl::~IntruderSensorControl()
{
    // The pad would otherwise stay on screen with nobody to check its PIN.
    if (m_pad)
        m_pad->destroyBar();
}

Logic::Entities::IntruderSensorObject* IntruderSensorControl::object() const
{
    // The unchecked cast holds because the constructor accepts no other entity class.
    return static_cast<Logic::Entities::IntruderSensorObject*>(entity());
}

ModalBar* IntruderSensorControl::pad() const
{
    return m_pad.data();
}

bool IntruderSensorControl::monopoly() const
{
    // A missing bar state counts as not full page, which keeps the taps off.
    const DuvovodazState* state = currentDuvovodazState();
    return state && state->state() == DuvovodazState::MONOPOLY;
}

void IntruderSensorControl::subgChanged()
{
    SafetySensorControl::subgChanged();
    caclEnabled();
}

void IntruderSensorControl::registerSurfaces()
{
    SafetySensorControl::registerSurfaces();
    // Has to follow the base call, which adds the click surfaces that caclEnabled walks.
    caclEnabled();
}

void IntruderSensorControl::caclEnabled()
{
    const bool on = monopoly();
    for (int n : clickSurfaceInds())
        surfaces()[size_t(n)].enable(on);
}

void IntruderSensorControl::OnClick(int)
{
    RootUIControl* root = getRootUI();
    if (!root)
        return;
    QVariantMap properties;
    // Passed as a plain QObject pointer, which a QVariant can carry to the pad.
    properties.insert(QStringLiteral("control"), QVariant::fromValue<QObject*>(this));
    ModalBar* bar = root->createBar(QLatin1String(kPinpad), properties);
    if (!bar)
        return;
    // Remembered before opening, so the destructor can close the bar; the guarded pointer turns
    // null if the bar is destroyed first.
    m_pad = bar;
    bar->open();
}

bool IntruderSensorControl::checkPin(const QString& pin)
{
    const auto* host = qobject_cast<VeskView*>(GetEngine());
    const Logic::LNavoUISession* session = host ? host->logic() : nullptr;
    const Zir::Root* root = session ? session->root() : nullptr;
    // A missing root fails before the PIN comparison, so nothing is written without a project.
    if (!root || pin != root->pin())
        return false;
    IStoredChannelProp* guard = object() ? object()->guard() : nullptr;
    if (!guard)
        return false;
    // A guard whose state is not valid counts as disarmed, so a correct PIN then writes true.
    const bool armed = guard->state() == StoreType::IsValid && guard->value().toBool();
    guard->setValue(!armed);
    return true;
}

void IntruderSensorControl::repaintAt(qint64 t)
{
    const Logic::Skin* skin = skinSettings();
    if (!skin || !surface('Z') || !object())
        return;
    const Logic::AlarmDuvovodazColors& alarm = skin->alarm();
    const IntruderLook look{skin->lighting().lightInvalid, alarm.intruderSensorSign, alarm.intruderSensorBorder,
                            alarm.intruderSensorInvisible};
    const IStoredChannelProp* guard = object()->guard();
    // The same reading as in checkPin: an unknown guard is drawn as not armed.
    const bool armed = guard->state() == StoreType::IsValid && guard->value().toBool();
    applyPaint(intruderPaint(look, valid(), animated(), armed, monopoly(), t));
}

void IntruderSensorControl::outlineTo(const QColor& outline)
{
    updateContourColor(outline);
}

void IntruderSensorControl::updateContourColor(const QColor& color)
{
    DadodSurface* s = surface('Z');
    const Logic::Skin* skin = skinSettings();
    if (!s || !skin)
        return;
    // With contour lines the colour goes to the edge and the fill turns invisible; without them
    // the colour becomes the fill and the edge is left alone.
    const OutlineColours colours = outlineColours(color, skin->alarm().intruderSensorInvisible, s->hasContour());
    s->fillColor = colours.fill;
    if (colours.contour)
        s->edgeColor = *colours.contour;
}

} // namespace Vesk::Orvel::Engine::Controls
