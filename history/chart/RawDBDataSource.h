#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QUuid>

#include "model/chart/ChartRequest.h"

namespace Vesk::Orvel::System {
class CSVChartProxy;
} // namespace Vesk::Orvel::System

namespace Vesk::Orvel::Zir {
class IChartRequester;
} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel::Logic::Entities {

// The raw stored history of one charted function, fetched as text for a time range. Its parent,
// the chart assistant, sends the requests and hands the compressed answers back through the
// CSV proxy.
class RawDBDataSource : public QObject
{
    Q_OBJECT
public:
    explicit RawDBDataSource(QObject* parent);
    ~RawDBDataSource() override;

    // The parent as the sender of chart requests; null without such a parent. Hides
    // QObject::sender(), which a source answering only its own proxy never needs.
    Zir::IChartRequester* sender() const;
    // A raw request for [from, to]: no count, no open end; the key only with the internal chart
    // key option on.
    Zir::ChartRequest prepare(const QDateTime& from, const QDateTime& to) const;
    void QueryRawHistory(const QDateTime& from, const QDateTime& to);

    // The handler of answers in the "cvs" encoding.
    System::CSVChartProxy* proxy() const { return m_proxy; }
    const QUuid& key() const { return m_key; }

signals:
    // Empty when the answer did not decode; once per answer.
    void historyReady(QString text);

private slots:
    void updateHistory(QJsonValue data, QDateTime time, QUuid key);

private:
    QUuid m_key;
    System::CSVChartProxy* m_proxy;
};

} // namespace Vesk::Orvel::Logic::Entities

