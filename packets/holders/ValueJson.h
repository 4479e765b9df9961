#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

class QDateTime;
class QString;
class QUrl;

namespace Vesk::Orvel {
class QGenericSurface;
class QRGBBase;
class QRGBWhite;
class QTestInfo;
} // namespace Vesk::Orvel

namespace Vesk::Orvel::Rozodu {

// The written "value" form of every type a holder carries; getValue<T> reads it back.
QJsonValue jsonValueOf(bool value);
QJsonValue jsonValueOf(signed char value);
QJsonValue jsonValueOf(unsigned char value);
QJsonValue jsonValueOf(short value);
QJsonValue jsonValueOf(unsigned short value);
QJsonValue jsonValueOf(int value);
// The full unsigned range, never negative.
QJsonValue jsonValueOf(unsigned int value);
QJsonValue jsonValueOf(double value);
QJsonValue jsonValueOf(const QString& value);
// ISO 8601 with milliseconds; an invalid date-time is "".
QJsonValue jsonValueOf(const QDateTime& value);
QJsonValue jsonValueOf(const QUrl& value);
QJsonValue jsonValueOf(const QJsonValue& value);
QJsonValue jsonValueOf(const QJsonArray& value);
QJsonValue jsonValueOf(const QJsonObject& value);
QJsonValue jsonValueOf(const QRGBBase& value);
QJsonValue jsonValueOf(const QRGBWhite& value);
QJsonValue jsonValueOf(const QTestInfo& value);
QJsonValue jsonValueOf(const QGenericSurface& value);

} // namespace Vesk::Orvel::Rozodu
