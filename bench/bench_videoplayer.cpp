// The camera player's cost against FFmpeg's own command over the same stand-in stream: 20 s of
// 1280 x 720 MJPEG at 25 fps over RTSP/TCP on 127.0.0.1, processor time per picture of the
// player's stream (on its thread, converting to RGBA as it does for the screen) against
// `ffmpeg -rtsp_transport tcp -i ... -f null -` in the same run; then the upload of one such
// picture per frame through the player's pixel-unpack buffer against a plain glTexSubImage2D.
// A harness that prints its figures; the goal is the player within 1.5 times the command.
#include "support/RtspStandIn.h"

#include "ui/controls/video/Stream.h"
#include "ui/controls/video/TextureFrame.h"
#include "ui/controls/video/VideoThreadsDestroyer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <cstdio>
#include <memory>
#include <ctime>
#include <sys/resource.h>

namespace F = Vesk::Orvel::Engine::FFmpeg;
using BelvoTest::RtspStandIn;

namespace {

constexpr int kSeconds = 20;
constexpr int kFps = 25;
constexpr QSize kSize(1280, 720);

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double childrenCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Figure
{
    double cpu = 0;
    quint64 pictures = 0;
    double perPictureMs() const { return pictures ? cpu * 1000.0 / double(pictures) : 0; }
};

// The player's stream as its thread runs it, ticks driven back to back (each waits for the next
// picture on the socket), timed by the thread's own processor clock.
Figure player(const QString& url)
{
    Figure figure;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        F::Stream stream(url);
        stream.play();
        const double start = threadCpuSeconds();
        const quint64 before = stream.pictures();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < kSeconds * 1000 && stream.state() == F::StreamState::Running)
            stream.tick();
        figure.cpu = threadCpuSeconds() - start;
        figure.pictures = stream.pictures() - before;
        stream.stop();
    }));
    thread->start();
    while (!thread->wait(10))
        QCoreApplication::processEvents();
    return figure;
}

Figure command(const QString& url)
{
    Figure figure;
    const double before = childrenCpuSeconds();
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-hide_banner", "-nostats", "-loglevel", "info", "-rtsp_transport", "tcp",
                                             "-i", url, "-t", QString::number(kSeconds), "-f", "null", "-"});
    if (!ffmpeg.waitForFinished((kSeconds + 30) * 1000))
        return figure;
    figure.cpu = childrenCpuSeconds() - before;
    const QString err = QString::fromLocal8Bit(ffmpeg.readAllStandardError());
    const auto frames = QRegularExpression(QStringLiteral("frame=\\s*(\\d+)")).globalMatch(err);
    QString last;
    for (auto it = frames; it.hasNext();)
        last = it.next().captured(1);
    figure.pictures = last.toULongLong();
    return figure;
}

void uploads()
{
    QOpenGLContext context;
    QOffscreenSurface surface;
    surface.create();
    if (!context.create() || !context.makeCurrent(&surface)) {
        std::printf("upload: no OpenGL context on this platform (run under a display)\n");
        return;
    }
    QOpenGLFunctions* gl = context.functions();
    const QByteArray picture(kSize.width() * kSize.height() * 4, char(0x7F));
    constexpr int kRounds = 200;
    double pbo = 0;
    double plain = 0;
    {
        F::TextureNode node;
        node.upload(picture, kSize);
        gl->glFinish();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kRounds; ++i)
            node.upload(picture, kSize);
        gl->glFinish();
        pbo = double(clock.nsecsElapsed()) / 1e6 / kRounds;
    }
    {
        GLuint texture = 0;
        gl->glGenTextures(1, &texture);
        gl->glBindTexture(GL_TEXTURE_2D, texture);
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize.width(), kSize.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gl->glFinish();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kRounds; ++i)
            gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize.width(), kSize.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                                picture.constData());
        gl->glFinish();
        plain = double(clock.nsecsElapsed()) / 1e6 / kRounds;
        gl->glDeleteTextures(1, &texture);
    }
    std::printf("upload of 1280 x 720 RGBA, ms per picture: through the pixel buffer %.3f, plain glTexSubImage2D %.3f "
                "(%s)\n",
                pbo, plain, reinterpret_cast<const char*>(gl->glGetString(GL_RENDERER)));
    context.doneCurrent();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("belvo.*.debug=false"));
    F::init();
    RtspStandIn::Options options;
    options.sizes = {kSize};
    options.fps = kFps;
    options.distinctFrames = 25;
    {
        // Each client on a stand-in of its own, one after the other in the same run.
        RtspStandIn forPlayer(options);
        const Figure ours = player(forPlayer.url());
        RtspStandIn forCommand(options);
        const Figure theirs = command(forCommand.url());
        std::printf("%d s of 1280 x 720 MJPEG at %d fps over RTSP/TCP on loopback\n", kSeconds, kFps);
        std::printf("player:  %llu pictures, %.3f s processor, %.3f ms per picture (decode and RGBA)\n",
                    static_cast<unsigned long long>(ours.pictures), ours.cpu, ours.perPictureMs());
        std::printf("ffmpeg:  %llu pictures, %.3f s processor, %.3f ms per picture (decode, null output)\n",
                    static_cast<unsigned long long>(theirs.pictures), theirs.cpu, theirs.perPictureMs());
        if (theirs.perPictureMs() > 0)
            std::printf("ratio:   %.2f (goal <= 1.5)\n", ours.perPictureMs() / theirs.perPictureMs());
    }
    uploads();
    F::release();
    return 0;
}
