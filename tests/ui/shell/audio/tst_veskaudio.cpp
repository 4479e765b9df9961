/*
 * Checks how VeskAudio turns play and stop requests into calls on four sound players, and how
 * their mute follows the options and the open messages. No real sound is made: a SoundLog's
 * factory supplies recording players, and the tests read plays, stops and mute from log.tracks
 * while asking VeskAudio for its own counts. The table-driven cases spell requests as short
 * scripts, which run() translates step by step into calls. Options are set through m_options,
 * which is not passed to VeskAudio, so init() has to reset them before every test row.
 */
#include <QtTest>

#include <memory>

#include "app/settings/CoreOptions.h"
#include "support/TestMain.h"
#include "ui/shell/audio/TrackRows.h"
#include "ui/shell/audio/VeskAudio.h"
#include "ui/shell/support/RecordingSound.h"

using Vesk::Orvel::System::CoreOptions;

namespace {

// The requesters a script names: "a", "b", "c"; "0" is no requester.
int g_requesters[3];

// Only the address matters, as an identity to compare. "b" gives &g_requesters[1]; a name must be
// non-empty and start with a, b or c, as the index is taken straight from its first character.
void* requester(const QString& name)
{
    if (name == QLatin1String("0"))
        return nullptr;
    return &g_requesters[name.at(0).unicode() - 'a'];
}

// "~" is a null message id, nothing between the slashes an empty one.
QString messageId(const QString& text)
{
    // Leaving the text out already spells the empty id, so null needs a sign of its own. The two
    // behave differently: an empty id registers, a null one does not.
    return text == QLatin1String("~") ? QString() : text;
}

} // namespace

class tst_VeskAudio : public QObject
{
    Q_OBJECT

    CoreOptions m_options;

    // Sets all three options on every call, so a caller never inherits one from an earlier row.
    // With a live VeskAudio the setters also act as changes it has to follow, which muteRule()
    // relies on.
    void setOptions(bool mute, bool hideEvents, bool hideAlarms)
    {
        m_options.setMute(mute);
        m_options.setEventsHideBar(hideEvents);
        m_options.setAlarmsHideBar(hideAlarms);
    }

