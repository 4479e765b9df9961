#include "model/chart/CVSString.h"

#include <QtDebug>

#include <cstring>
#include <string>

#include "app/JsonReaders.h"
#include "model/chart/CVSCodec.h"

namespace Vesk::Orvel::Zir {

namespace {
// Until the runtime's options offer the archive cap, the same default as the setting.
qint64 maxArchiveSize()
{
    return 536870912;
}
} // namespace

CVSString::~CVSString() = default;

void CVSString::fill(const QJsonValue& value)
{
    const std::string decoded = base64_decode(value.toString().toStdString());
    const QByteArray packed = QByteArray::fromRawData(decoded.data(), int(decoded.size()));
    const qint64 cap = maxArchiveSize();
    QByteArray plain;
    switch (CVSCodec::inflate(packed, cap, &plain)) {
    case CVSCodec::Outcome::Decoded:
        // The server's text ends at a first NUL, if it has one.
        text = QString::fromUtf8(plain.constData(), int(qstrnlen(plain.constData(), uint(plain.size()))));
        break;
    case CVSCodec::Outcome::TooLarge:
        qWarning("chart text exceeds %lld bytes", cap);
        break;
    case CVSCodec::Outcome::Corrupt:
        break;
    }
}

QJsonValue CVSString::save() const
{
    const QByteArray packed = CVSCodec::deflate(text.toUtf8());
    if (packed.isEmpty())
        return QJsonValue(QJsonValue::Null);
    const std::string encoded =
        base64_encode(reinterpret_cast<const unsigned char*>(packed.constData()), uint(packed.size()));
    return QString::fromLatin1(encoded.data(), int(encoded.size()));
}

} // namespace Vesk::Orvel::Zir
