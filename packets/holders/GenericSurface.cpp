#include "packets/holders/GenericSurface.h"

#include "app/values/QGenericSurface.h"
#include "packets/holders/AtomData.h"

#include <QString>

namespace Vesk::Orvel::Rozodu {

bool GenericSurface::toKey(const QString& text, char* key)
{
    const QByteArray bytes = text.toUtf8();
    if (!key || bytes.size() > 1)
        return false;
    *key = bytes.isEmpty() ? 0 : bytes.at(0);
    return true;
}

void GenericSurface::fill(char key, const QGenericSurface& surface, bool invalid, const QDateTime& timestamp)
{
    m_key = key;
    if (surface.hasFillColor())
        m_fillColor = surface.fillColor();
    if (surface.hasEdgeColor())
        m_edgeColor = surface.edgeColor();
    if (surface.hasUseLight())
        m_useLight = QSharedPointer<bool>::create(surface.useLight());
    if (surface.hasWriteToDepth())
        m_writeToDepth = QSharedPointer<bool>::create(surface.writeToDepth());
    m_invalid = invalid;
    m_timestamp = timestamp;
}

namespace {

bool sameSwitch(const QSharedPointer<bool>& a, const QSharedPointer<bool>& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return *a == *b;
}

} // namespace

bool GenericSurface::operator==(const GenericSurface& other) const
{
    return m_key == other.m_key && m_fillColor == other.m_fillColor && m_edgeColor == other.m_edgeColor
        && sameSwitch(m_useLight, other.m_useLight) && sameSwitch(m_writeToDepth, other.m_writeToDepth)
        && m_invalid == other.m_invalid && m_timestamp == other.m_timestamp;
}

template<>
void AtomData<QGenericSurface>::fill(const QJsonObject& object)
{
    m_value = getField<QGenericSurface>(object, "value", true);
    m_record = object.value(QLatin1String("value")).isObject();
}

} // namespace Vesk::Orvel::Rozodu