    // Runs one script step: "+a/1/0" plays the alert for requester a, message "1", level 0 and
    // "-a/1/0" withdraws it; "ring:a", "hang:a" the door phone; "touch", "confirm", "aalarm";
    // "M", "E", "A" set mute, hide the events bar, hide the alarms bar.
    void run(VeskAudio& audio, const QString& step)
    {
        if (step.startsWith(QLatin1Char('+')) || step.startsWith(QLatin1Char('-'))) {
            // split() keeps empty parts here, so "+a//0" still gives three: "a", "" and "0". An id
            // can hold neither a slash nor a space, since script() splits the steps at spaces.
            const QStringList p = step.mid(1).split(QLatin1Char('/'));
            // Guards p[2] below. On a failure QCOMPARE returns from run() only, so script() has to
            // look for the failure itself.
            QCOMPARE(p.size(), 3);
            if (step.startsWith(QLatin1Char('+')))
                audio.playAlert(requester(p[0]), messageId(p[1]), p[2].toInt());
            else
                audio.stopAlert(requester(p[0]), messageId(p[1]), p[2].toInt());
        } else if (step.startsWith(QLatin1String("ring:"))) {
            audio.playDoorphone(requester(step.mid(5)));
        } else if (step.startsWith(QLatin1String("hang:"))) {
            audio.stopDoorphone(requester(step.mid(5)));
        } else if (step == QLatin1String("touch")) {
            audio.playTouch();
        } else if (step == QLatin1String("confirm")) {
            audio.playConfirm();
        } else if (step == QLatin1String("aalarm")) {
            audio.playAAlarm();
        } else if (step == QLatin1String("M")) {
            m_options.setMute(true);
        } else if (step == QLatin1String("E")) {
            m_options.setEventsHideBar(true);
        } else if (step == QLatin1String("A")) {
            m_options.setAlarmsHideBar(true);
        } else {
            // A misspelt step must fail the row; ignored, it would leave a script that tests less
            // than it says.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }

private Q_SLOTS:
    // QtTest calls this before each data row as well as each plain test, so a row's "M", "E" or
    // "A" does not leak into the next one.
    void init() { setOptions(false, false, false); }
    void cleanupTestCase() { setOptions(false, false, false); }

    void tracks_data() { addTrackRows(); }

    // Every track gets its file, its loop mode and full volume, and stays idle until played.
    void tracks()
    {
        QFETCH(int, track);
        QFETCH(QString, file);
        QFETCH(bool, loop);
        SoundLog log;
        // log is declared before audio in these tests, so it is destroyed after it and the
        // recording players keep a valid log to the end.
        VeskAudio audio(nullptr, log.factory());
        const SoundLog::Track& t = log.tracks[static_cast<std::size_t>(track)];
        QCOMPARE(t.file, QUrl(file));
        QCOMPARE(t.loop, loop);
        QCOMPARE(t.volume, 100);
        QCOMPARE(t.muted, false);
        QCOMPARE(t.plays, 0);
        QCOMPARE(t.stops, 0);
        QCOMPARE(audio.requesterCount(track), 0);
        QCOMPARE(audio.levelsOpen(track), 0);
    }

    void script_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("track");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("muted");
        // Counts actual starts, not requests: "+a/1/0 +b/2/1" makes two requests but one play,
        // because the track is already held when the second arrives.
        QTest::addColumn<int>("plays");
        // Each start costs one stop as well, so one play reads 1/1 and play then stop reads 1/2. A
        // stop on an idle player is counted too, giving 0/1.
        QTest::addColumn<int>("stops");
        // Counts registered pairs of requester and message id, not distinct requesters: "+a/1/0
        // +a/2/0" gives 2, while repeating "+a/1/0" stays at 1.
        QTest::addColumn<int>("requesters");
        QTest::addColumn<int>("events");
        QTest::addColumn<int>("alarms");

        // Looping alert: started once, kept while anyone holds it.
        QTest::newRow("two messages, one accepted: the sound goes on")
            << "+a/1/0 +b/2/1 -a/1/0" << 0 << true << false << 1 << 1 << 1 << 0 << 1;
        QTest::newRow("both accepted: it stops")
            << "+a/1/0 +b/2/1 -a/1/0 -b/2/1" << 0 << false << false << 1 << 2 << 0 << 0 << 0;
        QTest::newRow("same pair twice: counted once")
            << "+a/1/0 +a/1/0" << 0 << true << false << 1 << 1 << 1 << 1 << 0;
        QTest::newRow("same pair twice, stopped once: the sound stops")
            << "+a/1/0 +a/1/0 -a/1/0" << 0 << false << false << 1 << 2 << 0 << 0 << 0;
        QTest::newRow("two requesters, one message id")
            << "+a/1/0 +b/1/0" << 0 << true << false << 1 << 1 << 2 << 2 << 0;
        QTest::newRow("one requester, two message ids")
            << "+a/1/0 +a/2/0" << 0 << true << false << 1 << 1 << 2 << 2 << 0;
        QTest::newRow("a level loses one of two")
            << "+a/1/0 +b/2/0 -a/1/0" << 0 << true << false << 1 << 1 << 1 << 1 << 0;
        QTest::newRow("an empty message id registers")
            << "+a//0" << 0 << true << false << 1 << 1 << 1 << 1 << 0;
        // As nothing is registered, the second call finds the track unheld and starts it again:
        // two plays, two stops, and still no holder.
        QTest::newRow("a null message id never registers: each play restarts")
            << "+a/~/0 +a/~/0" << 0 << true << false << 2 << 2 << 0 << 0 << 0;
        QTest::newRow("no requester plays without registering")
            << "+0/1/1" << 0 << true << false << 1 << 1 << 0 << 0 << 0;
        // Neither pair was registered: b does not hold message 1 and a does not hold message 2.
        // The one holder remains, so no further stop reaches the player and stops stays at the 1
        // from the start.
        QTest::newRow("withdrawing an unknown pair leaves the holders' sound")
            << "+a/1/0 -b/1/0 -a/2/0" << 0 << true << false << 1 << 1 << 1 << 1 << 0;
        // The stop depends on nobody holding the track after the call, not on a pair having been
        // removed, so it reaches the player even here.
        QTest::newRow("withdrawing with nothing held stops the idle player")
            << "-a/1/0" << 0 << false << false << 0 << 1 << 0 << 0 << 0;

        // The mute rule as levels come and go.
        QTest::newRow("events hidden, only events open: muted while it runs")
            << "E +a/1/0" << 0 << true << true << 1 << 1 << 1 << 1 << 0;
        QTest::newRow("events hidden: an alarm unmutes it")
            << "E +a/1/0 +b/2/1" << 0 << true << false << 1 << 1 << 2 << 1 << 1;
        // Mute follows the levels still open: with the alarm gone only the hidden events level is
        // left. Plays stays 1, so muting and unmuting do not restart the sound.
        QTest::newRow("events hidden: the last alarm accepted mutes it again")
            << "E +a/1/0 +b/2/1 -b/2/1" << 0 << true << true << 1 << 1 << 1 << 1 << 0;
        QTest::newRow("alarms hidden: the first event unmutes it")
            << "A +b/2/1 +a/1/0" << 0 << true << false << 1 << 1 << 2 << 1 << 1;
        QTest::newRow("both bars hidden: muted whatever is open")
            << "E A +a/1/0 +b/2/1" << 0 << true << true << 1 << 1 << 2 << 1 << 1;
        QTest::newRow("hiding after the start mutes at once")
            << "+a/1/0 E" << 0 << true << true << 1 << 1 << 1 << 1 << 0;

        // The door phone registers no one.
        QTest::newRow("door phone: every ring restarts, whoever rings")
            << "ring:a ring:b" << 1 << true << false << 2 << 2 << 0 << 0 << 0;
        QTest::newRow("door phone: any hang-up stops it")
            << "ring:a hang:b" << 1 << false << false << 1 << 2 << 0 << 0 << 0;
        QTest::newRow("door phone: a hang-up without a ring stops the idle player only")
            << "hang:a" << 1 << false << false << 0 << 1 << 0 << 0 << 0;
        QTest::newRow("door phone: muted with everything")
            << "M ring:a" << 1 << true << true << 1 << 1 << 0 << 0 << 0;

        // Clicks play once and restart on every call.
        QTest::newRow("touch twice restarts the click")
            << "touch touch" << 2 << true << false << 2 << 2 << 0 << 0 << 0;
        QTest::newRow("confirm") << "confirm" << 3 << true << false << 1 << 1 << 0 << 0 << 0;
        // Mute silences the player but does not suppress the call: the play is still counted.
        QTest::newRow("muted clicks still play")
            << "M confirm" << 3 << true << true << 1 << 1 << 0 << 0 << 0;
        QTest::newRow("the spare alarm call plays nothing")
            << "aalarm" << 0 << false << false << 0 << 0 << 0 << 0 << 0;
    }

    // A script of requests on a recording player: the named track's player and bookkeeping at
    // the end, and no other track touched.
    void script()
    {
        QFETCH(QString, steps);
        QFETCH(int, track);
        SoundLog log;
        VeskAudio audio(nullptr, log.factory());
        for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            run(audio, step);
            // Stops at the first bad step; going on would report further mismatches caused by a
            // half-run script.
            if (QTest::currentTestFailed())
                return;
        }

        const SoundLog::Track& t = log.tracks[static_cast<std::size_t>(track)];
        // QTEST compares with the current row's column of the given name, so these strings must
        // match those in script_data().
        QTEST(t.playing, "playing");
        QTEST(t.muted, "muted");
        QTEST(t.plays, "plays");
        QTEST(t.stops, "stops");
        QTEST(audio.requesterCount(track), "requesters");
        QTEST(audio.levelCount(track, 0), "events");
        QTEST(audio.levelCount(track, 1), "alarms");
        // Mute is left out of this check, because the mute option applies to the other tracks as
        // well.
        for (int other = 0; other < 4; ++other) {
            if (other == track)
                continue;
            const SoundLog::Track& o = log.tracks[static_cast<std::size_t>(other)];
            QVERIFY2(o.plays == 0 && o.stops == 0, qPrintable(QStringLiteral("track %1 touched").arg(other)));
            QCOMPARE(audio.requesterCount(other), 0);
        }
    }

