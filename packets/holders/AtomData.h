#pragma once

#include "app/json/JsonReaders.h"
#include "app/values/QGenericSurface.h"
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
    // False when "value" held no T at all. Only a type whose reader makes such a value into a
    // real one says so (the surface below); every other holder is a record.
    bool isRecord() const { return m_record; }

private:
    T m_value;
    bool m_record = true;
};

// A surface is a record only as a JSON object: the reader makes anything else a surface without
// parts, which would clear every colour of the surface it is addressed to.
template<>
void AtomData<QGenericSurface>::fill(const QJsonObject& object);

template<typename T>
AtomData<T>* createAtom(const T& value)
{
    return new AtomData<T>(value);
}

} // namespace Vesk::Orvel::Rozodu
