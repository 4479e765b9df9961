#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QPair>
#include <QString>

namespace Vesk::Orvel::System {

class JsonJournalProxy;

// Hands a chart answer, kept unparsed, to the handler registered under its (algorithm,
// encoding) pair: ("candles", "json") is a JsonChartProxy and gets the "data" object, ("raw",
// "cvs") a CSVChartProxy and gets the "data" value, both with time and the answer's "key" (the
// null UUID when absent). Other pairs and pairs without a handler reach nobody.
void prosessChartResponse(const QJsonObject& answer, const QDateTime& time,
                          const QMap<QPair<QString, QString>, void*>& handlers);

// Hands the unparsed "journalRecords" array of a journal answer, with time and the answer's
// "key" (the null UUID when absent), to the proxy, when there is one.
void prosessJournalResponse(const QJsonObject& answer, const QDateTime& time, JsonJournalProxy* proxy);

} // namespace Vesk::Orvel::System
