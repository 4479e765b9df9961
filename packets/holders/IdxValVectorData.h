#pragma once

#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"
#include "app/json/JsonReaders.h"
#include "packets/holders/IdxVal.h"
#include "packets/holders/SynDataBase.h"
#include "packets/holders/ValueJson.h"

#include <QSharedDataPointer>
#include <QVector>

namespace Vesk::Orvel::Rozodu {

// The JSON record of one pair: {"index", "value"}, both required.
template<typename T>
class IdxValData : public JsonItem, public JsonObject<IdxValData<T>>
{
public:
    IdxValData() = default;
    explicit IdxValData(const IdxVal<T>& pair) : m_index(pair.index), m_value(pair.value) {}

    void fill(const QJsonObject& object) override
    {
        m_index = getField<unsigned char>(object, "index", true);
        m_value = getField<T>(object, "value", true);
    }
    QJsonObject save() const override
    {
        QJsonObject o;
        o.insert(QStringLiteral("index"), int(m_index));
        o.insert(QStringLiteral("value"), jsonValueOf(m_value));
        return o;
    }

    unsigned char index() const { return m_index; }
    const T& value() const { return m_value; }
    IdxVal<T> pair() const { return IdxVal<T>{m_index, m_value}; }

private:
    unsigned char m_index = 0;
    T m_value = T();
};

namespace Detail {
void logPairsCut();
} // namespace Detail

// A list of pairs; an entry may be null (a JSON null element). Filling appends, up to 255 entries.
template<typename T>
class IdxValVectorData : public XSynDataBase<IdxValVectorData<T>>
{
public:
    using Pairs = QVector<QSharedDataPointer<IdxValData<T>>>;

    void fill(const QJsonObject& object) override
    {
        const auto it = object.constFind(QLatin1String("value"));
        if (it == object.constEnd() || it->isNull())
            return;
        const QJsonArray array = getValue<QJsonArray>(*it);
        for (const QJsonValue& element : array) {
            if (m_pairs.size() >= kMaxPairs) {
                Detail::logPairsCut();
                return;
            }
            if (element.isNull()) {
                m_pairs.append(QSharedDataPointer<IdxValData<T>>());
                continue;
            }
            auto* pair = new IdxValData<T>;
            pair->fill(getValue<QJsonObject>(element));
            m_pairs.append(QSharedDataPointer<IdxValData<T>>(pair));
        }
    }
    QJsonObject save() const override
    {
        QJsonObject o;
        saveJsonObjects(m_pairs, o, "value", m_pairs.size());
        return o;
    }

    const Pairs& pairs() const { return m_pairs; }
    Pairs& pairs() { return m_pairs; }

private:
    Pairs m_pairs;
};

// Appends one new record per pair, leaving the entries already there; at most 255 in all.
template<typename T>
void fillIdxValObjects(QVector<QSharedDataPointer<IdxValData<T>>>* out, const QVector<IdxVal<T>>& pairs)
{
    for (const IdxVal<T>& pair : pairs) {
        if (out->size() >= kMaxPairs) {
            Detail::logPairsCut();
            return;
        }
        out->append(QSharedDataPointer<IdxValData<T>>(new IdxValData<T>(pair)));
    }
}

// A holder of the first count pairs (count is at most the vector's length).
template<typename T>
IdxValVectorData<T>* createIdxValVector(const QVector<IdxVal<T>>& pairs, unsigned char count)
{
    auto* holder = new IdxValVectorData<T>;
    fillIdxValObjects(&holder->pairs(), pairs.mid(0, qMin(int(count), pairs.size())));
    return holder;
}

} // namespace Vesk::Orvel::Rozodu
