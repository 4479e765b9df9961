/*
 * Plays four sounds, each on a track with its own player, loop flag and set of requesters. The
 * public play and stop slots pass through play() and stop(), which drive the player and, for
 * requests that carry a level, count how many are open at it. Those counts and the core options
 * meet in updatePlayersMute(), which decides what is heard without stopping a player. Players can
 * be made later than the object, so a track may have requesters handled while its player is still
 * null.
 */
#include "ui/shell/audio/VeskAudio.h"

#include "app/settings/CoreOptions.h"
#include "ui/shell/audio/MediaSoundPlayer.h"

#include <QUrl>

#include <utility>

ISoundPlayer::~ISoundPlayer() = default;

namespace {

constexpr int kEventLevel = 0;
constexpr int kAlarmLevel = 1;

struct TrackFile
{
    VeskAudio::Track track;
    const char* file;
    bool loop;
};

// The constructor takes the loop flags from this table and makePlayers() the files, so both must
// find a track here for it to work.
constexpr TrackFile kTrackFiles[] = {
    {VeskAudio::AlertTrack, "qrc:/Classic/Sound/ed_alarm_light_hard.wav", true},
    {VeskAudio::DoorphoneTrack, "qrc:/Classic/Sound/ed_domofon.wav", true},
    {VeskAudio::TouchTrack, "qrc:/Classic/Sound/touch3.wav", false},
    {VeskAudio::ConfirmTrack, "qrc:/Classic/Sound/confirm.wav", false},
};

} // namespace

VeskAudio::VeskAudio(QObject* parent, SoundPlayerFactory factory, bool deferred)
    : QObject(parent)
    , m_factory(std::move(factory))
{
    // Calling an empty std::function throws, so the default has to be in place before
    // makePlayers() can run.
    if (!m_factory)
        m_factory = [](int) -> std::unique_ptr<ISoundPlayer> { return std::make_unique<MediaSoundPlayer>(); };
    // Creates the map entries even when the players are deferred: play() and stop() ignore a track
    // that has no entry.
    for (const TrackFile& f : kTrackFiles)
        m_tracks[f.track].loop = f.loop;
    if (!deferred)
        makePlayers();
    if (auto* options = Vesk::Orvel::GetCoreOptions()) {
        using Vesk::Orvel::System::CoreOptions;
        connect(options, &CoreOptions::muteChanged, this, &VeskAudio::updatePlayersMute);
        connect(options, &CoreOptions::eventsHideBarChanged, this, &VeskAudio::updatePlayersMute);
        connect(options, &CoreOptions::alarmsHideBarChanged, this, &VeskAudio::updatePlayersMute);
    }
}

void VeskAudio::makePlayers()
{
    if (m_playersMade)
        return;
    // Set before the factory runs, so a factory that leads back into play() cannot start a second
    // round. A track whose factory call returned null is not tried again.
    m_playersMade = true;
    for (const TrackFile& f : kTrackFiles) {
        SoundTrack& t = m_tracks[f.track];
        t.player = m_factory(f.track);
        if (t.player) {
            t.player->setSource(QUrl(QString::fromLatin1(f.file)), f.loop);
            t.player->setVolume(100);
        }
    }
    // New players have not been told of the mute options yet, and play() starts one right after
    // this.
    updatePlayersMute();
}

VeskAudio::~VeskAudio() = default;

void VeskAudio::playAlert(void* requester, const QString& id, int level)
{
    play(AlertTrack, requester, id, level);
}

void VeskAudio::stopAlert(void* requester, const QString& id, int level)
{
    stop(AlertTrack, requester, id, level);
}

// A door phone shows no message, so it never registers: any ring restarts it, any hang-up ends it.
void VeskAudio::playDoorphone(void* requester)
{
    play(DoorphoneTrack, requester, QString(), std::nullopt);
}

void VeskAudio::stopDoorphone(void* requester)
{
    stop(DoorphoneTrack, requester, QString(), std::nullopt);
}

void VeskAudio::playTouch()
{
    play(TouchTrack, nullptr, QString(), std::nullopt);
}

void VeskAudio::playConfirm()
{
    play(ConfirmTrack, nullptr, QString(), std::nullopt);
}

void VeskAudio::playAAlarm() {}

