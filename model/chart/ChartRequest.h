#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QSharedDataPointer>
#include <QUuid>

#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"
#include "app/values/QValueShell.h"
#include "model/chart/Algorithm.h"

namespace Vesk::Orvel::Zir {

// A request for the history of one value over a time range.
class ChartRequest : public JsonItem, public JsonObject<ChartRequest>
{
public:
    ~ChartRequest() override;
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    // Number of equal blocks the range is divided into.
    const QValueShell<unsigned int>* get_count() const { return m_count.constData(); }
    void set_count(QValueShell<unsigned int>* v) { m_count = v; }
    // The range runs up to now, so the answer ends with a tail block.
    const QValueShell<bool>* get_isOpen() const { return m_isOpen.constData(); }
    void set_isOpen(QValueShell<bool>* v) { m_isOpen = v; }
    // Comes back in the answer.
    const QValueShell<QUuid>* get_key() const { return m_key.constData(); }
    void set_key(QValueShell<QUuid>* v) { m_key = v; }

    Algorithm::Enum algorithm = Algorithm::candles;
    QDateTime startTime;
    QDateTime endTime;

private:
    QSharedDataPointer<QValueShell<unsigned int>> m_count;
    QSharedDataPointer<QValueShell<bool>> m_isOpen;
    QSharedDataPointer<QValueShell<QUuid>> m_key;
};

} // namespace Vesk::Orvel::Zir
