#pragma once

#include "app/json/JsonItem.h"
#include "app/values/QClonable.h"

#include <QByteArray>
#include <QString>

namespace Vesk::Orvel::Rozodu {

// Why a command was refused; an acknowledgement without one accepts the command.
class AckErrorBase : public JsonItem, public QClonable
{
public:
    AckErrorBase() = default;
    AckErrorBase(const AckErrorBase& other) : JsonItem(other), QClonable(other) {}
    ~AckErrorBase() override;

    // The compact JSON text of save(), handed to the refused command as its error text.
    QByteArray prepare() const;
};

template<typename T>
class XAckErrorBase : public AckErrorBase
{
public:
    QClonable* clone() const override { return new T(static_cast<const T&>(*this)); }
};

class DefaultAckError : public XAckErrorBase<DefaultAckError>
{
public:
    DefaultAckError() = default;
    DefaultAckError(int code, const QString& message) : m_code(code), m_message(message) {}
    ~DefaultAckError() override;

    // "code" and "message" are each read only when present.
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    int code() const { return m_code; }
    const QString& message() const { return m_message; }

private:
    int m_code = 0;
    QString m_message;
};

} // namespace Vesk::Orvel::Rozodu

BELVO_DECLARE_CLONABLE(Vesk::Orvel::Rozodu::AckErrorBase)
