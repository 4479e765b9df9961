/*
 * Attributes record with a single uid, kept as text and empty until fill has read the JSON object.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

class CoolmasterPvdAttributes : public XAttributes<CoolmasterPvdAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_uid() const { return m_uid; }

private:
    QString m_uid;
};

} // namespace Vesk::Orvel::Zir
