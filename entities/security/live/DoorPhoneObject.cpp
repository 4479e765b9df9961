/*
 * Runs the call state of an intercom and lets the ring and the call message follow it. Calls enter
 * through incomingCall(), which ends in setState(); that method compares the old state with the
 * new one and decides on message and sound. The user's side, kavitate() and messageAccepted(),
 * works on the message and leaves the state alone. The mute and volume setters are separate and
 * announce only a change.
 */
#include "entities/security/live/DoorPhoneObject.h"

#include "app/IDoorphoneRing.h"
#include "entities/core/alerts/Alert.h"
#include "entities/security/SecurityLog.h"
#include "sync/variables/Value.h"
#include "sync/variables/Variable.h"

#include <QDateTime>
#include <QDebug>

namespace Vesk::Orvel::Logic::Entities {

namespace {

// Every message of a door phone goes under this key.
const QString kDoorPhoneCallKey;

constexpr int kDoorPhoneRinging = 1;
constexpr int kDoorPhoneConnected = 3;
constexpr int kDoorPhoneIdle = 0;
constexpr unsigned int kDoorPhoneSpeakerMute = 1007;

} // namespace

DoorPhoneObject::DoorPhoneObject(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                 const QString& unlockCmd, const QString& sipAddress,
                                 QSharedPointer<CameraObject> camera, Synchronizer::INavoManager* manager)
    : EngineryObjTemplate(record, providers, manager)
    , m_alert(new Alert(this))
    , m_unlockCmd(unlockCmd)
    , m_sipAddres(sipAddress)
    , m_camera(std::move(camera))
{
}

DoorPhoneObject::DoorPhoneObject(const Zir::Enginery* record, QSharedPointer<CameraObject> camera,
                                 QVector<QSharedPointer<ProviderShell>>& providers,
                                 Synchronizer::INavoManager* manager)
    : DoorPhoneObject(record, providers, QString(), QString(), std::move(camera), manager)
{
}

DoorPhoneObject::~DoorPhoneObject() = default;

// What happens depends on the step, not just on the new state: 1 to 3 removes the call message, 1
// to 0 records a missed call, and both end the ring.
void DoorPhoneObject::setState(int state)
{
    // A repeated report of ringing stops here, so it neither adds the message again nor restarts
    // the sound.
    if (state == m_state)
        return;
    if (state == kDoorPhoneConnected && m_state == kDoorPhoneRinging) {
        m_alert->deleteMessage(kDoorPhoneCallKey);
        stopSound();
    } else if (state == kDoorPhoneIdle && m_state == kDoorPhoneRinging) {
        m_alert->addKeyMessage(kDoorPhoneCallKey, true, QStringLiteral("barEventsEngineryDoorPhoneEventMissedCall"),
                               QDateTime(), QDateTime::currentDateTime());
        stopSound();
    } else if (state == kDoorPhoneRinging) {
        m_alert->addKeyMessage(kDoorPhoneCallKey, true, QStringLiteral("barEventsEngineryDoorPhoneEventIncomingCall"),
                               QDateTime(), QDateTime::currentDateTime());
        playSound();
    } else {
        // Other changes only silence the ring. After an answered call, 3 to 0 lands here and so
        // leaves no missed-call message.
        stopSound();
    }
    // Written after the branches because they need the previous state. Code called from them, the
    // ring included, still gets the old value from getState(); listeners of stateChanged() get the
    // new one.
    m_state = state;
    emit stateChanged();
}

void DoorPhoneObject::setVolume(double volume)
{
    // NaN never compares equal, so it is taken and announced every time.
    if (volume == m_volume)
        return;
    m_volume = volume;
    emit volumeChanged();
}

void DoorPhoneObject::setSpeakerMuted(bool on)
{
    if (on == m_speakerMuted)
        return;
    m_speakerMuted = on;
    emit speakerMutedChanged();
}

void DoorPhoneObject::setMicrophoneMuted(bool on)
{
    if (on == m_microphoneMuted)
        return;
    m_microphoneMuted = on;
    emit muted(on);
}

QString DoorPhoneObject::videoUrl() const
{
    return m_camera ? m_camera->getPath() : QString();
}

QString DoorPhoneObject::videoCodec() const
{
    return m_camera ? m_camera->getCodec() : QString();
}

bool DoorPhoneObject::getMessageAccepted() const
{
    return m_alert->getNavigated(kDoorPhoneCallKey);
}

void DoorPhoneObject::resetMsgAccepted()
{
    m_alert->resetNavigated(kDoorPhoneCallKey);
}

void DoorPhoneObject::playSound()
{
    // Asked for on each call, so a ring installed later is used from then on.
    if (System::IDoorphoneRing* ring = GetDoorphoneRing())
        ring->playDoorphone(this);
}

void DoorPhoneObject::stopSound()
{
    if (System::IDoorphoneRing* ring = GetDoorphoneRing())
        ring->stopDoorphone(this);
}

// The type is checked before GetString(), so a value of another type is logged and leaves the
// state as it was. A call that comes while connected moves 3 to 1 and rings again.
void DoorPhoneObject::incomingCall(const Synchronizer::Variable& variable)
{
    qCDebug(lcSecurity, "incoming call ");
    const Synchronizer::Value& value = variable.getVal();
    if (value.GetType() != Synchronizer::Value::String) {
        qCDebug(lcSecurity) << "DoorPhoneObj::incomingCall: wrong val type" << int(value.GetType());
        return;
    }
    qCDebug(lcSecurity).noquote() << QStringLiteral("incoming call from: ") + value.GetString();
    setState(kDoorPhoneRinging);
}

void DoorPhoneObject::sendCommand(SIP_COMMANDS)
{
}

void DoorPhoneObject::sendDTMF(const QString&)
{
}

void DoorPhoneObject::updateSpeakerMuted()
{
}

void DoorPhoneObject::updateMicrophoneMuted()
{
}

void DoorPhoneObject::updateVolume()
{
}

void DoorPhoneObject::processVariableLow(unsigned int index, bool, const Synchronizer::Value& value,
                                         const QDateTime&, bool)
{
    if (index != kDoorPhoneSpeakerMute) {
        qCDebug(lcSecurity) << "Undefined id DoorPhoneObject::ProcessVariable" << index;
        return;
    }
    qCDebug(lcSecurity, "IsMuteMicrophone");
    if (value.GetType() != Synchronizer::Value::Bool) {
        qCDebug(lcSecurity) << "IsMuteMicrophone wrong type" << int(value.GetType());
        return;
    }
    // The flag goes to the speaker, as the station reports it.
    setSpeakerMuted(value.GetBool());
}

// Accepts the message and silences the ring while the state stays at 1, so a following change to 0
// still records a missed call.
void DoorPhoneObject::kavitate()
{
    m_alert->acceptMessage(kDoorPhoneCallKey);
    stopSound();
}

void DoorPhoneObject::acceptCall()
{
}

void DoorPhoneObject::closeCall()
{
}

void DoorPhoneObject::pass()
{
    if (getState() == kDoorPhoneConnected)
        sendDTMF(m_unlockCmd);
}

void DoorPhoneObject::mute()
{
}

// Marks and accepts the message before the signal, so listeners find both done. Unlike kavitate(),
// it does not touch the ring.
void DoorPhoneObject::messageAccepted()
{
    m_alert->setNavigated(kDoorPhoneCallKey);
    m_alert->acceptMessage(kDoorPhoneCallKey);
    emit mgsAccepted();
}

} // namespace Vesk::Orvel::Logic::Entities
