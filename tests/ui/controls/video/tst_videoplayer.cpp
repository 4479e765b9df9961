// The camera player against the RTSP stand-in on 127.0.0.1, FFmpeg on both sides of a real
// loopback socket: the states and every fault (the waits of the retry pause and of the socket
// time-out shared by one case on separate players), the decoding into the RGBA buffer, the
// painting in a real window, and the decoding threads' lifetime.
#include "support/LoopbackPort.h"
#include "support/MessageCapture.h"
#include "support/RtspStandIn.h"
#include "support/TestMain.h"

#include "ui/controls/video/FfmpegLibrary.h"
#include "ui/controls/video/RenderThead.h"
#include "ui/controls/video/Stream.h"
#include "ui/controls/video/StreamState.h"
#include "ui/controls/video/VideoPlayer.h"
#include "ui/controls/video/VideoThreadsDestroyer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

extern "C" {
#include <libavutil/log.h>
#include <libavutil/pixfmt.h>
}

namespace F = Vesk::Orvel::Engine::FFmpeg;
using BelvoTest::RtspStandIn;
using State = F::StreamState::Enum;

namespace {

int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

QList<State> statesOf(const QSignalSpy& spy)
{
    QList<State> states;
    for (const auto& args : spy)
        states.append(args.at(0).value<State>());
    return states;
}

RtspStandIn::Options optionsWith(RtspStandIn::Fault fault, int closeAfter = 10)
{
    RtspStandIn::Options o;
    o.fault = fault;
    o.closeAfter = closeAfter;
    return o;
}

// The bars' middles in a picture of `width`, as x positions.
int barMiddle(int bar, int width)
{
    const int bars = RtspStandIn::kBars.size();
    return (2 * bar + 1) * width / (2 * bars);
}

bool near(QRgb pixel, quint32 rgb, int tolerance = 8)
{
    return qAbs(qRed(pixel) - int(rgb >> 16 & 0xFF)) <= tolerance
        && qAbs(qGreen(pixel) - int(rgb >> 8 & 0xFF)) <= tolerance
        && qAbs(qBlue(pixel) - int(rgb & 0xFF)) <= tolerance;
}

QString describe(QRgb p)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(p)).arg(qGreen(p)).arg(qBlue(p));
}

// Player with its state journal.
struct Watched
{
    explicit Watched(const QString& url) : player(new F::VideoPlayer), spy(player.get(), &F::VideoPlayer::streamStateChanged)
    {
        player->setUrl(url);
    }
    std::unique_ptr<F::VideoPlayer> player;
    QSignalSpy spy;
    State state() const { return player->streamState(); }
};

} // namespace

class TestVideoPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void helpers_data();
    void helpers();
    void fitRect_data();
    void fitRect();
    void ffmpegOpensWhenAStreamNeedsIt();
    void states();
    void faultsInOneWait();
    void decoding_data();
    void decoding();
    void tickReadsUpToOneVideoPacket();
    void credentialsStayOutOfTheLog();
    void painting();
    void reopenAtAnotherSizeWhileRendering();
    void destroyerAndThreads();

private:
    std::unique_ptr<QQuickWindow> m_window;
};

void TestVideoPlayer::initTestCase()
{
    F::init();
    qRegisterMetaType<State>();
}

void TestVideoPlayer::cleanupTestCase()
{
    m_window.reset();
    F::release();
}

void TestVideoPlayer::helpers_data()
{
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("den");
    QTest::addColumn<int>("interval");
    QTest::newRow("25 fps") << 25 << 1 << 40;
    QTest::newRow("NTSC") << 30000 << 1001 << 33;
    QTest::newRow("unknown 0/1") << 0 << 1 << 40;
    QTest::newRow("undefined 0/0") << 0 << 0 << 40;
    QTest::newRow("half a frame") << 1 << 2 << 1000;
    QTest::newRow("below 1 fps") << 1 << 10 << 1000;
    QTest::newRow("above 1000 fps") << 5000 << 1 << 1;
    QTest::newRow("negative") << -25 << 1 << 40;
}

