/*
 * Converts a chart answer between JSON and a record whose "data" part has two possible shapes. The
 * algorithm and encoding together choose the shape: candles with json gives TimeBlocks, raw with
 * cvs gives a CVSString. fill therefore reads both enums before it looks at "data", and save asks
 * the same two predicates, so both directions agree. In pass-through mode the chosen branch only
 * copies the raw JSON.
 */
#include "model/chart/ChartData.h"

#include "app/json/JsonReaders.h"
#include "model/ModelLog.h"
#include "model/RecordWriting.h"
#include "model/chart/CVSString.h"
#include "model/chart/TimeBlocks.h"

namespace Vesk::Orvel::Zir {

namespace {
bool isBlocks(Algorithm::Enum a, Encoding::Enum e)
{
    return a == Algorithm::candles && e == Encoding::json;
}
bool isText(Algorithm::Enum a, Encoding::Enum e)
{
    return a == Algorithm::raw && e == Encoding::cvs;
}
} // namespace

ChartData::~ChartData() = default;

void ChartData::fill(const QJsonObject& object)
{
    algorithm = getField<Algorithm>(object, "algorithm", true);
    encoding = getField<Encoding>(object, "encoding", true);
    setJsonField(object, &ChartData::set_key, "key", this, false);
    const auto it = object.constFind(QLatin1String("data"));
    // A missing "data" ends the fill silently, while a null one goes on and is reported below as
    // the wrong type.
    if (it == object.constEnd())
        return;
    if (isBlocks(algorithm, encoding)) {
        if (!it->isObject()) {
            qCWarning(lcModel, "data is not object");
            return;
        }
        if (m_passThrough) {
            rawObject = it->toObject();
            return;
        }
        auto* blocks = new TimeBlocks();
        // set_data raises the reference count from 0 to 1, so the record owns the object before
        // parsing starts and the local pointer stays valid.
        set_data(blocks);
        blocks->fill(it->toObject());
    } else if (isText(algorithm, encoding)) {
        if (!it->isString()) {
            qCWarning(lcModel, "data is not string");
            return;
        }
        if (m_passThrough) {
            rawValue = *it;
            return;
        }
        auto* text = new CVSString();
        // Attached before decoding, so a text that does not decode still leaves a CVSString with
        // empty text, not a null data pointer.
        set_data(text);
        text->fill(*it);
    }
    // Every other pairing carries nothing this client reads.
}

QJsonObject ChartData::save() const
{
    QJsonObject o;
    o.insert(QLatin1String("algorithm"), enumToStr(algorithm));
    o.insert(QLatin1String("encoding"), enumToStr(encoding));
    RecordWriting::insertBox(o, "key", m_key.constData());
    if (isBlocks(algorithm, encoding)) {
        // set_data accepts any ChartRecords, so the cast checks the type; a null or different
        // record leaves "data" out.
        if (m_passThrough)
            o.insert(QLatin1String("data"), rawObject);
        else if (const auto* blocks = dynamic_cast<const TimeBlocks*>(m_data.constData()))
            o.insert(QLatin1String("data"), blocks->save());
    } else if (isText(algorithm, encoding)) {
        // An unfilled rawValue is a JSON null and is written as such.
        if (m_passThrough)
            o.insert(QLatin1String("data"), rawValue);
        else if (const auto* text = dynamic_cast<const CVSString*>(m_data.constData()))
            o.insert(QLatin1String("data"), text->save());
    }
    return o;
}

} // namespace Vesk::Orvel::Zir
