/*
 * Holds one found mailbox for QML, with type, name and email fixed by the constructor and a
 * picture that can be set later.
 */
#include "entities/meeting/booking/CoworkingPersona.h"

namespace Vesk::Orvel::Logic::Entities {

CoworkingPersona::CoworkingPersona(const QString& type, const QString& name, const QString& email) : m_type(type)
{
    m_item.name = name;
    m_item.email = email;
}

CoworkingPersona::~CoworkingPersona() = default;

void CoworkingPersona::setImageData(const QString& image, const QString& imageType)
{
    if (m_item.image == image && m_item.imageType == imageType)
        return;
    // Both fields are stored before the single signal, so a binding it wakes reads a matching
    // pair.
    m_item.image = image;
    m_item.imageType = imageType;
    Q_EMIT dataChanged();
}

void CoworkingPersona::detach()
{
    deleteLater();
}

} // namespace Vesk::Orvel::Logic::Entities
