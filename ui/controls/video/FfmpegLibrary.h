#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <QStringList>

#include <memory>

namespace Vesk::Orvel::Engine::FFmpeg {

// FFmpeg's entry points the player calls, each with the library that holds it.
#define BELVO_FFMPEG_FUNCTIONS(X)                                                                                      \
    X(avutil, av_dict_free)                                                                                            \
    X(avutil, av_dict_set)                                                                                             \
    X(avutil, av_dict_set_int)                                                                                         \
    X(avutil, av_frame_alloc)                                                                                          \
    X(avutil, av_frame_free)                                                                                           \
    X(avutil, av_frame_unref)                                                                                          \
    X(avutil, av_image_fill_arrays)                                                                                    \
    X(avutil, av_image_get_buffer_size)                                                                                \
    X(avutil, av_log_format_line2)                                                                                     \
    X(avutil, av_log_get_level)                                                                                        \
    X(avutil, av_log_set_callback)                                                                                     \
    X(swscale, sws_freeContext)                                                                                        \
    X(swscale, sws_getCoefficients)                                                                                    \
    X(swscale, sws_getContext)                                                                                         \
    X(swscale, sws_scale)                                                                                              \
    X(swscale, sws_setColorspaceDetails)                                                                               \
    X(avcodec, av_packet_alloc)                                                                                        \
    X(avcodec, av_packet_free)                                                                                         \
    X(avcodec, av_packet_unref)                                                                                        \
    X(avcodec, avcodec_alloc_context3)                                                                                 \
    X(avcodec, avcodec_find_decoder)                                                                                   \
    X(avcodec, avcodec_free_context)                                                                                   \
    X(avcodec, avcodec_open2)                                                                                          \
    X(avcodec, avcodec_parameters_to_context)                                                                          \
    X(avcodec, avcodec_receive_frame)                                                                                  \
    X(avcodec, avcodec_send_packet)                                                                                    \
    X(avformat, av_guess_frame_rate)                                                                                   \
    X(avformat, av_read_frame)                                                                                         \
    X(avformat, avformat_alloc_context)                                                                                \
    X(avformat, avformat_close_input)                                                                                  \
    X(avformat, avformat_find_stream_info)                                                                             \
    X(avformat, avformat_network_deinit)                                                                               \
    X(avformat, avformat_network_init)                                                                                 \
    X(avformat, avformat_open_input)

// The player's FFmpeg, opened when the first stream needs it rather than linked: linked, its four
// libraries and the hundred or so their codecs need were mapped and relocated at every start of
// the program, before its first line ran, with or without a camera in the project.
struct Library
{
#define BELVO_FFMPEG_MEMBER(lib, name) decltype(&::name) name = nullptr;
    BELVO_FFMPEG_FUNCTIONS(BELVO_FFMPEG_MEMBER)
#undef BELVO_FFMPEG_MEMBER

    // Opens the libraries of avutil, swscale, avcodec and avformat under these file names (without
    // their version: "libavcodec"), each at the major version this program was built with, and
    // resolves every entry point from them. Null when one is missing, which is logged with the
    // library or function that is missing and why.
    static std::unique_ptr<Library> open(const QStringList& files);
};

// The program's FFmpeg: opened at the first call, from whichever thread, and then kept; network
// start-up and the log hand-over done once it opened. Null when it cannot be opened (logged
// once, at that first call); the stream then fails to open, which its state shows.
const Library* library();
// Whether library() has opened it, without opening it.
bool libraryOpened();
// The host's end: FFmpeg's network start-up undone if a stream made it; the next stream's call
// of library() makes it again.
void releaseLibrary();

} // namespace Vesk::Orvel::Engine::FFmpeg
