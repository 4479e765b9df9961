/*
 * Runs the call bar of a door phone that has no surfaces on the scene. While awake, the control
 * listens to its door phone: an accepted message leads to openBar, which creates the bar once,
 * links it both ways, fills it and opens it. State changes go out to the bar as sipState, and the
 * bar's signals come back as slots that pass the button presses to the door phone. When the bar
 * closes, closed ends a connected call, cuts the links, releases the bar and stops the sound.
 */
#include "ui/controls/handling/DoorPhoneControl.h"

#include "entities/security/live/DoorPhoneObject.h"
#include "ui/controls/ControlsLog.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/ColorGroups.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

using Logic::Entities::DoorPhoneObject;

namespace {

// The call state in which Awake still opens the bar for a message that was already accepted.
constexpr int kIncoming = 1;
// The one state in which closing the bar also ends the call.
constexpr int kConnected = 3;

} // namespace

DoorPhoneControl::DoorPhoneControl(DoorPhoneObject* entity)
    : DadodControlTemplate(entity)
{
    setObjectName(QStringLiteral("DoorPhoneControl"));
}

DoorPhoneControl::~DoorPhoneControl()
{
    disconnect(m_accepted);
    disconnect(m_state);
    // The bar would outlive the control that answers its buttons.
    if (m_bar) {
        // Links go first, so nothing the bar emits while it is released reaches a control that is
        // half destroyed.
        unlinkBar();
        QQuickItem* item = m_bar.data();
        m_bar = nullptr;
        if (RootUIControl* root = getRootUI())
            root->releaseItem(&item);
        else
            item->deleteLater();
    }
}

ModalBar* DoorPhoneControl::bar() const
{
    return m_bar.data();
}

void DoorPhoneControl::registerSurfaces()
{
    // Nothing drawn, nothing picked: the call comes from the alert list.
}

void DoorPhoneControl::repaint_Editor()
{
    const Logic::Skin* skin = skinSettings();
    if (!skin)
        return;
    const Logic::HandlingDuvovodazColors& colours = skin->handling();
    const bool ok = valid();
    if (DadodSurface* s = surface('F'))
        s->fillColor = ok ? colours.doorPhoneFrame : colours.doorPhoneInvalid;
    if (DadodSurface* s = surface('Z'))
        s->fillColor = ok ? colours.doorPhoneBeam : colours.doorPhoneInvalid;
}

void DoorPhoneControl::Awake()
{
    DadodControlTemplate::Awake();
    DoorPhoneObject* phone = object();
    // Cutting the old links first keeps a repeated Awake from connecting twice, which would run
    // openBar twice for one message.
    disconnect(m_accepted);
    disconnect(m_state);
    m_accepted = connect(phone, &DoorPhoneObject::mgsAccepted, this, &DoorPhoneControl::openBar);
    // The cast picks the overload of stateChanged that takes no arguments.
    m_state = connect(phone, static_cast<void (DoorPhoneObject::*)()>(&DoorPhoneObject::stateChanged), this,
                      &DoorPhoneControl::callStateChanged);
    // A message accepted before the connection above existed did not reach openBar, so the door
    // phone's flag is checked once by hand.
    if (phone->getState() == kIncoming && phone->getMessageAccepted()) {
        openBar();
        phone->kavitate();
        phone->resetMsgAccepted();
    }
}

void DoorPhoneControl::Sleep()
{
    disconnect(m_accepted);
    disconnect(m_state);
    m_accepted = {};
    m_state = {};
    DadodControlTemplate::Sleep();
}

void DoorPhoneControl::OnClick(int)
{
    // This reaches only a bar that is already linked; a bar made by openBar below gets its state
    // from updateBar.
    callStateChanged();
    object()->kavitate();
    openBar();
}

void DoorPhoneControl::callStateChanged()
{
    emit sipState(object()->getState());
}

void DoorPhoneControl::openBar()
{
    qCDebug(lcControls, "DoorPhoneObject::messageAccepted");
    // m_bar is a QPointer, so it also reads null after the bar was deleted elsewhere, and a new
    // bar is then made.
    if (!m_bar) {
        RootUIControl* root = getRootUI();
        ModalBar* made = root ? root->createBar(QLatin1String(kBar)) : nullptr;
        if (!made) {
            qCWarning(lcControls).noquote() << QStringLiteral("door phone %1: no call bar").arg(devId());
            return;
        }
        m_bar = made;
        // The bar's signals are QML's, so they are named.
        m_barLinks = {
            connect(made, SIGNAL(answer()), this, SLOT(acceptCall())),
            connect(made, &ModalBar::closed, this, &DoorPhoneControl::closed),
            connect(made, SIGNAL(pass()), this, SLOT(pass())),
            connect(made, SIGNAL(mute()), this, SLOT(mute())),
            connect(this, SIGNAL(sipState(int)), made, SIGNAL(sipState(int))),
        };
    }
    qCDebug(lcControls).noquote() << QStringLiteral("openbar state: %1").arg(object()->getState());
    // Must come after the linking above, or a new bar would miss the sipState that updateBar
    // emits.
    updateBar();
    m_bar->open();
}

void DoorPhoneControl::updateBar()
{
    const DoorPhoneObject* phone = object();
    m_bar->setProperty("hasDtfm", !phone->unlockCmd().isEmpty());
    m_bar->setProperty("url", phone->videoUrl());
    m_bar->setProperty("codec", phone->videoCodec());
    emit sipState(phone->getState());
}

void DoorPhoneControl::unlinkBar()
{
    for (const QMetaObject::Connection& link : m_barLinks)
        disconnect(link);
    m_barLinks.clear();
}

void DoorPhoneControl::closed()
{
    DoorPhoneObject* phone = object();
    if (phone->getState() == kConnected)
        phone->closeCall();
    unlinkBar();
    // The member is cleared before the release, so bar() no longer hands out an item that is on
    // its way out.
    QQuickItem* item = m_bar.data();
    m_bar = nullptr;
    if (item) {
        if (RootUIControl* root = getRootUI())
            root->releaseItem(&item);
        else
            item->deleteLater();
    }
    phone->stopSound();
}

void DoorPhoneControl::acceptCall()
{
    object()->acceptCall();
}

void DoorPhoneControl::closeCall()
{
    object()->closeCall();
}

void DoorPhoneControl::pass()
{
    object()->pass();
}

void DoorPhoneControl::mute()
{
    object()->mute();
}

} // namespace Vesk::Orvel::Engine::Controls