void TestVideoPlayer::helpers()
{
    QFETCH(int, num);
    QFETCH(int, den);
    QFETCH(int, interval);
    QCOMPARE(F::Stream::frameIntervalMs(num, den), interval);

    // The full-range JPEG formats and their plain counterparts.
    QCOMPARE(F::Stream::scalerSourceFormat(AV_PIX_FMT_YUVJ420P), int(AV_PIX_FMT_YUV420P));
    QCOMPARE(F::Stream::scalerSourceFormat(AV_PIX_FMT_YUVJ422P), int(AV_PIX_FMT_YUV422P));
    QCOMPARE(F::Stream::scalerSourceFormat(AV_PIX_FMT_YUVJ444P), int(AV_PIX_FMT_YUV444P));
    QCOMPARE(F::Stream::scalerSourceFormat(AV_PIX_FMT_YUVJ440P), int(AV_PIX_FMT_YUV440P));
    QCOMPARE(F::Stream::scalerSourceFormat(AV_PIX_FMT_YUV420P), int(AV_PIX_FMT_YUV420P));
    QCOMPARE(F::Stream::scalerSourceFormat(AV_PIX_FMT_NV12), int(AV_PIX_FMT_NV12));
}

void TestVideoPlayer::fitRect_data()
{
    QTest::addColumn<QSizeF>("frame");
    QTest::addColumn<QSizeF>("item");
    QTest::addColumn<QRectF>("rect");
    QTest::newRow("wide in square") << QSizeF(1920, 1080) << QSizeF(960, 960) << QRectF(0, 210, 960, 540);
    QTest::newRow("4:3 in 16:9") << QSizeF(320, 240) << QSizeF(960, 540) << QRectF(120, 0, 720, 540);
    QTest::newRow("same size") << QSizeF(320, 240) << QSizeF(320, 240) << QRectF(0, 0, 320, 240);
    QTest::newRow("odd margin") << QSizeF(100, 100) << QSizeF(301, 200) << QRectF(50, 0, 200, 200);
}

void TestVideoPlayer::fitRect()
{
    QFETCH(QSizeF, frame);
    QFETCH(QSizeF, item);
    QFETCH(QRectF, rect);
    QCOMPARE(F::VideoPlayer::fitRect(frame, item), rect);
}

void TestVideoPlayer::ffmpegOpensWhenAStreamNeedsIt()
{
    // The program's own opening: every entry point is the function this test links, so the
    // player calls into the very libraries the headers describe.
    const F::Library* av = F::library();
    QVERIFY(av);
    QVERIFY(F::libraryOpened());
#define BELVO_SAME_ENTRY(lib, name) QVERIFY2(av->name == &::name, #name);
    BELVO_FFMPEG_FUNCTIONS(BELVO_SAME_ENTRY)
#undef BELVO_SAME_ENTRY

    // A library that cannot be opened is named in the log; nothing half-resolved comes back.
    const QStringList missing{QStringLiteral("libavutil"), QStringLiteral("libswscale"), QStringLiteral("libavcodec"),
                              QStringLiteral("libbelvo-absent-avformat")};
    {
        BelvoTest::MessageCapture capture(false);
        QVERIFY(!F::Library::open(missing));
        const QStringList warnings = capture.texts(QtWarningMsg);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(QLatin1String("libbelvo-absent-avformat"))
                     && warnings.first().contains(QLatin1String("the video stays empty")),
                 qPrintable(warnings.first()));
    }
}

void TestVideoPlayer::states()
{
    RtspStandIn first;
    RtspStandIn second;

    // No address: play leaves it stopped; stop before any play does nothing.
    Watched empty{QString()};
    empty.player->stop();
    empty.player->play();
    QTest::qWait(300);
    QCOMPARE(empty.state(), State::Stopped);
    QCOMPARE(empty.spy.count(), 0);

    Watched w(first.url());
    w.player->stop();
    QTest::qWait(50);
    QCOMPARE(w.spy.count(), 0);
    w.player->play();
    QTRY_COMPARE_WITH_TIMEOUT(w.state(), State::Running, 10000);
    QCOMPARE(statesOf(w.spy), (QList<State>{State::Opening, State::Running}));
    QVERIFY2(first.transports().value(0).startsWith(QLatin1String("RTP/AVP/TCP")), qPrintable(first.transports().value(0)));
    QVERIFY(first.transports().value(0).contains(QLatin1String("interleaved=0-1")));

    // A second play re-opens on the same thread; a new address does not reach the stream.
    const int threads = threadCount();
    w.spy.clear();
    w.player->setUrl(second.url());
    QCOMPARE(w.player->url(), second.url());
    w.player->play();
    QTRY_COMPARE_WITH_TIMEOUT(w.spy.count(), 3, 10000);
    QCOMPARE(statesOf(w.spy), (QList<State>{State::Stopped, State::Opening, State::Running}));
    QCOMPARE(threadCount(), threads);
    QCOMPARE(first.connections(), 2);
    QCOMPARE(second.connections(), 0);

    // stop ends the session with a TEARDOWN; the change arrives queued, after the call.
    w.spy.clear();
    w.player->stop();
    QCOMPARE(w.spy.count(), 0);
    QTRY_COMPARE(w.state(), State::Stopped);
    QTRY_COMPARE(first.count(QStringLiteral("TEARDOWN")), 2);
}

