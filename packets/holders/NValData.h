#pragma once

#include "app/json/JsonReaders.h"
#include "app/values/QValueShell.h"
#include "packets/PacketsLog.h"
#include "packets/holders/SynDataBase.h"
#include "packets/holders/ValueJson.h"

#include <QSharedDataPointer>

namespace Vesk::Orvel::Rozodu {

// A number that may be absent: written as JSON null when there is none.
template<typename T>
class NValData : public XSynDataBase<NValData<T>>
{
public:
    NValData() = default;

    void fill(const QJsonObject& object) override
    {
        const auto it = object.constFind(QLatin1String("value"));
        if (it == object.constEnd()) {
            qCWarning(lcPackets, "value is missing");
            return;
        }
        if (it->isNull())
            return;
        set_value(new QValueShell<T>(getValue<T>(*it)));
    }
    QJsonObject save() const override
    {
        QJsonObject o;
        o.insert(QStringLiteral("value"), m_value ? jsonValueOf(m_value->value()) : QJsonValue(QJsonValue::Null));
        return o;
    }

    const QValueShell<T>* get_value() const { return m_value.constData(); }
    bool hasValue() const { return m_value; }
    // Takes over a new value (reference count 0); null removes it.
    void set_value(QValueShell<T>* value)
    {
        if (m_value.constData() != value)
            m_value = value;
    }

private:
    QSharedDataPointer<QValueShell<T>> m_value;
};

} // namespace Vesk::Orvel::Rozodu
