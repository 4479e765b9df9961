#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <QUuid>

#include "history/chart/ChartDSrcReader.h"
#include "history/chart/ChartDSrcWriter.h"
#include "history/chart/IChartView.h"
#include "model/chart/ChartRequest.h"
#include "model/chart/IChartRequester.h"

namespace BelvoTest {

// A chart view whose window the test sets: fvd and the range in seconds, lvd follows.
class TestChartView : public QObject, public Vesk::Orvel::Logic::Entities::IChartView
{
    Q_OBJECT
public:
    explicit TestChartView(double range = 14400, double width = 700, QObject* parent = nullptr);

    QDateTime fvd() const override { return m_fvd; }
    QDateTime lvd() const override { return m_fvd.isValid() ? m_fvd.addMSecs(qint64(m_range * 1000)) : QDateTime(); }
    double viewRange() const override { return m_range; }
    double clientWidth() const override { return m_width; }
    void clear() override {}

    void setWindow(const QDateTime& fvd) { m_fvd = fvd; }
    void setSize(double range, double width) { m_range = range; m_width = width; }
    // Moves the window and tells the writers as the real view does.
    void scrollTo(const QDateTime& fvd);

signals:
    void graphMoved(bool, bool);
    void intervalChanged(bool);

private:
    QDateTime m_fvd;
    double m_range;
    double m_width;
};

// Stands where the chart assistant stands: the reader's parent, which receives the requests.
// It has the assistant's economy signal for the power source.
class RecordingRequester : public QObject, public Vesk::Orvel::Zir::IChartRequester
{
    Q_OBJECT
public:
    void send(const Vesk::Orvel::Zir::ChartRequest& request) override { requests.append(request.save()); }

    QList<QJsonObject> requests;

signals:
    void economy(double consumed, double baseline);
};

// A candles answer: blocks of (time, avg) in device units, and a tail when tailTime is valid.
QJsonObject blocksAnswer(const QList<QPair<QDateTime, double>>& blocks, const QDateTime& tailTime = QDateTime(),
                         const QJsonValue& tailLast = QJsonValue(QJsonValue::Undefined));

QString isoMs(const QDateTime& t);

// A reader under a recording requester and one test view; the view goes first at the end, as
// a page closes before the entity goes.
class ChartRig
{
public:
    using Reader = Vesk::Orvel::Logic::Entities::ChartDSrcReader;
    using Writer = Vesk::Orvel::Logic::Entities::ChartDSrcWriter;
    using MakeReader = std::function<Reader*(QObject* parent)>;

    // Without a maker, a DoubleDS.
    explicit ChartRig(const MakeReader& make = {}, double range = 14400, double width = 700);
    ~ChartRig();
    ChartRig(const ChartRig&) = delete;
    ChartRig& operator=(const ChartRig&) = delete;

    // Attaches the view and opens its first interval.
    Writer* attach();
    // Through the reader's JSON proxy, as the assistant's dispatch delivers them.
    void answer(const QJsonObject& blocks, const QDateTime& time, const QUuid& key = QUuid());
    void live(double value, const QDateTime& time, bool valid = true, bool reset = false);

    QDateTime requestTime(int i, const char* field) const;
    // The end of the first request: the present the first interval was opened at.
    QDateTime firstEnd() const;

    RecordingRequester requester;
    Reader* reader;
    TestChartView* view;
    QPointer<Writer> writer;
};

} // namespace BelvoTest