void TestVideoPlayer::faultsInOneWait()
{
    // Each fault on a player of its own, all in one wait: the retry pause is 3 s, the socket
    // time-out 5 s.
    RtspStandIn notFound(optionsWith(RtspStandIn::Fault::Describe404));
    RtspStandIn audioOnly(optionsWith(RtspStandIn::Fault::AudioOnly));
    RtspStandIn closing(optionsWith(RtspStandIn::Fault::CloseAfterFrames, 10));
    RtspStandIn closingStopped(optionsWith(RtspStandIn::Fault::CloseAfterFrames, 5));
    RtspStandIn silent(optionsWith(RtspStandIn::Fault::SilenceAfterPlay, 25));
    RtspStandIn mute(optionsWith(RtspStandIn::Fault::NoAnswer));
    RtspStandIn noPicture(optionsWith(RtspStandIn::Fault::CloseAfterFrames, 0));

    // A camera that never sends a picture leaves the stream without a size (0 x 0): the open
    // fails before any size or buffer is told to the item.
    {
        F::Stream stream(noPicture.url());
        QSignalSpy sizes(&stream, &F::Stream::frameSizeChanged);
        stream.play();
        QCOMPARE(stream.state(), State::InitError);
        QCOMPARE(sizes.count(), 0);
        QMutexLocker lock(stream.mutex());
        QCOMPARE(stream.lockedFrameSize(), QSize(1, 1));
        QVERIFY(stream.lockedPicture().isEmpty());
    }

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bars.avi"));
    QProcess make;
    make.start(QStringLiteral("ffmpeg"), {"-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=5",
                                          "-t", "1", "-c:v", "mjpeg", file});
    QVERIFY(make.waitForFinished(30000));
    QVERIFY(QFile::exists(file));

    Watched closedPort(QStringLiteral("rtsp://127.0.0.1:%1/cam").arg(BelvoTest::freeLoopbackPort()));
    Watched w404(notFound.url());
    Watched wAudio(audioOnly.url());
    Watched wClose(closing.url());
    Watched wStopped(closingStopped.url());
    Watched wSilent(silent.url());
    Watched wPath(file);
    Watched wFileUrl(QStringLiteral("file:") + file);
    Watched wConcat(QStringLiteral("concat:") + file);
    Watched wNoPicture(noPicture.url());
    auto wMute = std::make_unique<Watched>(mute.url());

    QElapsedTimer clock;
    clock.start();
    for (Watched* w : {&closedPort, &w404, &wAudio, &wClose, &wStopped, &wSilent, &wPath, &wFileUrl, &wConcat,
                       &wNoPicture, wMute.get()})
        w->player->play();

    // A closed stream that is stopped within the retry pause is not opened again.
    bool stoppedOnError = false;
    connect(wStopped.player.get(), &F::VideoPlayer::streamStateChanged, this, [&](State s) {
        if (s == State::PlayError && !stoppedOnError) {
            stoppedOnError = true;
            wStopped.player->stop();
        }
    });
    qint64 firstCloseError = -1;
    qint64 secondConnection = -1;
    qint64 silentRunning = -1;
    qint64 silentError = -1;
    qint64 muteClosed = -1;
    qint64 muteDestroyed = -1;
    const qint64 end = 8500;
    while (clock.elapsed() < end) {
        QTest::qWait(20);
        const qint64 t = clock.elapsed();
        if (firstCloseError < 0 && wClose.state() == State::PlayError)
            firstCloseError = t;
        if (secondConnection < 0 && closing.connections() == 2)
            secondConnection = t;
        if (silentRunning < 0 && wSilent.state() == State::Running)
            silentRunning = t;
        if (silentError < 0 && wSilent.state() == State::PlayError)
            silentError = t;
        // The player destroyed while its camera never answers: its connection goes at once,
        // long before the socket time-out.
        if (!wMute && muteClosed < 0 && mute.closedConnections() == 1)
            muteClosed = t;
        if (wMute && mute.connections() == 1 && t > 500) {
            wMute.reset();
            muteDestroyed = t;
        }
    }

    for (Watched* w : {&closedPort, &w404, &wAudio, &wPath, &wFileUrl, &wConcat, &wNoPicture}) {
        QCOMPARE(w->state(), State::InitError);
        // No retry after an open fault, which passes through Stopped.
        QCOMPARE(statesOf(w->spy), (QList<State>{State::Opening, State::Stopped, State::InitError}));
    }
    QCOMPARE(notFound.connections(), 1);
    QCOMPARE(audioOnly.connections(), 1);
    QCOMPARE(noPicture.connections(), 2);
    QVERIFY(muteDestroyed > 0);
    QVERIFY2(muteClosed > 0 && muteClosed - muteDestroyed < 2000,
             qPrintable(QStringLiteral("%1 -> %2").arg(muteDestroyed).arg(muteClosed)));

    QVERIFY(firstCloseError > 0);
    QVERIFY2(secondConnection - firstCloseError >= 2800 && secondConnection - firstCloseError < 4000,
             qPrintable(QStringLiteral("%1 -> %2").arg(firstCloseError).arg(secondConnection)));
    QVERIFY(statesOf(wClose.spy).mid(0, 6)
            == (QList<State>{State::Opening, State::Running, State::PlayError, State::Stopped, State::Opening,
                             State::Running}));

    QVERIFY(stoppedOnError);
    QCOMPARE(wStopped.state(), State::Stopped);
    QCOMPARE(closingStopped.connections(), 1);

    // The camera that falls silent ends in a play fault at the socket time-out, not frozen.
    QVERIFY(silentRunning > 0);
    QVERIFY2(silentError - silentRunning >= 4500 && silentError - silentRunning < 7500,
             qPrintable(QStringLiteral("%1 -> %2").arg(silentRunning).arg(silentError)));
}

