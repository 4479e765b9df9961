/*
 * Routes chart and journal history answers to the proxies that signal them onward. An answer is
 * first filled into a local record, which yields its key and its raw payload; the payload is then
 * emitted together with the caller's time.
 */
#include "model/HistoryResponses.h"

#include <QUuid>

#include "app/ChartProxies.h"
#include "model/chart/ChartData.h"
#include "model/journal/JournalData.h"

namespace Vesk::Orvel::System {

namespace {
template<class Record>
QUuid keyOf(const Record& record)
{
    return record.get_key() ? record.get_key()->value() : QUuid();
}
} // namespace

void prosessChartResponse(const QJsonObject& answer, const QDateTime& time,
                          const QMap<QPair<QString, QString>, void*>& handlers)
{
    Zir::ChartData data(true);
    data.fill(answer);
    const QUuid key = keyOf(data);
    if (data.algorithm == Zir::Algorithm::candles && data.encoding == Zir::Encoding::json) {
        // The map erases the handler's type and the cast cannot check it, so the pointer stored
        // under this pair must have been a JsonChartProxy*.
        if (void* handler = handlers.value(qMakePair(QStringLiteral("candles"), QStringLiteral("json"))))
            emit static_cast<JsonChartProxy*>(handler)->updateHistory(data.rawObject, time, key);
    } else if (data.algorithm == Zir::Algorithm::raw && data.encoding == Zir::Encoding::cvs) {
        // The lookup compares exact text: a handler registered under "csv" instead of "cvs" would
        // not be found.
        if (void* handler = handlers.value(qMakePair(QStringLiteral("raw"), QStringLiteral("cvs"))))
            emit static_cast<CSVChartProxy*>(handler)->updateHistory(data.rawValue, time, key);
    }
}

void prosessJournalResponse(const QJsonObject& answer, const QDateTime& time, JsonJournalProxy* proxy)
{
    Zir::JournalData data(true);
    data.fill(answer);
    if (proxy)
        emit proxy->updateHistory(data.rawRecords, time, keyOf(data));
}

} // namespace Vesk::Orvel::System
