/*
 * Holds one state address as text and, unlike EibRWPvdAttributes, has no control address beside
 * it.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

class EibROPvdAttributes : public XAttributes<EibROPvdAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_stateAddress() const { return m_stateAddress; }

private:
    QString m_stateAddress;
};

} // namespace Vesk::Orvel::Zir
