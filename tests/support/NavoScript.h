#pragma once
// Pieces of NavoStandIn scripts, in the hex the scripts are written in.
#include <QByteArray>
#include <QString>

namespace BelvoTest::NavoScript {

// A little-endian 32-bit word.
inline QString le32(quint32 value)
{
    QString text;
    for (int i = 0; i < 4; ++i)
        text += QStringLiteral("%1").arg((value >> (8 * i)) & 0xff, 2, 16, QLatin1Char('0'));
    return text.toUpper();
}

// A header as the server writes it (its own counter does not matter to the client).
inline QString hdr(quint32 type, quint32 attr = 0)
{
    return QStringLiteral("4E564F33 00000000 %1 %2").arg(le32(type), le32(attr));
}

// A header the client wrote: its sequence number is masked.
inline QString anySeq(quint32 type, quint32 attr = 0)
{
    return QStringLiteral("4E564F33 ???????? %1 %2").arg(le32(type), le32(attr));
}

// A length-prefixed blob.
inline QString blob(const QByteArray& bytes)
{
    return le32(quint32(bytes.size())) + QString::fromLatin1(bytes.toHex()).toUpper();
}

} // namespace BelvoTest::NavoScript
