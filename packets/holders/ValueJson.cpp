/*
 * Turns the values that holders carry into the JSON stored under "value". Plain numbers, strings
 * and JSON types map directly, with narrow integers widened to int, while dates and URLs become
 * text and the RGB, test and surface types become objects. The RGB-white and test overloads reuse
 * simpler overloads for their parts. Optional parts are left out rather than written as null.
 */
#include "packets/holders/ValueJson.h"

#include "app/json/JsonEnum.h"
#include "app/values/QGenericSurface.h"
#include "app/values/QRGBBase.h"
#include "app/values/QTestInfo.h"

#include <QDateTime>
#include <QUrl>

namespace Vesk::Orvel::Rozodu {

QJsonValue jsonValueOf(bool value) { return value; }
QJsonValue jsonValueOf(signed char value) { return int(value); }
QJsonValue jsonValueOf(unsigned char value) { return int(value); }
QJsonValue jsonValueOf(short value) { return int(value); }
QJsonValue jsonValueOf(unsigned short value) { return int(value); }
QJsonValue jsonValueOf(int value) { return value; }
// An int would turn values above 2147483647 negative; through qint64, 4294967295 stays 4294967295.
QJsonValue jsonValueOf(unsigned int value) { return qint64(value); }
QJsonValue jsonValueOf(double value) { return value; }
QJsonValue jsonValueOf(const QString& value) { return value; }
QJsonValue jsonValueOf(const QUrl& value) { return value.toString(); }
QJsonValue jsonValueOf(const QJsonValue& value) { return value; }
QJsonValue jsonValueOf(const QJsonArray& value) { return value; }
QJsonValue jsonValueOf(const QJsonObject& value) { return value; }

QJsonValue jsonValueOf(const QDateTime& value)
{
    // Both branches are QString, so the result keeps its JSON string type even for an invalid
    // date.
    return value.isValid() ? value.toString(Qt::ISODateWithMs) : QString(QLatin1String(""));
}

QJsonValue jsonValueOf(const QRGBBase& value)
{
    QJsonObject o;
    o.insert(QStringLiteral("red"), value.r());
    o.insert(QStringLiteral("green"), value.g());
    o.insert(QStringLiteral("blue"), value.b());
    return o;
}

QJsonValue jsonValueOf(const QRGBWhite& value)
{
    // The cast selects the QRGBBase overload; without it this function would call itself without
    // end.
    QJsonObject o = jsonValueOf(static_cast<const QRGBBase&>(value)).toObject();
    o.insert(QStringLiteral("white"), value.w());
    return o;
}

QJsonValue jsonValueOf(const QTestInfo& value)
{
    QJsonObject o;
    o.insert(QStringLiteral("timestamp"), jsonValueOf(value.timestamp()));
    // A duration of zero or less gets no key, so the output does not tell 0 from unset. The rated
    // duration follows the same rule.
    if (value.duration() > 0)
        o.insert(QStringLiteral("duration"), value.duration());
    if (value.ratedDuration() > 0)
        o.insert(QStringLiteral("ratedDuration"), value.ratedDuration());
    o.insert(QStringLiteral("result"), enumToStr<QTestResult>(value.result()));
    return o;
}

QJsonValue jsonValueOf(const QGenericSurface& value)
{
    // HexArgb puts alpha first, so opaque red becomes "#FFFF0000".
    const auto colour = [](const QColor& c) { return c.name(QColor::HexArgb).toUpper(); };
    QJsonObject o;
    if (value.hasFillColor())
        o.insert(QStringLiteral("fillColor"), colour(value.fillColor()));
    if (value.hasEdgeColor())
        o.insert(QStringLiteral("edgeColor"), colour(value.edgeColor()));
    if (value.hasUseLight())
        o.insert(QStringLiteral("useLight"), value.useLight());
    if (value.hasWriteToDepth())
        o.insert(QStringLiteral("writeToDepth"), value.writeToDepth());
    if (value.hasSignature()) {
        // A present signature 'A' gives "A". A zero character takes the fixed text instead, so no
        // NUL character ends up in the string, and an absent signature gets no key at all.
        const char signature = value.signature();
        o.insert(QStringLiteral("signature"),
                 signature ? QString::fromLatin1(&signature, 1) : QString(QLatin1String("")));
    }
    return o;
}

} // namespace Vesk::Orvel::Rozodu
