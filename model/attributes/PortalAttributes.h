/*
 * Describes a portal by its URL, an optional location and an optional confirm setting, added to
 * the generic and icon parts.
 */
#pragma once

#include <QSharedDataPointer>
#include <QUrl>

#include "model/ZirJson.h"
#include "model/attributes/Attributes.h"
#include "model/attributes/GenericDesc.h"
#include "model/attributes/IconDesc.h"

namespace Vesk::Orvel::Zir {

class PortalAttributes : public XAttributes<PortalAttributes>, public GenericDesc, public IconDesc
{
public:
    void fill(const QJsonObject& object) override;

    const QUrl& get_url() const { return m_url; }
    const QSharedDataPointer<QValueShell<int>>& get_locationID() const { return m_locationID; }
    bool has_locationID() const { return m_locationID.constData() != nullptr; }
    const QSharedDataPointer<QValueShell<bool>>& get_confirmable() const { return m_confirmable; }
    bool has_confirmable() const { return m_confirmable.constData() != nullptr; }

private:
    QUrl m_url;
    // Boxed so that 0 can be a location ID and still differ from no location.
    QSharedDataPointer<QValueShell<int>> m_locationID;
    // When null, the setting was not given, which is not the same as false.
    QSharedDataPointer<QValueShell<bool>> m_confirmable;
};

} // namespace Vesk::Orvel::Zir
