/*
 * Converts a chart request between its members and JSON under the same six keys in both
 * directions, and defines the destructor of the IChartRequester interface.
 */
#include "model/chart/ChartRequest.h"

#include "app/json/JsonReaders.h"
#include "model/RecordWriting.h"
#include "model/chart/IChartRequester.h"

namespace Vesk::Orvel::Zir {

using RecordWriting::dateText;
using RecordWriting::insertBox;

// The destructor is virtual but not pure, and every implementing class calls it on destruction, so
// linking needs this definition.
IChartRequester::~IChartRequester() = default;

ChartRequest::~ChartRequest() = default;

void ChartRequest::fill(const QJsonObject& object)
{
    algorithm = getField<Algorithm>(object, "algorithm", true);
    startTime = getField<QDateTime>(object, "startTime", true);
    endTime = getField<QDateTime>(object, "endTime", true);
    // These three are boxed: a pointer nobody has set stays null, which keeps "not given" apart
    // from a count of 0 or an isOpen of false.
    setJsonField(object, &ChartRequest::set_count, "count", this, false);
    setJsonField(object, &ChartRequest::set_isOpen, "isOpen", this, false);
    setJsonField(object, &ChartRequest::set_key, "key", this, false);
}

QJsonObject ChartRequest::save() const
{
    QJsonObject o;
    o.insert(QLatin1String("algorithm"), enumToStr(algorithm));
    o.insert(QLatin1String("startTime"), dateText(startTime));
    o.insert(QLatin1String("endTime"), dateText(endTime));
    insertBox(o, "count", m_count.constData());
    insertBox(o, "isOpen", m_isOpen.constData());
    insertBox(o, "key", m_key.constData());
    return o;
}

} // namespace Vesk::Orvel::Zir
