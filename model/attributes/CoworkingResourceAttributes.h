/*
 * Attributes record with one optional display name; fill does not require the key, so the text may
 * be empty afterwards.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

class CoworkingResourceAttributes : public XAttributes<CoworkingResourceAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_displayName() const { return m_displayName; }

private:
    QString m_displayName;
};

} // namespace Vesk::Orvel::Zir
