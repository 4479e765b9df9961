#pragma once

#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"
#include "packets/items/ActionMode.h"

#include <QDateTime>
#include <QFlags>
#include <QJsonValue>
#include <QSharedDataPointer>
#include <QString>

namespace Vesk::Orvel::Auth {
class Sender;
} // namespace Vesk::Orvel::Auth

namespace Vesk::Orvel::Rozodu {

// One value of one function in the application server's flat broker form. Key and session tie
// an answer to its request and are kept exactly as read, so that comparing them stays exact.
class FerroPacket : public JsonItem, public JsonObject<FerroPacket>
{
public:
    using Flags = QFlags<ActionMode::Enum>;

    explicit FerroPacket(const QDateTime& timestamp);
    // The ids come from the topic; they are never part of the JSON form.
    FerroPacket(int entityId, int classId);
    FerroPacket(const FerroPacket& other);
    ~FerroPacket() override;

    // Absent keys leave their fields as they are; flags read are added to those already set.
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    int get_entityId() const { return m_entityId; }
    int get_classId() const { return m_classId; }
    const QString& get_key() const { return m_key; }
    void set_key(const QString& key) { m_key = key; }
    const QString& get_session() const { return m_session; }
    void set_session(const QString& session) { m_session = session; }
    Flags get_flags() const { return m_flags; }
    void set_flags(Flags flags) { m_flags = flags; }
    const QDateTime& get_timestamp() const { return m_timestamp; }
    void set_timestamp(const QDateTime& timestamp) { m_timestamp = timestamp; }
    const QJsonValue& get_value() const { return m_value; }
    void set_value(const QJsonValue& value) { m_value = value; }
    const Auth::Sender* get_sender() const;
    // Takes over a new sender (reference count 0); null removes it.
    void set_sender(Auth::Sender* sender);

private:
    int m_entityId = 0;
    int m_classId = 0;
    QString m_key;
    QString m_session;
    Flags m_flags;
    QDateTime m_timestamp;
    QJsonValue m_value;
    QSharedDataPointer<Auth::Sender> m_sender;
};

} // namespace Vesk::Orvel::Rozodu

BELVO_DECLARE_CLONABLE(Vesk::Orvel::Rozodu::FerroPacket)
