/*
 * Turns fixture text into JSON objects and back; qFatal ends the run on a parse error, on an array
 * and on empty text.
 */
#include "support/JsonText.h"

#include <QJsonDocument>

namespace BelvoTest {

QJsonObject parseObject(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        qFatal("bad fixture %s", text.constData());
    return doc.object();
}

QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace BelvoTest
