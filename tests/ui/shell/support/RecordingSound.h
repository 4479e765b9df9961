/*
 * Fake players write each call straight into a shared log's slot for their track, so the record
 * outlasts the player and a second one continues its counts.
 */
#pragma once

#include "ui/shell/audio/SoundPlayer.h"

#include <QStringList>
#include <QUrl>

#include <array>
#include <memory>

// Players that write down what the client's sounds ask of them, one per track, so a test sees
// which sound started, stopped, looped and was muted.
struct SoundLog
{
    struct Track
    {
        QUrl file;
        bool loop = false;
        // Stays -1 until a volume is set, which keeps "not set" apart from 0.
        int volume = -1;
        bool muted = false;
        bool playing = false;
        int plays = 0;
        int stops = 0;
    };
    std::array<Track, 4> tracks;

    SoundPlayerFactory factory();
};

class RecordingPlayer : public ISoundPlayer
{
public:
    explicit RecordingPlayer(SoundLog::Track* track)
        : m_track(track)
    {
    }

    void setSource(const QUrl& file, bool loop) override
    {
        m_track->file = file;
        m_track->loop = loop;
    }
    void setVolume(int volume) override { m_track->volume = volume; }
    void setMuted(bool muted) override { m_track->muted = muted; }
    void play() override
    {
        m_track->playing = true;
        ++m_track->plays;
    }
    void stop() override
    {
        m_track->playing = false;
        // Counts a stop even when nothing was playing.
        ++m_track->stops;
    }

private:
    SoundLog::Track* m_track;
};

inline SoundPlayerFactory SoundLog::factory()
{
    // The lambda keeps this and players point into tracks, so the log must outlive both and not
    // move.
    return [this](int track) -> std::unique_ptr<ISoundPlayer> {
        // Tracks 0 to 3 get a player; -1 or 4 gives null.
        if (track < 0 || track >= static_cast<int>(tracks.size()))
            return nullptr;
        return std::make_unique<RecordingPlayer>(&tracks[static_cast<std::size_t>(track)]);
    };
}
