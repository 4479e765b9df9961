/*
 * Pairs a state address with a control address, kept as separate texts so that the two can differ;
 * both are empty until fill runs.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

class EibRWPvdAttributes : public XAttributes<EibRWPvdAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_stateAddress() const { return m_stateAddress; }
    const QString& get_controlAddress() const { return m_controlAddress; }

private:
    QString m_stateAddress;
    QString m_controlAddress;
};

} // namespace Vesk::Orvel::Zir