    void muteRule_data()
    {
        QTest::addColumn<bool>("mute");
        QTest::addColumn<bool>("hideEvents");
        QTest::addColumn<bool>("hideAlarms");
        QTest::addColumn<bool>("eventsOpen");
        QTest::addColumn<bool>("alarmsOpen");
        QTest::addColumn<bool>("alertMuted");

        // Columns: M E A, then which levels have open messages, then the alert track's mute.
        struct Row { bool m, e, a, ev, al, muted; };
        // All 32 combinations of five flags. The alert is muted by M, by E and A together, by E
        // while no alarm is open, or by A while no event is open. So {0,1,0,0,1,0} sounds, as an
        // open alarm outweighs the hidden events bar, while {0,1,0,0,0,1} is muted with nothing
        // open.
        const Row rows[] = {
            {0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 1, 0}, {0, 0, 0, 1, 1, 0},
            {0, 1, 0, 0, 0, 1}, {0, 1, 0, 1, 0, 1}, {0, 1, 0, 0, 1, 0}, {0, 1, 0, 1, 1, 0},
            {0, 0, 1, 0, 0, 1}, {0, 0, 1, 1, 0, 0}, {0, 0, 1, 0, 1, 1}, {0, 0, 1, 1, 1, 0},
            {0, 1, 1, 0, 0, 1}, {0, 1, 1, 1, 0, 1}, {0, 1, 1, 0, 1, 1}, {0, 1, 1, 1, 1, 1},
            {1, 0, 0, 0, 0, 1}, {1, 0, 0, 1, 0, 1}, {1, 0, 0, 0, 1, 1}, {1, 0, 0, 1, 1, 1},
            {1, 1, 0, 0, 0, 1}, {1, 1, 0, 1, 0, 1}, {1, 1, 0, 0, 1, 1}, {1, 1, 0, 1, 1, 1},
            {1, 0, 1, 0, 0, 1}, {1, 0, 1, 1, 0, 1}, {1, 0, 1, 0, 1, 1}, {1, 0, 1, 1, 1, 1},
            {1, 1, 1, 0, 0, 1}, {1, 1, 1, 1, 0, 1}, {1, 1, 1, 0, 1, 1}, {1, 1, 1, 1, 1, 1},
        };
        for (const Row& r : rows) {
            // The name carries all five inputs, so each row's name is unique, such as "M0 E1 A0,
            // open: alarms".
            const QString name = QStringLiteral("M%1 E%2 A%3, open:%4%5")
                                     .arg(int(r.m)).arg(int(r.e)).arg(int(r.a))
                                     .arg(r.ev ? QStringLiteral(" events") : QString())
                                     .arg(r.al ? QStringLiteral(" alarms") : QString());
            QTest::newRow(qPrintable(name)) << r.m << r.e << r.a << r.ev << r.al << r.muted;
        }
    }

