/*
 * Light attributes made of two inherited parts; fill gives the same object to the power reader and
 * then to the brightness limits reader.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"
#include "model/attributes/BrightnessLimitsDesc.h"
#include "model/attributes/PowerDesc.h"

namespace Vesk::Orvel::Zir {

class DimmingLightAttributes : public XAttributes<DimmingLightAttributes>, public PowerDesc, public BrightnessLimitsDesc
{
public:
    void fill(const QJsonObject& object) override;

};

} // namespace Vesk::Orvel::Zir
