#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace Vesk::Orvel::Zir {

// The zlib half of the chart text codec, apart from the JSON record so that the growth of
// the output buffer can be exercised with small caps.
namespace CVSCodec {

enum class Outcome {
    Decoded,    // out holds the whole decompressed stream
    Corrupt,    // not a complete zlib stream
    TooLarge    // the stream needs more than the cap allows
};

// Decompresses a zlib stream whose decompressed size is unknown: the buffer starts at the
// compressed size and doubles while zlib reports that it is full, never beyond maxCapacity.
// attempts (optional) receives the number of decompression calls made.
Outcome inflate(const QByteArray& packed, qint64 maxCapacity, QByteArray* out, int* attempts = nullptr);

// zlib format at the default level, sized by the compression bound so every input fits.
QByteArray deflate(const QByteArray& plain);

} // namespace CVSCodec
} // namespace Vesk::Orvel::Zir
