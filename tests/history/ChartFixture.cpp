/*
 * Drives a chart reader from a test: the rig attaches a view, emits history and live values
 * through the reader's JSON proxy, and reads back the requests that the requester recorded.
 */
#include "history/ChartFixture.h"

#include "history/chart/ChartDSrcReader.h"
#include "history/chart/ChartDSrcWriter.h"
#include "history/chart/TypedSources.h"

namespace BelvoTest {

TestChartView::TestChartView(double range, double width, QObject* parent)
    : QObject(parent)
    , m_range(range)
    , m_width(width)
{
}

void TestChartView::scrollTo(const QDateTime& fvd)
{
    // Set before the signal, so a slot that reads fvd() or lvd() already sees the new window.
    m_fvd = fvd;
    emit graphMoved(true, false);
}

QString isoMs(const QDateTime& t)
{
    return t.toString(Qt::ISODateWithMs);
}

QJsonObject blocksAnswer(const QList<QPair<QDateTime, double>>& blocks, const QDateTime& tailTime, const QJsonValue& tailLast)
{
    QJsonArray list;
    for (const auto& b : blocks) {
        QJsonObject data{{"len", 1}, {"num", 1}, {"avg", b.second}};
        list.append(QJsonObject{{"time", isoMs(b.first)}, {"data", data}});
    }
    QJsonObject o{{"timeBlocks", list}};
    // Without a valid tailTime, tailLast is ignored. A JSON null is not undefined, so it is
    // written as "last": null.
    if (tailTime.isValid()) {
        QJsonObject tail{{"time", isoMs(tailTime)}};
        if (!tailLast.isUndefined())
            tail.insert("last", tailLast);
        o.insert("tailBlock", tail);
    }
    return o;
}

using namespace Vesk::Orvel::Logic::Entities;

// The reader takes the requester's address, so requester must stay declared before reader.
ChartRig::ChartRig(const MakeReader& make, double range, double width)
    : reader(make ? make(&requester) : new DoubleDS(&requester, {ChartDSrcReader::DOUBLE, 2, QString()}))
    , view(new TestChartView(range, width))
{
}

ChartRig::~ChartRig()
{
    // This body runs before the members are destroyed, so the reader still exists here; it goes
    // later with requester, its parent.
    delete view;
}

ChartDSrcWriter* ChartRig::attach()
{
    writer = reader->setChartView(view);
    reader->initChart(writer);
    return writer;
}

void ChartRig::answer(const QJsonObject& blocks, const QDateTime& time, const QUuid& key)
{
    emit reader->jsonChartProxy()->updateHistory(blocks, time, key);
}

void ChartRig::live(double value, const QDateTime& time, bool valid, bool reset)
{
    emit reader->jsonChartProxy()->updateCurrent(qMakePair(value, valid), time, reset);
}

QDateTime ChartRig::requestTime(int i, const char* field) const
{
    // Request i must already be recorded, as at() does no recovery; a missing field gives an
    // invalid time.
    return QDateTime::fromString(requester.requests.at(i).value(QLatin1String(field)).toString(), Qt::ISODateWithMs);
}

QDateTime ChartRig::firstEnd() const
{
    return requestTime(0, "endTime");
}

} // namespace BelvoTest
