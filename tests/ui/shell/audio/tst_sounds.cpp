/*
 * Checks the shell's sounds from the bytes up to playback: the resource folder's content, the RIFF
 * structure and samples of each file, the generator's own check, and the players behind VeskAudio.
 * initTestCase() comes first because the files are read from resource paths. waveFile() walks the
 * chunks by hand, without Qt Multimedia, so a broken file can be told from a playback problem.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QMediaPlayer>
#include <QMediaPlaylist>
#include <QProcess>
#include <QtEndian>

#include "support/TestMain.h"
#include "ui/shell/audio/TrackRows.h"
#include "ui/shell/ShellResources.h"
#include "ui/shell/audio/MediaSoundPlayer.h"
#include "ui/shell/audio/VeskAudio.h"

namespace {

// RIFF numbers are little-endian whatever the host is, and the read needs no alignment. Nothing
// checks the range here: the caller makes sure that four bytes follow at.
quint32 u32(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 u16(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

} // namespace

class tst_Sounds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Vesk::Orvel::Engine::initShellResources(); }

    // The folder holds the seven sounds and nothing else.
    void folder()
    {
        QStringList names = QDir(QStringLiteral(":/Classic/Sound")).entryList(QDir::Files);
        // The expected list has to keep QString's plain character order, where '.' comes before
        // '3' and '3' before '_'.
        names.sort();
        QCOMPARE(names, QStringList({"alarm.wav", "confirm.wav", "ed_alarm_light_hard.wav", "ed_domofon.wav",
                                     "touch.wav", "touch3.wav", "touch_new.wav"}));
    }

    void waveFile_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* n : {"ed_alarm_light_hard.wav", "ed_domofon.wav", "touch3.wav", "confirm.wav", "alarm.wav",
                              "touch.wav", "touch_new.wav"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }

    // Each file is a RIFF WAVE of PCM samples whose chunk sizes add up, short, audible, and
    // starting and ending at silence so that a loop or a restart does not click.
    void waveFile()
    {
        QFETCH(QString, name);
        QFile f(QStringLiteral(":/Classic/Sound/") + name);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        // 44 bytes are the headers alone: 12 for RIFF, 8 + 16 for the format chunk and 8 for the
        // head of the data chunk.
        QVERIFY(b.size() > 44);
        QCOMPARE(b.left(4), QByteArray("RIFF"));
        // The RIFF size leaves out the first eight bytes, the id and the size field itself.
        QCOMPARE(u32(b, 4), quint32(b.size() - 8));
        QCOMPARE(b.mid(8, 4), QByteArray("WAVE"));

        int at = 12;
        quint16 channels = 0, blockAlign = 0, bits = 0;
        quint32 rate = 0;
        QByteArray data;
        while (at + 8 <= b.size()) {
            const QByteArray id = b.mid(at, 4);
            const quint32 size = u32(b, at + 4);
            // Widened to 64 bits because a huge size would wrap round in 32 and pass. Once this
            // holds, the casts of size to int below lose nothing.
            QVERIFY2(at + 8 + qint64(size) <= b.size(), id.constData());
            if (id == "fmt ") {
                // The furthest field read below ends at at + 24, which is the end of a 16-byte
                // body.
                QVERIFY(size >= 16);
                QCOMPARE(u16(b, at + 8), quint16(1)); // PCM
                channels = u16(b, at + 10);
                rate = u32(b, at + 12);
                blockAlign = u16(b, at + 20);
                bits = u16(b, at + 22);
                QCOMPARE(u32(b, at + 16), rate * blockAlign);
                QCOMPARE(blockAlign, quint16(channels * bits / 8));
            } else if (id == "data") {
                // channels stays 0 until a format chunk was read, so this also checks the order of
                // the chunks.
                QVERIFY2(channels > 0, "data before fmt");
                data = b.mid(at + 8, int(size));
            }
            // Chunks are padded to an even length and the size does not count the pad byte: a body
            // of 5 moves on by 8 + 5 + 1 = 14.
            at += 8 + int(size) + int(size & 1);
        }
        QCOMPARE(at, b.size());
        QCOMPARE(channels, quint16(1));
        QCOMPARE(bits, quint16(16));
        QVERIFY(rate >= 8000);
        QVERIFY(!data.isEmpty());
        QCOMPARE(data.size() % blockAlign, 0);

        // Two bytes a sample holds because mono and 16 bits were checked above; the rate check
        // likewise keeps the division below from zero.
        const int samples = data.size() / 2;
        const double seconds = double(samples) / rate;
        QVERIFY2(seconds >= 0.01 && seconds <= 2.0, qPrintable(QString::number(seconds)));
        int peak = 0;
        for (int i = 0; i < samples; ++i)
            peak = qMax(peak, qAbs(int(qFromLittleEndian<qint16>(data.constData() + 2 * i))));
        QVERIFY2(peak > 3000, qPrintable(QString::number(peak)));
        QVERIFY(qAbs(int(qFromLittleEndian<qint16>(data.constData()))) < 200);
        QVERIFY(qAbs(int(qFromLittleEndian<qint16>(data.constData() + data.size() - 2))) < 200);
    }

    // The committed files are what the generator writes.
    void generatorCurrent()
    {
        const QString root = qEnvironmentVariable("BELVO_TEST_SOURCE_DIR");
        QVERIFY(!root.isEmpty());
        QProcess p;
        p.start(QStringLiteral("python3"), {root + QStringLiteral("/tools/sounds/make_sounds.py"), QStringLiteral("--check")});
        // False when the script could not be started as well as when it runs longer than a minute.
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAllStandardOutput().constData());
    }

    void mediaPlayer_data() { addTrackRows(); }

    // The program's own players, played through the slots: Qt Multimedia loads each file
    // without a resource or format error and learns its length; a played-once click plays again
    // on the next call after it ended.
    void mediaPlayer()
    {
        QFETCH(int, track);
        QFETCH(QString, file);
        QFETCH(bool, loop);
        VeskAudio audio;
        const auto* player = dynamic_cast<const MediaSoundPlayer*>(audio.player(track));
        QVERIFY(player);
        const QMediaPlayer* media = player->mediaPlayer();
        QCOMPARE(player->playlist()->playbackMode(), loop ? QMediaPlaylist::Loop : QMediaPlaylist::CurrentItemOnce);
        QCOMPARE(player->playlist()->mediaCount(), 1);
        QCOMPARE(player->playlist()->media(0).request().url(), QUrl(file));
        QCOMPARE(media->volume(), 100);

        // The spies are attached before the first play() so that no early signal is missed. The
        // string form names the signal error(QMediaPlayer::Error) apart from the getter error().
        QSignalSpy statuses(media, SIGNAL(mediaStatusChanged(QMediaPlayer::MediaStatus)));
        QSignalSpy errors(media, SIGNAL(error(QMediaPlayer::Error)));
        QSignalSpy durations(media, SIGNAL(durationChanged(qint64)));
        int requester = 0;
        const auto play = [&] {
            switch (track) {
            case 0: audio.playAlert(&requester, QStringLiteral("1"), 1); break;
            case 1: audio.playDoorphone(&requester); break;
            case 2: audio.playTouch(); break;
            default: audio.playConfirm(); break;
            }
        };
        // Searches all statuses recorded so far, not the current one: a short click can be loaded
        // and over between two polls.
        const auto seen = [&](QMediaPlayer::MediaStatus s) {
            for (const QList<QVariant>& args : statuses)
                if (args.at(0).value<QMediaPlayer::MediaStatus>() == s)
                    return true;
            return false;
        };
        const auto loaded = [&] {
            return seen(QMediaPlayer::LoadedMedia) || seen(QMediaPlayer::BufferedMedia) || seen(QMediaPlayer::EndOfMedia);
        };
        const auto length = [&] {
            for (const QList<QVariant>& args : durations)
                if (args.at(0).toLongLong() > 0)
                    return args.at(0).toLongLong();
            return qint64(0);
        };

        play();
        // An error ends the wait too, so a failed load is reported at once with its text instead
        // of after ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty() || (loaded() && length() > 0), 10000);
        QVERIFY2(errors.isEmpty(), qPrintable(media->errorString()));
        QVERIFY(!seen(QMediaPlayer::InvalidMedia));
        QVERIFY2(length() < 2000, qPrintable(QString::number(length())));
        // A looping track has no end to wait for; that it is still playing is the whole check.
        if (loop) {
            QCOMPARE(media->state(), QMediaPlayer::PlayingState);
            return;
        }

        QTRY_VERIFY_WITH_TIMEOUT(seen(QMediaPlayer::EndOfMedia), 10000);
        QTRY_COMPARE(media->state(), QMediaPlayer::StoppedState);
        // Without this the end recorded for the first play would satisfy the wait below, and the
        // second play would go unchecked.
        statuses.clear();
        play();
        QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty() || seen(QMediaPlayer::EndOfMedia), 10000);
        QVERIFY2(errors.isEmpty(), qPrintable(media->errorString()));
    }
};

BELVO_TEST_MAIN(tst_Sounds)
#include "tst_sounds.moc"
