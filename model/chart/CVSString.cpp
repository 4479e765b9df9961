#include "model/chart/CVSString.h"

#include <QtDebug>

#include <cstring>
#include <string>

#include "app/settings/CoreOptions.h"
#include "app/json/JsonReaders.h"
#include "model/ModelLog.h"
#include "model/chart/CVSCodec.h"

namespace Vesk::Orvel::Zir {

namespace {
// The archive cap bounds every length read from outside; without the client settings (a
// record read outside the application) the setting's default applies.
qint64 maxArchiveSize()
{
    const System::CoreOptions* options = GetCoreOptions();
    return options ? options->maxArchiveSize() : Q_INT64_C(536870912);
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
        qCWarning(lcModel, "chart text exceeds %lld bytes", cap);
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
