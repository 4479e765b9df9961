#pragma once

#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"

#include <QDateTime>
#include <QSharedDataPointer>

namespace Vesk::Orvel::Auth {
class Sender;
} // namespace Vesk::Orvel::Auth

namespace Vesk::Orvel::Rozodu {

// One alarm of an alert source: when it was raised, by whom, and how many times.
class Alarm : public JsonItem, public JsonObject<Alarm>
{
public:
    Alarm();
    Alarm(const Alarm& other);
    ~Alarm() override;

    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    const QDateTime& get_timestamp() const { return m_timestamp; }
    void set_timestamp(const QDateTime& timestamp) { m_timestamp = timestamp; }
    const Auth::Sender* get_sender() const;
    Auth::Sender* get_sender();
    // Takes over a new sender (reference count 0); null removes it.
    void set_sender(Auth::Sender* sender);
    unsigned int get_count() const { return m_count; }
    void set_count(unsigned int count) { m_count = count; }

private:
    QDateTime m_timestamp;
    QSharedDataPointer<Auth::Sender> m_sender;
    unsigned int m_count = 0;
};

} // namespace Vesk::Orvel::Rozodu

BELVO_DECLARE_CLONABLE(Vesk::Orvel::Rozodu::Alarm)
