/*
 * Loads the four FFmpeg libraries at run time and resolves their functions into one table of
 * pointers. library opens the table once and publishes it in openedLibrary, which the log
 * callback, libraryOpened and releaseLibrary read without causing an open. The network flag is
 * kept apart from it, so that network start-up can be undone and repeated while the table stays.
 */
#include "ui/controls/video/FfmpegLibrary.h"

#include "ui/controls/ControlsLog.h"

#include <QLibrary>
#include <QRegularExpression>

#include <atomic>
#include <cstdarg>

extern "C" {
#include <libavcodec/version.h>
#include <libavformat/version.h>
#include <libavutil/version.h>
#include <libswscale/version.h>
}

namespace Vesk::Orvel::Engine::FFmpeg {

namespace {

// The order is shared with kMajors and with the file names given to open, and the names are those
// used in the header's function list; all of them must change together.
enum Part { avutil, swscale, avcodec, avformat, kParts };

// Taken from the headers compiled against, since structures are shared with the libraries and
// their layout may differ between major versions.
const int kMajors[kParts] = {LIBAVUTIL_VERSION_MAJOR, LIBSWSCALE_VERSION_MAJOR, LIBAVCODEC_VERSION_MAJOR,
                             LIBAVFORMAT_VERSION_MAJOR};

std::atomic<const Library*> openedLibrary{nullptr};
// Whether FFmpeg's network start-up ran since the host's last release.
std::atomic<bool> networkStarted{false};

// FFmpeg's own messages go into the log at debug level, never to stderr, with the credentials
// a camera address or an RTSP request carries masked.
void logMessage(void* context, int level, const char* format, va_list args)
{
    // FFmpeg may log from its own threads, hence the atomic pointer. A higher level means a less
    // important message.
    const Library* av = openedLibrary.load();
    if (!av || level > av->av_log_get_level() || !lcControls().isDebugEnabled())
        return;
    // Longer messages are cut to fit, with the closing zero kept.
    char line[1024];
    int prefix = 1;
    av->av_log_format_line2(context, level, format, args, line, sizeof line, &prefix);
    QString text = QString::fromUtf8(line).trimmed();
    static const QRegularExpression userInfo(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://)[^/@\\s]*@"));
    static const QRegularExpression authorization(QStringLiteral("(Authorization:)[^\\r\\n]*"),
                                                  QRegularExpression::CaseInsensitiveOption);
    text.replace(userInfo, QStringLiteral("\\1***@"));
    text.replace(authorization, QStringLiteral("\\1 ***"));
    if (!text.isEmpty())
        qCDebug(lcControls, "ffmpeg: %s", qUtf8Printable(text));
}

} // namespace

std::unique_ptr<Library> Library::open(const QStringList& files)
{
    // The list is indexed by Part below, so the count must match exactly.
    if (files.size() != kParts) {
        qCWarning(lcControls, "FFmpeg cannot be opened: %d libraries named, %d needed", int(files.size()), int(kParts));
        return nullptr;
    }
    // Never unloaded: the decoders' threads and FFmpeg's own may still run code of it at exit.
    QLibrary parts[kParts];
    // avutil comes first because the other three depend on it, and avcodec comes before avformat
    // for the same reason.
    for (int k = 0; k < kParts; ++k) {
        parts[k].setFileNameAndVersion(files.at(k), kMajors[k]);
        if (!parts[k].load()) {
            qCWarning(lcControls, "FFmpeg cannot be opened, the video stays empty: %s",
                      qUtf8Printable(parts[k].errorString()));
            return nullptr;
        }
    }
    auto library = std::make_unique<Library>();
    // A missing function does not end the search, so one failed start logs all that are missing.
    bool complete = true;
    const auto resolve = [&](Part part, const char* name, auto& entry) {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(parts[part].resolve(name));
        if (!entry) {
            qCWarning(lcControls, "FFmpeg cannot be opened, the video stays empty: %s has no %s",
                      qUtf8Printable(parts[part].fileName()), name);
            complete = false;
        }
    };
// Expands to one resolve call per entry of the header's list, so a new function needs only a new
// entry there.
#define BELVO_FFMPEG_RESOLVE(lib, name) resolve(lib, #name, library->name);
    BELVO_FFMPEG_FUNCTIONS(BELVO_FFMPEG_RESOLVE)
#undef BELVO_FFMPEG_RESOLVE
    if (!complete)
        return nullptr;
    return library;
}

const Library* library()
{
    // Threads that arrive during the first call wait for it. A failure is kept too: later calls
    // return null without trying again.
    static const std::unique_ptr<Library> theLibrary = [] {
        std::unique_ptr<Library> library =
            Library::open({QStringLiteral("libavutil"), QStringLiteral("libswscale"), QStringLiteral("libavcodec"),
                           QStringLiteral("libavformat")});
        if (library) {
            // Stored before the callback is set, because logMessage drops everything while the
            // pointer is null.
            openedLibrary.store(library.get());
            library->av_log_set_callback(&logMessage);
        }
        return library;
    }();
    const Library* av = theLibrary.get();
    // exchange returns the old value, so only one of several threads starts the network, and the
    // first call after a release starts it again.
    if (av && !networkStarted.exchange(true))
        av->avformat_network_init();
    return av;
}

bool libraryOpened()
{
    return openedLibrary.load() != nullptr;
}

void releaseLibrary()
{
    // Clearing the flag in the same step pairs each shutdown with one start-up; a second release,
    // or one before any opening, does nothing.
    if (const Library* av = openedLibrary.load(); av && networkStarted.exchange(false))
        av->avformat_network_deinit();
}

} // namespace Vesk::Orvel::Engine::FFmpeg
