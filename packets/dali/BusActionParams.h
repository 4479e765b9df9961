#pragma once

#include "app/json/JsonItem.h"
#include "app/values/QClonable.h"
#include "packets/dali/BusScope.h"

namespace Vesk::Orvel::Rozodu {

// The parameters of a bus action; which kind a request carries follows its command.
class BusActionParams : public JsonItem, public QClonable
{
public:
    ~BusActionParams() override;
    QClonable* clone() const override = 0;
};

template<typename T>
class XBusActionParams : public BusActionParams
{
public:
    QClonable* clone() const override { return new T(static_cast<const T&>(*this)); }
};

// Parameters of a scan.
class BusScanParams : public XBusActionParams<BusScanParams>
{
public:
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    BusScope::Enum get_scope() const { return m_scope; }
    void set_scope(BusScope::Enum scope) { m_scope = scope; }

private:
    BusScope::Enum m_scope = BusScope::all;
};

// Parameters of construct and extend: which devices to collect, and whether the new scan is
// intersected with what the bus already knows.
class BusCollectParams : public XBusActionParams<BusCollectParams>
{
public:
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    BusScope::Enum get_scope() const { return m_scope; }
    void set_scope(BusScope::Enum scope) { m_scope = scope; }
    bool get_intersect() const { return m_intersect; }
    void set_intersect(bool intersect) { m_intersect = intersect; }

private:
    BusScope::Enum m_scope = BusScope::all;
    bool m_intersect = false;
};

} // namespace Vesk::Orvel::Rozodu

BELVO_DECLARE_CLONABLE(Vesk::Orvel::Rozodu::BusActionParams)
