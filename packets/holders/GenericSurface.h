#pragma once

#include <QColor>
#include <QDateTime>
#include <QMetaType>
#include <QSharedPointer>

class QString;

namespace Vesk::Orvel {
class QGenericSurface;
} // namespace Vesk::Orvel

namespace Vesk::Orvel::Rozodu {

// The state of one surface of a generic device, keyed by its one-character tag.
class GenericSurface
{
public:
    // A tag of at most one UTF-8 byte is a key (the empty tag gives 0).
    static bool toKey(const QString& text, char* key);

    // Keeps the colours and switches the item carries; the tag replaces the surface's signature.
    void fill(char key, const QGenericSurface& surface, bool invalid, const QDateTime& timestamp);

    char key() const { return m_key; }
    const QColor& fillColor() const { return m_fillColor; }
    const QColor& edgeColor() const { return m_edgeColor; }
    // Null while the item did not carry the switch.
    const QSharedPointer<bool>& useLight() const { return m_useLight; }
    const QSharedPointer<bool>& writeToDepth() const { return m_writeToDepth; }
    bool invalid() const { return m_invalid; }
    const QDateTime& timestamp() const { return m_timestamp; }

    // Optional switches compare by presence and value, not by the shared box.
    bool operator==(const GenericSurface& other) const;
    bool operator!=(const GenericSurface& other) const { return !(*this == other); }

private:
    char m_key = 0;
    QColor m_fillColor;
    QColor m_edgeColor;
    QSharedPointer<bool> m_useLight;
    QSharedPointer<bool> m_writeToDepth;
    bool m_invalid = false;
    QDateTime m_timestamp;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_METATYPE(Vesk::Orvel::Rozodu::GenericSurface)
