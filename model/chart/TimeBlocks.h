#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QSharedDataPointer>
#include <QVector>

#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"
#include "app/values/QValueShell.h"
#include "model/chart/ChartRecords.h"

namespace Vesk::Orvel::Zir {

// The aggregate of the values inside one block of a chart range.
class TimeBlockData : public JsonItem, public JsonObject<TimeBlockData>
{
public:
    ~TimeBlockData() override;
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    const QValueShell<double>* get_frst() const { return m_frst.constData(); }
    const QValueShell<double>* get_min() const { return m_min.constData(); }
    const QValueShell<double>* get_avg() const { return m_avg.constData(); }
    const QValueShell<double>* get_max() const { return m_max.constData(); }
    const QValueShell<double>* get_last() const { return m_last.constData(); }
    void set_frst(QValueShell<double>* v) { m_frst = v; }
    void set_min(QValueShell<double>* v) { m_min = v; }
    void set_avg(QValueShell<double>* v) { m_avg = v; }
    void set_max(QValueShell<double>* v) { m_max = v; }
    void set_last(QValueShell<double>* v) { m_last = v; }

    int len = 0;
    int num = 0;

private:
    QSharedDataPointer<QValueShell<double>> m_frst;
    QSharedDataPointer<QValueShell<double>> m_min;
    QSharedDataPointer<QValueShell<double>> m_avg;
    QSharedDataPointer<QValueShell<double>> m_max;
    QSharedDataPointer<QValueShell<double>> m_last;
};

// One block of the range, starting at time.
class TimeBlock : public JsonItem, public JsonObject<TimeBlock>
{
public:
    ~TimeBlock() override;
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    const TimeBlockData* get_data() const { return m_data.constData(); }
    TimeBlockData* get_data() { return m_data.data(); }
    void set_data(TimeBlockData* data) { m_data = data; }
    // Derived by the chart sources; never part of the JSON form.
    const QValueShell<double>* get_upper() const { return m_upper.constData(); }
    void set_upper(QValueShell<double>* v) { m_upper = v; }

    QDateTime time;

private:
    QSharedDataPointer<TimeBlockData> m_data;
    QSharedDataPointer<QValueShell<double>> m_upper;
};

// The latest value after the last block of an open range.
class TailBlock : public JsonItem, public JsonObject<TailBlock>
{
public:
    ~TailBlock() override;
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    const QValueShell<double>* get_last() const { return m_last.constData(); }
    void set_last(QValueShell<double>* v) { m_last = v; }
    const QValueShell<double>* get_upper() const { return m_upper.constData(); }
    void set_upper(QValueShell<double>* v) { m_upper = v; }

    QDateTime time;

private:
    QSharedDataPointer<QValueShell<double>> m_last;
    QSharedDataPointer<QValueShell<double>> m_upper;
};

// The data of a candles answer in json encoding.
class TimeBlocks : public JsonItem, public XChartRecords<TimeBlocks>
{
public:
    ~TimeBlocks() override;
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    const TailBlock* get_tailBlock() const { return m_tailBlock.constData(); }
    void set_tailBlock(TailBlock* block) { m_tailBlock = block; }

    // A null entry stands for a JSON null element and keeps its index.
    QVector<QSharedDataPointer<TimeBlock>> timeBlocks;

private:
    QSharedDataPointer<TailBlock> m_tailBlock;
};

} // namespace Vesk::Orvel::Zir
