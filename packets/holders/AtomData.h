#pragma once

#include "app/json/JsonReaders.h"
#include "packets/holders/SynDataBase.h"
#include "packets/holders/ValueJson.h"

namespace Vesk::Orvel::Rozodu {

// One value of a plain or composite type under "value".
template<typename T>
class AtomData : public XSynDataBase<AtomData<T>>
{
public:
    AtomData() : m_value() {}
    explicit AtomData(const T& value) : m_value(value) {}

    // "value" is required; a wrong type logs the reader's message and leaves T's empty value.
    void fill(const QJsonObject& object) override { m_value = getField<T>(object, "value", true); }
    QJsonObject save() const override
    {
        QJsonObject o;
        o.insert(QStringLiteral("value"), jsonValueOf(m_value));
        return o;
    }

    const T& value() const { return m_value; }
    void setValue(const T& value) { m_value = value; }

private:
    T m_value;
};

template<typename T>
AtomData<T>* createAtom(const T& value)
{
    return new AtomData<T>(value);
}

} // namespace Vesk::Orvel::Rozodu
