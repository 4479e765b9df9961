/*
 * Combines the power, brightness limit and color limit descriptions in a single attributes class,
 * which declares a fill() override but no data of its own.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"
#include "model/attributes/BrightnessLimitsDesc.h"
#include "model/attributes/ColorLimitsDesc.h"
#include "model/attributes/PowerDesc.h"

namespace Vesk::Orvel::Zir {

class TunableWhiteLightAttributes : public XAttributes<TunableWhiteLightAttributes>, public PowerDesc, public BrightnessLimitsDesc, public ColorLimitsDesc
{
public:
    void fill(const QJsonObject& object) override;

};

} // namespace Vesk::Orvel::Zir