    // The same mute whichever comes first: the options (read by the constructor, then the
    // levels opening) or the messages (then the options' change signals).
    void muteRule()
    {
        QFETCH(bool, mute);
        QFETCH(bool, hideEvents);
        QFETCH(bool, hideAlarms);
        QFETCH(bool, eventsOpen);
        QFETCH(bool, alarmsOpen);
        QFETCH(bool, alertMuted);
        const auto open = [&](VeskAudio& audio) {
            // Two requesters at two levels, so each level is opened by its own pair and either can
            // be open alone.
            if (eventsOpen)
                audio.playAlert(&g_requesters[0], QStringLiteral("event"), 0);
            if (alarmsOpen)
                audio.playAlert(&g_requesters[1], QStringLiteral("alarm"), 1);
        };
        // A failed QVERIFY2 leaves the lambda only, so the second order is still tried; the order
        // text tells which of them failed.
        const auto check = [&](const SoundLog& log, const char* order) {
            QVERIFY2(log.tracks[0].muted == alertMuted, order);
            // The bar options concern the alert track alone; tracks 1 to 3 follow the plain mute
            // option.
            for (std::size_t t = 1; t < log.tracks.size(); ++t)
                QVERIFY2(log.tracks[t].muted == mute, order);
        };

        {
            setOptions(mute, hideEvents, hideAlarms);
            SoundLog log;
            VeskAudio audio(nullptr, log.factory());
            open(audio);
            check(log, "options first");
        }
        {
            // Back to plain options before the second VeskAudio exists. Otherwise its constructor
            // would read the row's values and the change signals would go untested. The first one
            // is gone by now, as its block has ended.
            setOptions(false, false, false);
            SoundLog log;
            VeskAudio audio(nullptr, log.factory());
            open(audio);
            setOptions(mute, hideEvents, hideAlarms);
            check(log, "messages first");
        }
    }

