/*
 * Reads the description shared by the generic widgets, together with the surfaces it lists.
 */
#include "model/attributes/GenericDesc.h"

#include <QJsonObject>

#include "model/ZirRead.h"

namespace Vesk::Orvel::Zir {

void GenericSurface::fill(const QJsonObject& object)
{
    const QByteArray signature = getField<QString>(object, "signature", true).toUtf8();
    // Keeps the first UTF-8 byte only: "AB" gives 65, and an empty text gives 0.
    m_signature = signature.isEmpty() ? 0 : static_cast<signed char>(signature.at(0));
    Read::box(object, "fillColor", m_fillColor);
    Read::box(object, "edgeColor", m_edgeColor);
    Read::box(object, "useLight", m_useLight);
    Read::box(object, "writeToDepth", m_writeToDepth);
}

void GenericDesc::fillDesc(const QJsonObject& object)
{
    const QJsonValue type = memberValue(object, QLatin1String("duvovodazType"));
    if (!type.isUndefined()) {
        // The fallback of -1 fails the range test below, which leaves the type unset; Unknown
        // itself passes, as the upper bound is inclusive.
        const int value = Read::enumValue<DuvovodazType>(type, -1);
        if (value >= 0 && value <= DuvovodazType::Unknown)
            m_duvovodazType = new QValueShell<DuvovodazType::Enum>(DuvovodazType::Enum(value));
    }
    Read::box(object, "hideLabel", m_hideLabel);
    Read::records(object, "surfaces", m_surfaces);
}

QSet<QString> GenericDesc::surfaceTags() const
{
    QSet<QString> tags;
    // Null entries are skipped, and surfaces with equal signatures share one tag.
    for (const auto& surface : m_surfaces)
        if (surface)
            tags.insert(QString(QLatin1Char(char(surface->get_signature()))));
    return tags;
}

} // namespace Vesk::Orvel::Zir
