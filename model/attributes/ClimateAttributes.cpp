#include "model/attributes/ClimateAttributes.h"

#include <QJsonObject>

#include "model/ZirRead.h"

namespace Vesk::Orvel::Zir {

namespace {

// Every part must be named; a missing one is reported and left out, the others are still read.
template<class T>
void presence(const QJsonObject& object, const char* key, QSharedDataPointer<T>& target)
{
    const QJsonValue value = getField(object, key, true);
    if (value.isNull() || value.isUndefined())
        return;
    T* part = new T;
    part->fill(value.isObject() ? value.toObject() : QJsonObject());
    target = part;
}

} // namespace

void ClimateAttributes::fill(const QJsonObject& object)
{
    presence(object, "fan", m_fan);
    presence(object, "heatedFloor", m_heatedFloor);
    presence(object, "temperatureSensor", m_temperatureSensor);
    presence(object, "thermoregulator", m_thermoregulator);
}

} // namespace Vesk::Orvel::Zir
