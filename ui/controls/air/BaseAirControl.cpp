/*
 * Runs the life of a unit's member on the scene: it follows channels, paints, shakes and handles
 * the lever, with the kinds supplying the differences through virtual methods. Awake connects the
 * channels and Sleep disconnects them; an alarm update sets the animated flag, the other updates
 * ask for a repaint. A repaint reads validity, that flag and the skin afresh, and starts or stops
 * the shake, which then steps on its own timer. A press creates the lever, moves are passed to it,
 * and a release or the destructor hands it back.
 */
#include "ui/controls/air/BaseAirControl.h"

#include "app/channels/IStoredChannelProp.h"
#include "entities/core/tiers/EngineryObject.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QMetaMethod>
#include <QTimer>

#include <cstdlib>

namespace Vesk::Orvel::Engine::Controls {

namespace {

constexpr char kLever[] = "Classic/Common/Controls/AirOnOffTumbler";

// A uniform draw in [0, 1).
double draw()
{
    return double(std::rand()) / (double(RAND_MAX) + 1.0);
}

} // namespace

BaseAirControl::BaseAirControl(Logic::Entities::EngineryObject* entity)
    : DadodControlTemplate(entity)
{
}

BaseAirControl::~BaseAirControl()
{
    // A lever still up when the control goes (its model went during a hold) goes with it.
    releaseLever();
}

void BaseAirControl::registerSurfaces()
{
    addRenderSurface('S');
    addClickSurface('S');
    addClickSurface('C');
    if (DadodSurface* symbol = surface('S'))
        symbol->writeToDepth = true;
}

void BaseAirControl::followChannels(bool on)
{
    // Old connections go first, so that a repeated call cannot make one update arrive twice.
    for (const QMetaObject::Connection& c : m_channels)
        disconnect(c);
    m_channels.clear();
    if (!on)
        return;
    if (const char* slot = alarmSlot()) {
        // metaObject() is virtual, so the lookup finds slots the kind itself declares, without
        // arguments. A name with no such slot gives -1, and no alarm channel is connected.
        const int index = metaObject()->indexOfSlot(QByteArray(slot).append("()").constData());
        const QMetaMethod target = metaObject()->method(index);
        const QMetaMethod updated = QMetaMethod::fromSignal(&IStoredChannelProp::updated);
        for (IStoredChannelProp* channel : alarmChannels()) {
            if (channel && index >= 0)
                m_channels.push_back(connect(channel, updated, this, target));
        }
    }
    for (IStoredChannelProp* channel : repaintChannels()) {
        if (channel)
            m_channels.push_back(connect(channel, &IStoredChannelProp::updated, this, &DadodControl::setChanged));
    }
}

void BaseAirControl::Awake()
{
    DadodControl::Awake();
    followChannels(true);
    // Updates that came while asleep reached no slot, so the flag is worked out again here.
    if (alarmSlot())
        followAlarm();
}

void BaseAirControl::Sleep()
{
    followChannels(false);
    DadodControl::Sleep();
}

bool BaseAirControl::validTrue(const IStoredChannelProp* channel)
{
    return channel && channel->state() == StoreType::IsValid && channel->value().toBool();
}

bool BaseAirControl::alarmNow() const
{
    const std::vector<IStoredChannelProp*> channels = alarmChannels();
    // Later channels in the list are ignored; a kind that needs them has to override this.
    return !channels.empty() && validTrue(channels.front());
}

void BaseAirControl::followAlarm()
{
    setAnimated(alarmNow());
}

void BaseAirControl::repaint_Editor()
{
    repaintAt(blinkTimer);
}

void BaseAirControl::repaintAt(qint64 t)
{
    DadodSurface* symbol = surface('S');
    if (!symbol)
        return;
    const AirLooks::Keys k = keys();
    if (!valid()) {
        // A running shake goes on: nothing else is touched.
        paint(*symbol, AirLooks::invalidLook(k, t));
        return;
    }
    // Stopping goes through here too: a device switched off or full-screen mode left ends the
    // shake at the next valid repaint.
    if (shakes())
        doThremor(m_fullScreen && runningNow());
    paint(*symbol, AirLooks::memberLook(k, true, hasAlarmLook() && animated(), stillLook(k), t));
}

void BaseAirControl::setFullScreenMode(bool on)
{
    if (on == m_fullScreen)
        return;
    // Only the flag changes here; the shake starts or stops in the repaint asked for.
    m_fullScreen = on;
    setChanged();
    emit fullScreenChanged();
}

void BaseAirControl::doThremor(bool on)
{
    // Repaints call this over and over; without the test each one would start another chain of
    // timer steps.
    if (on == m_shaking)
        return;
    m_shaking = on;
    if (on) {
        makeThremor();
        return;
    }
    setOffset(0.0f, 0.0f, 0.0f);
    setRotation(rotationCenter(), 0.0f);
    setChanged();
}

void BaseAirControl::makeThremor()
{
    // A step still pending when the shake stopped would turn the symbol again.
    if (!m_shaking)
        return;
    if (m_size.isNull())
        m_size = calcSize();
    QVector3D centre = rotationCenter();
    // A zero vector counts as no centre set, and the symbol's own centre takes its place.
    if (centre.isNull()) {
        if (const DadodSurface* symbol = surface('S'))
            centre = symbol->calcCenter();
    }
    setRotation(centre, AirLooks::shakeAngle(qint64(blinkTimer)));
    const QVector3D offset = AirLooks::shakeOffset(m_size, draw(), draw(), draw());
    setOffset(offset.x(), offset.y(), offset.z());
    setChanged();
    // Each step books the next; at 20 ms a step the turn advances about 7.2 degrees.
    QTimer::singleShot(20, Qt::PreciseTimer, this, &BaseAirControl::makeThremor);
}

float BaseAirControl::getBlinkOpacity()
{
    return AirLooks::blinkOpacity(qint64(blinkTimer));
}

void BaseAirControl::updateInvalid()
{
    paint(AirLooks::invalidLook(keys(), qint64(blinkTimer)));
}

void BaseAirControl::updateAlarm()
{
    paint(AirLooks::alarmLook(keys(), qint64(blinkTimer)));
}

AirLooks::Keys BaseAirControl::keys() const
{
    const Logic::Skin* skin = skinSettings();
    if (!skin)
        return {};
    // Built in place: every repaint takes the keys, and a colour assigned rather than
    // constructed costs a call each.
    const auto& air = skin->air();
    const auto& lighting = skin->lighting();
    // The six values must keep the order in which Keys declares its fields: all are colours, so a
    // swapped pair would still compile.
    return {air.inFlow, air.outFlow, air.inDisabled, air.inError, lighting.lightInvalid, lighting.dimmingLightInvisible};
}

void BaseAirControl::paint(const AirLooks::Look& look)
{
    if (DadodSurface* symbol = surface('S'))
        paint(*symbol, look);
}

void BaseAirControl::paint(DadodSurface& symbol, const AirLooks::Look& look)
{
    setOpacity(look.opacity);
    symbol.fillColor = look.fill;
    // A look that leaves the contour alone keeps the colour written before.
    if (look.setsContour)
        symbol.edgeColor = look.contour;
}

AirLooks::Look BaseAirControl::fixedLook(QColor Logic::AirDuvovodazColors::*fill,
                                         QColor Logic::AirDuvovodazColors::*border) const
{
    const Logic::Skin* skin = skinSettings();
    if (!skin)
        return {};
    return {skin->air().*fill, skin->air().*border};
}

LeverCtrlBase::Value BaseAirControl::leverStart() const
{
    const IStoredChannelProp* on = switchChannel();
    return on && on->value().toBool() ? LeverCtrlBase::On : LeverCtrlBase::Off;
}

void BaseAirControl::leverSwitched(bool on)
{
    if (IStoredChannelProp* channel = switchChannel())
        channel->setValue(QVariant(on));
}

void BaseAirControl::OnPressed(int, const QPoint& point)
{
    if (!hasLever() || workState() != WorkState::Normal || !leverAllowed())
        return;
    // A lever left from an earlier press goes first, so that the control holds one at most.
    releaseLever();
    LeverCtrlBase* made = createLever(kLever, leverStart());
    if (!made)
        return;
    m_lever = made;
    // The scene hands the finger's moves to a control with a popup.
    setPopup(made);
    // Connected before the lever opens, so that an end reported during the opening is not missed.
    connect(made, &LeverCtrlBase::setIsOn, this, [this](bool on) { leverSwitched(on); });
    made->open(point);
}

void BaseAirControl::OnMoved(const QPoint& point)
{
    if (m_lever)
        QMetaObject::invokeMethod(m_lever.data(), "moved", Q_ARG(QVariant, QVariant(point)));
}

void BaseAirControl::OnReleased()
{
    releaseLever();
}

void BaseAirControl::releaseLever()
{
    if (!m_lever)
        return;
    QQuickItem* open = m_lever.data();
    // Cleared before the item is handed on, so that a nested call finds nothing to release.
    m_lever = nullptr;
    if (popup() == open)
        setPopup(nullptr);
    releaseItem(open);
}

void BaseAirControl::releaseItem(QQuickItem* item)
{
    if (!item)
        return;
    if (RootUIControl* root = getRootUI()) {
        root->releaseItem(&item);
    } else {
        // Without a root UI the item leaves the scene at once but is deleted later from the event
        // loop, so a handler of its own still running can finish.
        item->setParentItem(nullptr);
        item->deleteLater();
    }
}

} // namespace Vesk::Orvel::Engine::Controls
