/*
 * Holds one report of a running bus action: the device's JSON, its scope and a total. fill and
 * save convert it from and to JSON, while the setters store what they get unchecked. A new record
 * has total 0 and scope all.
 */
#pragma once

#include "packets/dali/BusScope.h"
#include "packets/holders/SynDataBase.h"

#include <QJsonObject>

namespace Vesk::Orvel::Rozodu {

// One device found by a running bus action.
class BusFoundEventData : public XSynDataBase<BusFoundEventData>
{
public:
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    unsigned int get_total() const { return m_total; }
    void set_total(unsigned int total) { m_total = total; }
    BusScope::Enum get_scope() const { return m_scope; }
    void set_scope(BusScope::Enum scope) { m_scope = scope; }
    const QJsonObject& get_value() const { return m_value; }
    void set_value(const QJsonObject& value) { m_value = value; }

private:
    unsigned int m_total = 0;
    BusScope::Enum m_scope = BusScope::all;
    QJsonObject m_value;
};

} // namespace Vesk::Orvel::Rozodu
