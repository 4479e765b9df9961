#pragma once

#include <QUrl>

#include <functional>
#include <memory>

// What the client's sounds need of a player: one file, played once or looped, muted without
// stopping. The program plays through Qt Multimedia; tests put a recording player in its place.
class ISoundPlayer
{
public:
    virtual ~ISoundPlayer();

    virtual void setSource(const QUrl& file, bool loop) = 0;
    virtual void setVolume(int volume) = 0;
    virtual void setMuted(bool muted) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
};

// Makes the player of one track (0 alert, 1 door phone, 2 touch, 3 confirm).
using SoundPlayerFactory = std::function<std::unique_ptr<ISoundPlayer>(int track)>;
