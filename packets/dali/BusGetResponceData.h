#pragma once

#include "packets/holders/SynDataBase.h"

#include <QJsonObject>

namespace Vesk::Orvel::Rozodu {

// The answer to a get request, kept whole: its shape is that of a stored scan result.
class BusGetResponceData : public XSynDataBase<BusGetResponceData>
{
public:
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    const QJsonObject& get_object() const { return m_object; }
    void set_object(const QJsonObject& object) { m_object = object; }

private:
    QJsonObject m_object;
};

} // namespace Vesk::Orvel::Rozodu
