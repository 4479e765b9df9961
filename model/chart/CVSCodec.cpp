#include "model/chart/CVSCodec.h"

#include <limits>

#include <zlib.h>

namespace Vesk::Orvel::Zir::CVSCodec {

namespace {
// QByteArray cannot hold more than this in Qt 5, whatever the cap says.
constexpr qint64 kByteArrayLimit = std::numeric_limits<int>::max() - 64;
} // namespace

Outcome inflate(const QByteArray& packed, qint64 maxCapacity, QByteArray* out, int* attempts)
{
    int calls = 0;
    Outcome outcome = Outcome::Corrupt;
    const qint64 cap = qMin(maxCapacity, kByteArrayLimit);
    if (packed.isEmpty()) {
        // Nothing to decompress: the empty text, without a zero-sized first attempt.
        out->clear();
        outcome = Outcome::Decoded;
    } else if (cap < 1) {
        outcome = Outcome::TooLarge;
    } else {
        qint64 capacity = qMin<qint64>(packed.size(), cap);
        for (;;) {
            ++calls;
            // Not cleared: zlib writes every byte that is kept.
            QByteArray buffer(int(capacity), Qt::Uninitialized);
            uLongf length = uLongf(capacity);
            const int rc = ::uncompress(reinterpret_cast<Bytef*>(buffer.data()), &length,
                                        reinterpret_cast<const Bytef*>(packed.constData()),
                                        uLong(packed.size()));
            if (rc == Z_OK) {
                buffer.truncate(int(length));
                *out = buffer;
                outcome = Outcome::Decoded;
                break;
            }
            if (rc != Z_BUF_ERROR)
                break;   // corrupt, truncated with room left, or out of memory
            if (capacity >= cap) {
                outcome = Outcome::TooLarge;
                break;
            }
            capacity = qMin(capacity * 2, cap);
        }
    }
    if (attempts)
        *attempts = calls;
    return outcome;
}

QByteArray deflate(const QByteArray& plain)
{
    uLongf length = ::compressBound(uLong(plain.size()));
    QByteArray buffer(int(length), Qt::Uninitialized);
    const int rc = ::compress2(reinterpret_cast<Bytef*>(buffer.data()), &length,
                               reinterpret_cast<const Bytef*>(plain.constData()), uLong(plain.size()),
                               Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK)
        return QByteArray();   // only when memory runs out: the bound always fits
    buffer.truncate(int(length));
    return buffer;
}

} // namespace Vesk::Orvel::Zir::CVSCodec
