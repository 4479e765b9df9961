#pragma once

#include "app/json/JsonReaders.h"
#include "app/values/QValueShell.h"
#include "packets/holders/SynDataBase.h"

#include <QSharedDataPointer>
#include <QVector>

namespace Vesk::Orvel::Rozodu {

// A list of numbers. Filling appends, so a holder is always filled fresh.
template<typename T>
class ValVectorData : public XSynDataBase<ValVectorData<T>>
{
public:
    using Values = QVector<QSharedDataPointer<QValueShell<T>>>;

    void fill(const QJsonObject& object) override
    {
        const auto it = object.constFind(QLatin1String("value"));
        if (it == object.constEnd() || it->isNull())
            return;
        for (const QJsonValue& element : getValue<QJsonArray>(*it))
            m_values.append(QSharedDataPointer<QValueShell<T>>(new QValueShell<T>(getValue<T>(element))));
    }
    QJsonObject save() const override
    {
        QJsonObject o;
        saveJsonValues(m_values, o, "value", m_values.size());
        return o;
    }

    const Values& values() const { return m_values; }
    Values& values() { return m_values; }

private:
    Values m_values;
};

// A holder of the first count values (count is at most the vector's length).
template<typename T>
ValVectorData<T>* createValVector(const QVector<T>& values, unsigned char count)
{
    auto* holder = new ValVectorData<T>;
    const int n = qMin(int(count), values.size());
    for (int i = 0; i < n; ++i)
        holder->values().append(QSharedDataPointer<QValueShell<T>>(new QValueShell<T>(values.at(i))));
    return holder;
}

} // namespace Vesk::Orvel::Rozodu
