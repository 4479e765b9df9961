#pragma once

#include "ui/shell/audio/SoundPlayer.h"

class QMediaPlayer;
class QMediaPlaylist;

// The program's player of one sound: a QMediaPlayer on a one-file playlist that either loops or
// plays its file once. Qt Multimedia reports what cannot be played (no output, missing codec).
class MediaSoundPlayer : public ISoundPlayer
{
public:
    MediaSoundPlayer();
    ~MediaSoundPlayer() override;
    MediaSoundPlayer(const MediaSoundPlayer&) = delete;
    MediaSoundPlayer& operator=(const MediaSoundPlayer&) = delete;

    void setSource(const QUrl& file, bool loop) override;
    void setVolume(int volume) override;
    void setMuted(bool muted) override;
    void play() override;
    void stop() override;

    const QMediaPlayer* mediaPlayer() const { return m_player; }
    const QMediaPlaylist* playlist() const { return m_playlist; }

private:
    QMediaPlayer* m_player;
    QMediaPlaylist* m_playlist;
};
