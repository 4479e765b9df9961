/*
 * Turns command errors into JSON and back: prepare() serialises whatever the concrete class's
 * save() returns, and DefaultAckError maps its code and message to two fields.
 */
#include "packets/items/AckErrorBase.h"

#include "app/json/JsonReaders.h"

#include <QJsonDocument>

namespace Vesk::Orvel::Rozodu {

AckErrorBase::~AckErrorBase() = default;
DefaultAckError::~DefaultAckError() = default;

QByteArray AckErrorBase::prepare() const
{
    return QJsonDocument(save()).toJson(QJsonDocument::Compact);
}

void DefaultAckError::fill(const QJsonObject& object)
{
    setJsonField(object, &m_code, "code", false);
    setJsonField(object, &m_message, "message", false);
}

QJsonObject DefaultAckError::save() const
{
    QJsonObject o;
    // Both fields are written even at their defaults, so a fresh error gives code 0 and an empty
    // message.
    o.insert(QStringLiteral("code"), m_code);
    o.insert(QStringLiteral("message"), m_message);
    return o;
}

} // namespace Vesk::Orvel::Rozodu
