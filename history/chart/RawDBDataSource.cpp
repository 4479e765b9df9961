/*
 * Requests raw history for a time range through the parent and turns each answer into text. A
 * query is dropped silently when the parent cannot send chart requests. Otherwise the result comes
 * later: updateHistory decodes the payload and emits historyReady, so callers must listen to the
 * signal.
 */
#include "history/chart/RawDBDataSource.h"

#include "app/ChartProxies.h"
#include "history/chart/ChartOptions.h"
#include "model/chart/CVSString.h"
#include "model/chart/IChartRequester.h"

namespace Vesk::Orvel::Logic::Entities {

RawDBDataSource::RawDBDataSource(QObject* parent)
    : QObject(parent),
      m_key(QUuid::createUuid()),
      m_proxy(new System::CSVChartProxy(this))
{
}

RawDBDataSource::~RawDBDataSource()
{
    delete m_proxy;
}

Zir::IChartRequester* RawDBDataSource::sender() const
{
    // A cross-cast between classes that need not be related, so it is checked at run time; a null
    // parent gives null as well.
    return dynamic_cast<Zir::IChartRequester*>(parent());
}

Zir::ChartRequest RawDBDataSource::prepare(const QDateTime& from, const QDateTime& to) const
{
    Zir::ChartRequest request;
    request.algorithm = Zir::Algorithm::raw;
    request.startTime = from;
    request.endTime = to;
    if (ChartOptions::useInternalChartKey())
        request.set_key(new QValueShell<QUuid>(m_key));
    return request;
}

void RawDBDataSource::QueryRawHistory(const QDateTime& from, const QDateTime& to)
{
    if (Zir::IChartRequester* requester = sender())
        requester->send(prepare(from, to));
}

void RawDBDataSource::updateHistory(QJsonValue data, QDateTime time, QUuid key)
{
    Q_UNUSED(time)
    Q_UNUSED(key)
    // A fresh record per answer: a payload that does not decode keeps the record's previous
    // text, which must not be the last answer's.
    Zir::CVSString decoded;
    decoded.fill(data);
    emit historyReady(decoded.text);
}

} // namespace Vesk::Orvel::Logic::Entities
