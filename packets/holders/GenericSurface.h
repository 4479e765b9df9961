#pragma once

#include <QColor>
#include <QDateTime>
#include <QMetaType>
#include <QSharedDataPointer>
#include <QSharedPointer>

class QString;

namespace Vesk::Orvel {
class QGenericSurface;
} // namespace Vesk::Orvel

namespace Vesk::Orvel::Rozodu {

// The state of one surface of a generic device, keyed by its one-character tag. Implicitly
// shared and one pointer wide, so that the list a surfaces channel rebuilds at every item holds
// its records in place and copies each with a reference count.
class GenericSurface
{
public:
    GenericSurface() : d(empty()) {}

    // A tag of at most one UTF-8 byte is a key (the empty tag gives 0).
    static bool toKey(const QString& text, char* key);

    // Keeps the colours and switches the item carries; the tag replaces the surface's signature.
    void fill(char key, const QGenericSurface& surface, bool invalid, const QDateTime& timestamp);

    char key() const { return d->key; }
    const QColor& fillColor() const { return d->fillColor; }
    const QColor& edgeColor() const { return d->edgeColor; }
    // Null while the item did not carry the switch.
    const QSharedPointer<bool>& useLight() const { return d->useLight; }
    const QSharedPointer<bool>& writeToDepth() const { return d->writeToDepth; }
    bool invalid() const { return d->invalid; }
    const QDateTime& timestamp() const { return d->timestamp; }

    // Optional switches compare by presence and value, not by the shared box.
    bool operator==(const GenericSurface& other) const;
    bool operator!=(const GenericSurface& other) const { return !(*this == other); }

private:
    struct Data : QSharedData
    {
        char key = 0;
        QColor fillColor;
        QColor edgeColor;
        QSharedPointer<bool> useLight;
        QSharedPointer<bool> writeToDepth;
        bool invalid = false;
        QDateTime timestamp;
    };
    // The record every default-constructed one shares until it is filled.
    static const QSharedDataPointer<Data>& empty();

    QSharedDataPointer<Data> d;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_TYPEINFO(Vesk::Orvel::Rozodu::GenericSurface, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(Vesk::Orvel::Rozodu::GenericSurface)