    // Deferred players are made once, by the host's call or by the first sound, whichever comes
    // first, and then get what the eager ones get at once: file, volume and the options' mute.
    void deferredPlayers_data()
    {
        QTest::addColumn<bool>("soundFirst");
        QTest::newRow("made by the host") << false;
        QTest::newRow("made by the first sound") << true;
    }

    void deferredPlayers()
    {
        QFETCH(bool, soundFirst);
        // Mute is set before any player exists, so the muted check at the end shows that late
        // players pick up the current options.
        setOptions(true, false, false);
        SoundLog log;
        int made = 0;
        const SoundPlayerFactory recording = log.factory();
        VeskAudio audio(nullptr, [&](int track) {
            ++made;
            return recording(track);
        }, true);
        QCOMPARE(made, 0);
        for (int track = 0; track < 4; ++track)
            QVERIFY(!audio.player(track));

        if (soundFirst)
            audio.playTouch();
        else
            audio.makePlayers();
        // In both rows this call finds the players made already and must add none: made stays at
        // 4, one per track.
        audio.makePlayers();
        audio.playTouch();
        QCOMPARE(made, 4);
        // With the sound first, the touch that made the players must itself be heard, so the
        // second touch brings the count to 2. Made by the host, only the later touch counts.
        QCOMPARE(log.tracks[VeskAudio::TouchTrack].plays, soundFirst ? 2 : 1);
        for (int track = 0; track < 4; ++track) {
            QVERIFY(audio.player(track));
            const SoundLog::Track& t = log.tracks[static_cast<std::size_t>(track)];
            QVERIFY(!t.file.isEmpty());
            QCOMPARE(t.volume, 100);
            QVERIFY(t.muted);
        }
    }

    // The alert and the bookkeeping carry on across mute changes, and closing every level while
    // muted leaves the track muted and stopped, not playing again on unmute.
    void muteKeepsPlaying()
    {
        SoundLog log;
        VeskAudio audio(nullptr, log.factory());
        audio.playAlert(&g_requesters[0], QStringLiteral("1"), 0);
        m_options.setMute(true);
        QVERIFY(log.tracks[0].muted);
        QVERIFY(log.tracks[0].playing);
        QCOMPARE(log.tracks[0].plays, 1);
        // The last holder leaves while the track is muted, so the player has to be stopped now. If
        // it were left running silently, the unmute below would bring back a sound nobody holds.
        audio.stopAlert(&g_requesters[0], QStringLiteral("1"), 0);
        QVERIFY(!log.tracks[0].playing);
        m_options.setMute(false);
        QVERIFY(!log.tracks[0].muted);
        QVERIFY(!log.tracks[0].playing);
        QCOMPARE(log.tracks[0].plays, 1);
    }
};

BELVO_TEST_MAIN(tst_VeskAudio)
#include "tst_veskaudio.moc"
