#pragma once

#include "app/json/JsonEnum.h"
#include "app/json/JsonReaders.h"
#include "packets/holders/SynDataBase.h"

#include <QString>

namespace Vesk::Orvel::Rozodu {

// One enumerator, travelling by name. The key prefix ("ts", "d") is cut from the name written
// and put back in front of the text read.
template<typename E>
class EnumData : public XSynDataBase<EnumData<E>>
{
public:
    explicit EnumData(const QString& prefix = QString()) : m_prefix(prefix) {}
    EnumData(E value, const QString& prefix) : m_prefix(prefix), m_value(value) {}

    // A name that is no key logs "unknown key %1 of %2" and gives -1.
    void fill(const QJsonObject& object) override
    {
        m_value = E(strToEnum<E>(m_prefix + getField<QString>(object, "value", true)));
    }
    QJsonObject save() const override
    {
        QJsonObject o;
        o.insert(QStringLiteral("value"), enumToStr(m_value).mid(m_prefix.size()));
        return o;
    }

    const QString& prefix() const { return m_prefix; }
    E value() const { return m_value; }
    void setValue(E value) { m_value = value; }

private:
    QString m_prefix;
    E m_value = E(0);
};

template<typename E>
EnumData<E>* createEnum(E value, const QString& prefix)
{
    return new EnumData<E>(value, prefix);
}

} // namespace Vesk::Orvel::Rozodu
