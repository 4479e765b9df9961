#pragma once

#include "app/IDoorphoneRing.h"
#include "ui/shell/audio/SoundPlayer.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

// "Audio": the client's sounds. The alert sound and the door-phone ring loop while someone asks
// for them; the touch and confirmation clicks play once. Requesters of a looping sound are
// counted by level (the alert controllers use 0 for events and 1 for alarms), so the alert sound
// can go quiet while the settings hide the bars of every message still open. It is the ring the
// door phones start and stop once the engine host installs it.
class VeskAudio : public QObject, public Vesk::Orvel::System::IDoorphoneRing
{
    Q_OBJECT
public:
    enum Track { AlertTrack = 0, DoorphoneTrack = 1, TouchTrack = 2, ConfirmTrack = 3 };

    // One asker: an opaque pointer (an alert node, a door phone) and the message it shows.
    using Requester = std::pair<const void*, QString>;
    struct RequesterLess
    {
        bool operator()(const Requester& a, const Requester& b) const
        {
            if (a.first != b.first)
                return std::less<const void*>()(a.first, b.first);
            return a.second < b.second;
        }
    };

    struct SoundTrack
    {
        std::set<Requester, RequesterLess> requesters;
        std::map<qint32, qint32> levels; // level -> registered requesters of that level
        std::unique_ptr<ISoundPlayer> player;
        bool loop = false;
    };

    // factory: the players of the four tracks; empty means Qt Multimedia. deferred: they are made
    // by makePlayers() or the first sound, not here: the first player starts the sound system,
    // which a window's first frame need not wait for.
    explicit VeskAudio(QObject* parent = nullptr, SoundPlayerFactory factory = {}, bool deferred = false);
    ~VeskAudio() override;

    // What a track holds right now, for the settings and the tests.
    int requesterCount(int track) const;
    bool hasRequester(int track, const void* requester, const QString& id) const;
    int levelCount(int track, int level) const; // 0 when the level has no requester
    int levelsOpen(int track) const;
    const ISoundPlayer* player(int track) const;

    // Makes the tracks' players once; a later call does nothing.
    void makePlayers();

public Q_SLOTS:
    void playAlert(void* requester, const QString& id, int level);
    void stopAlert(void* requester, const QString& id, int level);
    void playDoorphone(void* requester) override;
    void stopDoorphone(void* requester) override;
    void playTouch();
    void playConfirm();
    void playAAlarm();

private Q_SLOTS:
    void updatePlayersMute();

private:
    void play(int track, const void* requester, const QString& id, std::optional<int> level);
    void stop(int track, const void* requester, const QString& id, std::optional<int> level);
    const SoundTrack* find(int track) const;

    std::map<int, SoundTrack> m_tracks;
    SoundPlayerFactory m_factory;
    bool m_playersMade = false;
};
