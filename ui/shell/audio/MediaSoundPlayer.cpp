/*
 * Plays one sound file through Qt Multimedia, using a playlist whose playback mode carries the
 * loop choice. Volume, mute, play and stop go straight to the player.
 */
#include "ui/shell/audio/MediaSoundPlayer.h"

#include <QMediaPlayer>
#include <QMediaPlaylist>

MediaSoundPlayer::MediaSoundPlayer()
    : m_player(new QMediaPlayer)
    , m_playlist(new QMediaPlaylist(m_player))
{
    m_player->setPlaylist(m_playlist);
}

MediaSoundPlayer::~MediaSoundPlayer()
{
    // Frees the playlist too, which is a child of the player.
    delete m_player;
}

void MediaSoundPlayer::setSource(const QUrl& file, bool loop)
{
    // Clearing first keeps the playlist at one entry, so Loop repeats this file alone.
    m_playlist->clear();
    m_playlist->addMedia(file);
    m_playlist->setPlaybackMode(loop ? QMediaPlaylist::Loop : QMediaPlaylist::CurrentItemOnce);
}

void MediaSoundPlayer::setVolume(int volume)
{
    m_player->setVolume(volume);
}

void MediaSoundPlayer::setMuted(bool muted)
{
    m_player->setMuted(muted);
}

void MediaSoundPlayer::play()
{
    // QMediaPlayer goes back to the first item of a playlist that ran out (a played-once sound).
    m_player->play();
}

void MediaSoundPlayer::stop()
{
    m_player->stop();
}
