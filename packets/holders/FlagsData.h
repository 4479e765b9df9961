#pragma once

#include "app/json/JsonReaders.h"
#include "packets/holders/SynDataBase.h"

#include <QFlags>

namespace Vesk::Orvel::Rozodu {

// A flag set, travelling as the names of its set bits from bit 0 up ([] when empty). A name
// that is no key is logged and skipped; a set bit without a name is not written.
template<typename E>
class FlagsData : public XSynDataBase<FlagsData<E>>
{
public:
    FlagsData() = default;
    explicit FlagsData(QFlags<E> value) : m_value(value) {}

    // Adds to the flags already held; an absent or null "value" adds nothing, silently.
    void fill(const QJsonObject& object) override
    {
        const auto it = object.constFind(QLatin1String("value"));
        if (it == object.constEnd() || it->isNull())
            return;
        fillJsonFlags(&m_value, object, "value");
    }
    QJsonObject save() const override
    {
        QJsonObject o;
        saveJsonFlags(m_value, o, "value", true);
        return o;
    }

    QFlags<E> value() const { return m_value; }
    void setValue(QFlags<E> value) { m_value = value; }

private:
    QFlags<E> m_value;
};

} // namespace Vesk::Orvel::Rozodu
