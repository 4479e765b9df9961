#include "app/json/JsonReaders.h"

#include <QCborMap>
#include <QCborValue>

// The keys are read where Qt keeps them, through its private container header, which comes
// with the Qt this is built against and matches it; nothing here writes to them.
#include <QtCore/private/qcborvalue_p.h>
#include <QtCore/private/qjson_p.h>

namespace Vesk::Orvel {

namespace {

// Qt's comparison of the key element `e` with the text `key`: false when it is not known here
// (a key stored as UTF-16, a non-ASCII character of `key` reached), else its sign in *result.
// Qt decodes a UTF-8 key one character at a time; against ASCII the bytes compare the same way,
// since UTF-8 keeps the order of code points and each non-ASCII one is above every ASCII one.
// Keys are short and most differ in their first byte, so they are compared here byte by byte.
inline bool compareKey(const QCborContainerPrivate& d, const QtCbor::Element& e, QLatin1String key, int* result)
{
    if (e.type != QCborValue::String) {
        *result = int(e.type) - int(QCborValue::String);
        return true;
    }
    const QtCbor::ByteData* bytes = d.byteData(e);
    if (!bytes) {
        *result = key.isEmpty() ? 0 : -1;
        return true;
    }
    if (e.flags & QtCbor::Element::StringIsUtf16)
        return false;
    const uchar* held = reinterpret_cast<const uchar*>(bytes->byte());
    const uchar* asked = reinterpret_cast<const uchar*>(key.data());
    const qsizetype heldLength = bytes->len;
    const qsizetype askedLength = key.size();
    const qsizetype common = qMin(heldLength, askedLength);
    if (common > 0 && held[0] != asked[0] && asked[0] < 0x80) {
        *result = held[0] < asked[0] ? -1 : 1;
        return true;
    }
    for (qsizetype i = 0; i < common; ++i) {
        if (asked[i] >= 0x80)
            return false;
        if (held[i] != asked[i]) {
            *result = held[i] < asked[i] ? -1 : 1;
            return true;
        }
    }
    if (askedLength > common && asked[common] >= 0x80)
        return false;
    *result = heldLength < askedLength ? -1 : (heldLength > askedLength ? 1 : 0);
    return true;
}

} // namespace

QJsonObject::const_iterator findMember(const QJsonObject& object, QLatin1String key)
{
    // The object's own data, shared, not copied: a JSON object is a CBOR map inside.
    const QCborValue shared(QCborMap::fromJsonObject(object));
    const QCborContainerPrivate* d = QJsonPrivate::Value::container(shared);
    if (!d)
        return object.constEnd();
    const QVector<QtCbor::Element>& elements = d->elements;
    // The keys are at the even places, in Qt's order and each once (Qt keeps an object so), and
    // the search is Qt's own (std::lower_bound): it ends on the member Qt finds, and a key equal
    // to the one asked for is that member.
    qsizetype first = 0;
    qsizetype length = elements.size() / 2;
    int sign = 0;
    while (length > 0) {
        const qsizetype half = length / 2;
        const qsizetype middle = first + half;
        if (!compareKey(*d, elements.at(2 * middle), key, &sign))
            return object.constFind(key);
        if (sign == 0)
            return object.constBegin() + int(middle);
        if (sign < 0) {
            first = middle + 1;
            length -= half + 1;
        } else {
            length = half;
        }
    }
    return object.constEnd();
}

QJsonValue memberValue(const QJsonObject& object, QLatin1String key)
{
    const auto it = findMember(object, key);
    return it == object.constEnd() ? QJsonValue(QJsonValue::Undefined) : it.value();
}

} // namespace Vesk::Orvel
