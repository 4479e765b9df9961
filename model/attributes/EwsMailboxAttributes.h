/*
 * Attributes record with one mailbox alias, kept as text and empty until fill has read the JSON
 * object.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

class EwsMailboxAttributes : public XAttributes<EwsMailboxAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_alias() const { return m_alias; }

private:
    QString m_alias;
};

} // namespace Vesk::Orvel::Zir
