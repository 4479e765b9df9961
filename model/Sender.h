#pragma once

#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"
#include "app/values/QClonable.h"

#include <QObject>
#include <QSharedDataPointer>
#include <QString>

class QDateTime;

namespace Vesk::Orvel::Auth {

class SenderType
{
    Q_GADGET
public:
    enum Enum : int {
        User = 0,
        Service = 1,
    };
    Q_ENUM(Enum)
};

// The data part of a sender; copied on write through clone().
class SenderData : public JsonItem, public QClonable
{
public:
    ~SenderData() override;
};

template<typename T>
class XSenderData : public SenderData
{
public:
    QClonable* clone() const override { return new T(static_cast<const T&>(*this)); }
};

class SenderDataDefaultDesc : public JsonItem
{
public:
    ~SenderDataDefaultDesc() override;
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    const QString& displayName() const { return m_displayName; }
    void setDisplayName(const QString& name) { m_displayName = name; }

private:
    QString m_displayName;
};

// Data of a Service sender: a display name only.
class SenderDefaultData : public XSenderData<SenderDefaultData>, public SenderDataDefaultDesc
{
public:
    ~SenderDefaultData() override;
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;
};

// Data of a User sender: display name and user id.
class SenderUserData : public XSenderData<SenderUserData>, public SenderDataDefaultDesc
{
public:
    ~SenderUserData() override;
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    int id() const { return m_id; }
    void setId(int id) { m_id = id; }

private:
    int m_id = 0;
};

} // namespace Vesk::Orvel::Auth

BELVO_DECLARE_CLONABLE(Vesk::Orvel::Auth::SenderData)

namespace Vesk::Orvel::Auth {

// Who caused an item, alarm or record. Received senders are display text only: nothing derives
// rights from them.
class Sender : public JsonItem, public JsonObject<Sender>
{
public:
    Sender() = default;
    Sender(const Sender& other) = default;
    ~Sender() override;

    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;
    // The plain form plus "timestamp" (ISO 8601 with milliseconds; "" for an invalid time).
    QJsonObject save(const QDateTime& timestamp) const;

    SenderType::Enum type() const { return m_type; }
    void setType(SenderType::Enum type) { m_type = type; }

    // The non-const access detaches a data part that another sender shares.
    SenderData* get_data() { return m_data.data(); }
    const SenderData* get_data() const { return m_data.constData(); }
    // Takes over a new part (reference count 0); null removes the part.
    void set_data(SenderData* data);

private:
    SenderType::Enum m_type = SenderType::User;
    QSharedDataPointer<SenderData> m_data;
};

// Assigns the display name of a sender that has one; leaves name as it is otherwise, so the
// caller sets its fallback text first.
void fillDisplayName(const Sender* sender, QString& name);

} // namespace Vesk::Orvel::Auth

BELVO_DECLARE_CLONABLE(Vesk::Orvel::Auth::Sender)
