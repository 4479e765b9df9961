#pragma once

#include <QObject>

// "Audio": the client's sounds. QML asks it for the touch and confirmation clicks; the sounds
// themselves are not there yet, so every request is accepted and nothing plays.
class VeskAudio : public QObject
{
    Q_OBJECT
public:
    explicit VeskAudio(QObject* parent = nullptr);
    ~VeskAudio() override;

    Q_INVOKABLE void playTouch();
    Q_INVOKABLE void playConfirm();
};
