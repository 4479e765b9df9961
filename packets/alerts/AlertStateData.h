#pragma once

#include "packets/holders/SynDataBase.h"

#include <QSharedDataPointer>

namespace Vesk::Orvel::Rozodu {

class AlertStateValue;

// The data of an indicator's alarms state: one alert state under "value", or none.
class AlertStateData : public XSynDataBase<AlertStateData>
{
public:
    AlertStateData();
    AlertStateData(const AlertStateData& other);
    ~AlertStateData() override;

    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    const AlertStateValue* get_value() const;
    AlertStateValue* get_value();
    // Takes over a new state (reference count 0); null removes it.
    void set_value(AlertStateValue* value);

private:
    QSharedDataPointer<AlertStateValue> m_value;
};

} // namespace Vesk::Orvel::Rozodu
