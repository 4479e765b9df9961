#pragma once

#include "entities/core/tiers/EngineryObject.h"
#include "entities/security/live/CameraObject.h"
#include "model/attributes/DoorPhoneAttributes.h"

#include <QSharedPointer>
#include <QString>

namespace Vesk::Orvel::Synchronizer {
class Variable;
}

namespace Vesk::Orvel::Logic::Entities {

class Alert;

// An intercom station: the call state the door-phone bar shows, the ring, the incoming and missed
// call events on its alert node, the video of its linked camera and the bar's commands. The
// telephony itself is not part of the client, so answering, hanging up, muting and the door's
// DTMF command change nothing on the device; the door phone neither subscribes nor sends.
//
// Call states: -1 nothing known yet, 0 idle, 1 ringing, 3 connected; any other number is kept as
// it comes and counts as not ringing. The property's NOTIFY is the signal stateChanged() without
// arguments; C++ connections name the overload they mean.
class DoorPhoneObject : public EngineryObjTemplate<Zir::DoorPhoneAttributes, bool>
{
    Q_OBJECT
    Q_PROPERTY(int state READ getState WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QString sipAddres READ sipAddres CONSTANT)
    Q_PROPERTY(double volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(bool speakerMuted READ speakerMuted WRITE setSpeakerMuted NOTIFY speakerMutedChanged)
    Q_PROPERTY(bool microphoneMuted READ microphoneMuted WRITE setMicrophoneMuted NOTIFY muted)
    Q_PROPERTY(Vesk::Orvel::Logic::Entities::CameraObject* camera READ camera CONSTANT)
    Q_PROPERTY(QString videoUrl READ videoUrl CONSTANT)
    Q_PROPERTY(QString videoCodec READ videoCodec CONSTANT)

public:
    // What the telephony would be told; nothing carries it out here.
    enum SIP_COMMANDS {
        SipAccept,
        SipClose,
        SipMute,
    };
    Q_ENUM(SIP_COMMANDS)

    using IEquipment::stateChanged;

    DoorPhoneObject(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                    const QString& unlockCmd, const QString& sipAddress, QSharedPointer<CameraObject> camera,
                    Synchronizer::INavoManager* manager);
    // Without unlock command and SIP address: the form the live registry builds.
    DoorPhoneObject(const Zir::Enginery* record, QSharedPointer<CameraObject> camera,
                    QVector<QSharedPointer<ProviderShell>>& providers, Synchronizer::INavoManager* manager);
    ~DoorPhoneObject() override;

    int getState() const { return m_state; }
    void setState(int state);
    const QString& unlockCmd() const { return m_unlockCmd; }
    const QString& sipAddres() const { return m_sipAddres; }
    double volume() const { return m_volume; }
    void setVolume(double volume);
    bool speakerMuted() const { return m_speakerMuted; }
    void setSpeakerMuted(bool on);
    bool microphoneMuted() const { return m_microphoneMuted; }
    void setMicrophoneMuted(bool on);
    CameraObject* camera() const { return m_camera.data(); }
    // The linked camera's stream, or empty texts without a camera.
    QString videoUrl() const;
    QString videoCodec() const;

    // The door phone's alert node; the live registry gives it no controller.
    Alert* alert() const { return m_alert; }
    // Whether the call message (the empty key) was marked as navigated.
    Q_INVOKABLE bool getMessageAccepted() const;
    Q_INVOKABLE void resetMsgAccepted();
    // The application's one ring, through the installed ring; nothing while none is installed.
    Q_INVOKABLE void playSound();
    Q_INVOKABLE void stopSound();

    // An incoming call: a text value names the caller and starts ringing.
    void incomingCall(const Synchronizer::Variable& variable);
    void sendCommand(SIP_COMMANDS command);
    void sendDTMF(const QString& tones);
    void updateSpeakerMuted();
    void updateMicrophoneMuted();
    void updateVolume();

    // Index 1007 carries the speaker's mute flag; the door phone registers no variable, so only
    // a direct call brings one.
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;

public Q_SLOTS:
    void kavitate();
    void acceptCall();
    void closeCall();
    // Opens the door with the unlock command, only while a call is connected.
    void pass();
    void mute();
    void messageAccepted();

Q_SIGNALS:
    void stateChanged();
    void speakerMutedChanged();
    void muted(bool bMute);
    void volumeChanged();
    void mgsAccepted();

private:
    Alert* m_alert;
    int m_state = -1;
    QString m_unlockCmd;
    QString m_sipAddres;
    bool m_speakerMuted = false;
    bool m_microphoneMuted = false;
    double m_volume = 0.0;
    QSharedPointer<CameraObject> m_camera;
};

} // namespace Vesk::Orvel::Logic::Entities