// Starts the sound, then records who asked. The order matters: the loop test must see the
// requesters as they were before this call, so the first request starts a looping sound and a
// second one leaves it running. A null requester or a null id starts the sound but is not
// recorded; an empty id that is not null is recorded.
void VeskAudio::play(int track, const void* requester, const QString& id, std::optional<int> level)
{
    auto it = m_tracks.find(track);
    if (it == m_tracks.end())
        return;
    makePlayers();
    SoundTrack& t = it->second;
    // A looping sound someone already keeps going runs on; anything else starts from the top.
    if (!(t.loop && !t.requesters.empty()) && t.player) {
        t.player->stop();
        t.player->play();
    }
    if (!requester || id.isNull())
        return;
    // The same requester and id count once. Were a repeat counted, a single stop would leave the
    // level open with nobody behind it.
    if (!t.requesters.insert(Requester(requester, id)).second)
        return;
    if (level) {
        ++t.levels[*level];
        updatePlayersMute();
    }
}

// Withdraws one request and halts a looping sound only when no requester is left. With two
// requests at level 1, the first stop takes the count from 2 to 1 and the sound runs on; the
// second removes the level and stops the player. A request that was never recorded changes no
// count, but still stops a track without requesters, which is how the door phone ends.
void VeskAudio::stop(int track, const void* requester, const QString& id, std::optional<int> level)
{
    auto it = m_tracks.find(track);
    if (it == m_tracks.end())
        return;
    SoundTrack& t = it->second;
    if (requester && !id.isNull() && t.requesters.erase(Requester(requester, id)) > 0 && level) {
        auto lv = t.levels.find(*level);
        const int left = (lv == t.levels.end() ? 0 : lv->second) - 1;
        if (left > 0) {
            lv->second = left;
        } else {
            // A level with no requests must leave the map, since updatePlayersMute() tests only
            // for its presence and levelsOpen() returns the map's size.
            if (lv != t.levels.end())
                t.levels.erase(lv);
            updatePlayersMute();
        }
    }
    if ((!t.loop || t.requesters.empty()) && t.player)
        t.player->stop();
}

void VeskAudio::updatePlayersMute()
{
    const auto* options = Vesk::Orvel::GetCoreOptions();
    const bool mute = options && options->mute();
    const bool hideEvents = options && options->eventsHideBar();
    const bool hideAlarms = options && options->alarmsHideBar();
    for (auto& [track, t] : m_tracks) {
        if (!t.player)
            continue;
        bool muted = mute;
        if (track == AlertTrack) {
            // Quiet while every message still open sits in a hidden bar.
            const bool alarms = t.levels.count(kAlarmLevel) > 0;
            const bool events = t.levels.count(kEventLevel) > 0;
            // With events hidden and alarms shown, one open alarm keeps the sound audible, while
            // events alone are muted. With no level open, one hidden bar is enough to mute.
            muted = mute || (hideEvents && hideAlarms) || (hideEvents && !alarms) || (hideAlarms && !events);
        }
        t.player->setMuted(muted);
    }
}

const VeskAudio::SoundTrack* VeskAudio::find(int track) const
{
    auto it = m_tracks.find(track);
    return it == m_tracks.end() ? nullptr : &it->second;
}

int VeskAudio::requesterCount(int track) const
{
    const SoundTrack* t = find(track);
    return t ? static_cast<int>(t->requesters.size()) : 0;
}

bool VeskAudio::hasRequester(int track, const void* requester, const QString& id) const
{
    const SoundTrack* t = find(track);
    return t && t->requesters.count(Requester(requester, id)) > 0;
}

int VeskAudio::levelCount(int track, int level) const
{
    const SoundTrack* t = find(track);
    if (!t)
        return 0;
    auto it = t->levels.find(level);
    return it == t->levels.end() ? 0 : it->second;
}

int VeskAudio::levelsOpen(int track) const
{
    const SoundTrack* t = find(track);
    return t ? static_cast<int>(t->levels.size()) : 0;
}

// Null for an unknown track and also while the track has no player yet. The track keeps ownership.
const ISoundPlayer* VeskAudio::player(int track) const
{
    const SoundTrack* t = find(track);
    return t ? t->player.get() : nullptr;
}