void TestVideoPlayer::decoding_data()
{
    QTest::addColumn<int>("codec");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("silentVideo");
    QTest::newRow("mjpeg") << int(RtspStandIn::Codec::Mjpeg) << int(AV_PIX_FMT_YUVJ420P) << false;
    QTest::newRow("mpeg4") << int(RtspStandIn::Codec::Mpeg4) << int(AV_PIX_FMT_YUV420P) << false;
    // The second stream never completes, so the open reads until the analyse duration is used up.
    QTest::newRow("mjpeg beside a silent stream") << int(RtspStandIn::Codec::Mjpeg) << int(AV_PIX_FMT_YUVJ420P)
                                                 << true;
}

void TestVideoPlayer::decoding()
{
    QFETCH(int, codec);
    QFETCH(bool, silentVideo);
    RtspStandIn::Options options;
    options.codec = RtspStandIn::Codec(codec);
    if (silentVideo)
        options.fault = RtspStandIn::Fault::SilentVideo;
    RtspStandIn camera(options);

    // The stream driven on this thread; the stand-in answers from its own.
    F::Stream stream(camera.url());
    QSignalSpy sizes(&stream, &F::Stream::frameSizeChanged);
    const int level = av_log_get_level();
    av_log_set_level(AV_LOG_VERBOSE);
    {
        BelvoTest::MessageCapture capture(false);
        stream.play();
        // FFmpeg tells where it stopped analysing; half a second of the stream, not its default 5 s.
        QCOMPARE(capture.contains(QStringLiteral("max_analyze_duration 500000 reached")), silentVideo);
    }
    av_log_set_level(level);
    QCOMPARE(stream.state(), State::Running);
    QCOMPARE(sizes.count(), 1);
    QCOMPARE(sizes.at(0).at(0).toSize(), QSize(320, 240));
    QCOMPARE(stream.intervalMs(), 40);
    for (int i = 0; i < 5; ++i)
        stream.tick();
    QCOMPARE(stream.state(), State::Running);
    QVERIFY(stream.pictures() >= 4);

    QMutexLocker lock(stream.mutex());
    QCOMPARE(stream.lockedFrameSize(), QSize(320, 240));
    QCOMPARE(stream.lockedPicture().size(), 320 * 240 * 4);
    QVERIFY(stream.takeNewPicture());
    QVERIFY(!stream.takeNewPicture());
    const QImage picture(reinterpret_cast<const uchar*>(stream.lockedPicture().constData()), 320, 240,
                         QImage::Format_RGBA8888);
    for (int bar = 0; bar < RtspStandIn::kBars.size(); ++bar) {
        const QRgb p = picture.pixel(barMiddle(bar, 320), 120);
        QVERIFY2(near(p, RtspStandIn::kBars[bar]),
                 qPrintable(QStringLiteral("bar %1: %2").arg(bar).arg(describe(p))));
    }
}

