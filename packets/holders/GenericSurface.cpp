/*
 * Builds and compares implicitly shared surface records, and reads a surface from JSON while
 * noting whether it really was an object. Default-constructed surfaces share one empty record
 * until fill() detaches them.
 */
#include "packets/holders/GenericSurface.h"

#include "app/values/QGenericSurface.h"
#include "packets/holders/AtomData.h"

#include <QString>

namespace Vesk::Orvel::Rozodu {

const QSharedDataPointer<GenericSurface::Data>& GenericSurface::empty()
{
    // The static keeps its own reference, so a surface using this record never holds the sole one
    // and must detach before writing.
    static const QSharedDataPointer<Data> record(new Data);
    return record;
}

// On failure the key is left untouched; "é" fails although it is one character, as its code 0xE9
// is above 0x7F.
bool GenericSurface::toKey(const QString& text, char* key)
{
    // One UTF-8 byte is one character below 0x80: anything else takes more.
    if (!key || text.size() > 1 || (text.size() == 1 && text.at(0).unicode() >= 0x80))
        return false;
    *key = text.isEmpty() ? 0 : char(text.at(0).unicode());
    return true;
}

void GenericSurface::fill(char key, const QGenericSurface& surface, bool invalid, const QDateTime& timestamp)
{
    // Non-const access detaches here, once, before any write; parts the item lacks keep their
    // earlier values.
    Data& data = *d;
    data.key = key;
    if (surface.hasFillColor())
        data.fillColor = surface.fillColor();
    if (surface.hasEdgeColor())
        data.edgeColor = surface.edgeColor();
    if (surface.hasUseLight())
        data.useLight = QSharedPointer<bool>::create(surface.useLight());
    if (surface.hasWriteToDepth())
        data.writeToDepth = QSharedPointer<bool>::create(surface.writeToDepth());
    data.invalid = invalid;
    data.timestamp = timestamp;
}

namespace {

bool sameSwitch(const QSharedPointer<bool>& a, const QSharedPointer<bool>& b)
{
    // Two absent switches are equal, one absent switch differs even from false, and past this
    // check both can be dereferenced.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return *a == *b;
}

} // namespace

bool GenericSurface::operator==(const GenericSurface& other) const
{
    if (d == other.d)
        return true;
    const Data& a = *d;
    const Data& b = *other.d;
    return a.key == b.key && a.fillColor == b.fillColor && a.edgeColor == b.edgeColor
        && sameSwitch(a.useLight, b.useLight) && sameSwitch(a.writeToDepth, b.writeToDepth) && a.invalid == b.invalid
        && a.timestamp == b.timestamp;
}

template<>
void AtomData<QGenericSurface>::fill(const QJsonObject& object)
{
    m_value = getField<QGenericSurface>(object, "value", true);
    m_record = object.value(QLatin1String("value")).isObject();
}

} // namespace Vesk::Orvel::Rozodu
