#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QSharedDataPointer>
#include <QUuid>

#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"
#include "app/values/QValueShell.h"
#include "model/chart/Algorithm.h"
#include "model/chart/ChartRecords.h"
#include "model/chart/Encoding.h"

namespace Vesk::Orvel::Zir {

// A chart answer. In pass-through mode "data" is kept as raw JSON (rawObject for candles in
// json encoding, rawValue for raw in cvs encoding) and handed on unparsed.
class ChartData : public JsonItem, public JsonObject<ChartData>
{
public:
    explicit ChartData(bool passThrough = false) : m_passThrough(passThrough) {}
    ~ChartData() override;
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    bool passThrough() const { return m_passThrough; }

    const ChartRecords* get_data() const { return m_data.constData(); }
    // Detaches a shared record first.
    ChartRecords* get_data() { return m_data.data(); }
    void set_data(ChartRecords* data) { m_data = data; }

    const QValueShell<QUuid>* get_key() const { return m_key.constData(); }
    void set_key(QValueShell<QUuid>* v) { m_key = v; }

    QJsonObject rawObject;
    QJsonValue rawValue;
    Algorithm::Enum algorithm = Algorithm::candles;
    Encoding::Enum encoding = Encoding::json;

private:
    bool m_passThrough;
    QSharedDataPointer<QValueShell<QUuid>> m_key;
    QSharedDataPointer<ChartRecords> m_data;
};

} // namespace Vesk::Orvel::Zir
