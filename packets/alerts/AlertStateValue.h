#pragma once

#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"
#include "packets/alerts/AlertStatus.h"

#include <QSharedDataPointer>

namespace Vesk::Orvel::Rozodu {

class Alarm;

// The state of an alert source. The alarm means something only while the status is not
// Normal, so it is neither read nor written with a Normal status.
class AlertStateValue : public JsonItem, public JsonObject<AlertStateValue>
{
public:
    AlertStateValue();
    AlertStateValue(const AlertStateValue& other);
    ~AlertStateValue() override;

    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    AlertStatus::Enum get_status() const { return m_status; }
    void set_status(AlertStatus::Enum status) { m_status = status; }
    const Alarm* get_alarm() const;
    Alarm* get_alarm();
    // Takes over a new alarm (reference count 0); null removes it.
    void set_alarm(Alarm* alarm);

private:
    AlertStatus::Enum m_status = AlertStatus::Normal;
    QSharedDataPointer<Alarm> m_alarm;
};

} // namespace Vesk::Orvel::Rozodu

BELVO_DECLARE_CLONABLE(Vesk::Orvel::Rozodu::AlertStateValue)