void TestVideoPlayer::tickReadsUpToOneVideoPacket()
{
    // Audio packets at twice the video's rate: every tick still hands one video packet to the
    // decoder, so the picture keeps up with the camera.
    RtspStandIn camera(optionsWith(RtspStandIn::Fault::AddedAudio));
    F::Stream stream(camera.url());
    stream.play();
    QCOMPARE(stream.state(), State::Running);
    const quint64 before = stream.pictures();
    constexpr int kTicks = 20;
    for (int i = 0; i < kTicks; ++i)
        stream.tick();
    QCOMPARE(stream.state(), State::Running);
    QCOMPARE(stream.pictures() - before, quint64(kTicks));
}

void TestVideoPlayer::credentialsStayOutOfTheLog()
{
    RtspStandIn::Options options = optionsWith(RtspStandIn::Fault::BasicChallenge);
    RtspStandIn camera(options);

    // FFmpeg at its most talkative, and stderr caught in a file.
    const int level = av_log_get_level();
    av_log_set_level(AV_LOG_DEBUG);
    QTemporaryDir dir;
    const QString errPath = dir.filePath(QStringLiteral("stderr"));
    fflush(stderr);
    const int saved = dup(2);
    const int err = ::open(QFile::encodeName(errPath).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(err, 2);
    ::close(err);
    State state;
    QStringList texts;
    {
        BelvoTest::MessageCapture capture(false);
        F::Stream stream(camera.url(QStringLiteral("user:secret")));
        stream.play();
        state = stream.state();
        stream.tick();
        stream.stop();
        texts = capture.texts();
    }
    fflush(stderr);
    dup2(saved, 2);
    ::close(saved);
    av_log_set_level(level);

    QCOMPARE(state, State::Running);
    QVERIFY(camera.authorizations().contains(QStringLiteral("Basic ") + QString::fromLatin1(QByteArray("user:secret").toBase64())));
    QVERIFY2(!texts.isEmpty(), "FFmpeg's messages reach the log");
    const QString base64 = QString::fromLatin1(QByteArray("user:secret").toBase64());
    for (const QString& text : qAsConst(texts)) {
        QVERIFY2(!text.contains(QLatin1String("secret")) && !text.contains(base64), qPrintable(text));
    }
    QFile errFile(errPath);
    QVERIFY(errFile.open(QIODevice::ReadOnly));
    const QByteArray errText = errFile.readAll();
    QVERIFY2(!errText.contains("secret") && !errText.contains(base64.toLatin1()), errText.constData());
}

void TestVideoPlayer::painting()
{
    RtspStandIn camera;
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(960, 540);
    m_window->setColor(Qt::black);
    auto* player = new F::VideoPlayer(m_window->contentItem());
    player->setSize(QSizeF(960, 540));
    player->setUrl(camera.url());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    player->play();
    QTRY_COMPARE_WITH_TIMEOUT(player->streamState(), State::Running, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(player->uploads() >= 3, 10000);

    // 320 x 240 fitted into 960 x 540: (120, 0, 720, 540).
    const QImage shot = m_window->grabWindow();
    QCOMPARE(shot.size(), QSize(960, 540));
    for (int bar = 0; bar < RtspStandIn::kBars.size(); ++bar) {
        const QRgb p = shot.pixel(120 + barMiddle(bar, 720), 270);
        QVERIFY2(near(p, RtspStandIn::kBars[bar]), qPrintable(QStringLiteral("bar %1: %2").arg(bar).arg(describe(p))));
    }
    QVERIFY(near(shot.pixel(60, 270), 0x000000, 0));
    QVERIFY(near(shot.pixel(900, 270), 0x000000, 0));
    // Nearest filtering at 2.25 times the picture's width: every picture column covers two or
    // three window columns of the very same colour, where a blending filter leaves single
    // columns of in-between colours at each bar's edge.
    int run = 1;
    for (int x = 121; x <= 840; ++x) {
        if (x < 840 && shot.pixel(x, 270) == shot.pixel(x - 1, 270)) {
            ++run;
            continue;
        }
        QVERIFY2(run >= 2, qPrintable(QStringLiteral("a run of %1 ending at x %2").arg(run).arg(x)));
        run = 1;
    }

    // No new picture, no upload, though the window keeps drawing.
    player->stop();
    QTRY_COMPARE(player->streamState(), State::Stopped);
    QTest::qWait(100);
    const int uploads = player->uploads();
    QSignalSpy swapped(m_window.get(), &QQuickWindow::frameSwapped);
    QTRY_VERIFY(swapped.count() >= 10);
    QCOMPARE(player->uploads(), uploads);
    delete player;
}

void TestVideoPlayer::reopenAtAnotherSizeWhileRendering()
{
    // The second connection is a smaller camera: the size, the buffer and the new-picture flag
    // change together while the render thread keeps copying.
    RtspStandIn::Options options;
    options.sizes = {QSize(640, 480), QSize(320, 240)};
    RtspStandIn camera(options);
    QVERIFY(m_window);
    auto* player = new F::VideoPlayer(m_window->contentItem());
    player->setSize(QSizeF(960, 540));
    player->setUrl(camera.url());
    player->play();
    QTRY_COMPARE_WITH_TIMEOUT(player->streamState(), State::Running, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(player->uploads() >= 3, 10000);
    const int before = player->uploads();
    player->play();
    QTRY_COMPARE_WITH_TIMEOUT(camera.connections(), 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(player->streamState(), State::Running, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(player->uploads() >= before + 3, 10000);
    const QImage shot = m_window->grabWindow();
    QVERIFY(near(shot.pixel(120 + barMiddle(5, 720), 270), RtspStandIn::kBars[5]));
    delete player;
}

void TestVideoPlayer::destroyerAndThreads()
{
    QVERIFY(F::destroyer());
    QTRY_COMPARE_WITH_TIMEOUT(F::destroyer()->pending(), 0, 5000);

    // A destroyed player's finished thread goes at the destroyer's next check.
    {
        F::VideoPlayer player;
        player.play();
        QTest::qWait(100);
    }
    QCOMPARE(F::destroyer()->pending(), 1);
    QElapsedTimer clock;
    clock.start();
    QTRY_COMPARE_WITH_TIMEOUT(F::destroyer()->pending(), 0, 3000);
    QVERIFY2(clock.elapsed() >= 800, qPrintable(QString::number(clock.elapsed())));

    // Many players made and destroyed, some over a real stream: no thread is left behind.
    RtspStandIn camera;
    const int withStandIn = threadCount();
    for (int i = 0; i < 100; ++i) {
        F::VideoPlayer player;
        if (i % 20 == 0) {
            player.setUrl(camera.url());
            QSignalSpy running(&player, &F::VideoPlayer::streamStateChanged);
            player.play();
            QTRY_COMPARE_WITH_TIMEOUT(player.streamState(), State::Running, 10000);
        } else {
            player.play();
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(F::destroyer()->pending(), 0, 5000);
    QTRY_COMPARE(threadCount(), withStandIn);

    // release waits for every thread still listed.
    for (int i = 0; i < 5; ++i) {
        F::VideoPlayer player;
        player.play();
    }
    QVERIFY(F::destroyer()->pending() > 0);
    F::release();
    // Joined threads leave the kernel's list a moment after their join.
    QTRY_COMPARE_WITH_TIMEOUT(threadCount(), withStandIn, 1000);
    QVERIFY(!F::destroyer());
    F::init();
}

BELVO_TEST_MAIN(TestVideoPlayer)
#include "tst_videoplayer.moc"
