/*
 * Joins XAttributes with ThermoControlDesc; it declares no data itself, so the target and flag
 * sets are the inherited ones.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"
#include "model/attributes/ThermoControlDesc.h"

namespace Vesk::Orvel::Zir {

class ThermoregulatorAttributes : public XAttributes<ThermoregulatorAttributes>, public ThermoControlDesc
{
public:
    void fill(const QJsonObject& object) override;

};

} // namespace Vesk::Orvel::Zir
