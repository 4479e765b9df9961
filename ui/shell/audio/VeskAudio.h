#pragma once

#include "ui/shell/audio/SoundPlayer.h"

#include <QObject>
#include <QString>

// "Audio": the client's sounds. The alert sound and the door-phone ring loop while someone asks
// for them; the touch and confirmation clicks play once. Not built yet: every request is
// accepted and nothing plays.
class VeskAudio : public QObject
{
    Q_OBJECT
public:
    enum Track { AlertTrack = 0, DoorphoneTrack = 1, TouchTrack = 2, ConfirmTrack = 3 };

    // factory: the players of the four tracks; empty means Qt Multimedia.
    explicit VeskAudio(QObject* parent = nullptr, SoundPlayerFactory factory = {});
    ~VeskAudio() override;

public Q_SLOTS:
    void playAlert(void* requester, const QString& id, int level);
    void stopAlert(void* requester, const QString& id, int level);
    void playDoorphone(void* requester);
    void stopDoorphone(void* requester);
    void playTouch();
    void playConfirm();
    void playAAlarm();
};
