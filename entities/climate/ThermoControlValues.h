#pragma once

#include "entities/climate/ThermoDims.h"
#include "model/ClimateEnums.h"

#include <QVariant>

namespace Vesk::Orvel::Zir {
class ThermoControlDesc;
} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel::Logic::Entities {

// A dimension value in its one travelling form: the target as a double in kelvin (0.0: none),
// an enumerated dimension as the int bit index of its flag (-1: none). The channels and items
// carry the flag itself and hundredths of kelvin; these conversions sit between the two.
class ThermoControlValues
{
public:
    // Validates against desc, which it does not own; null allows nothing.
    explicit ThermoControlValues(const Zir::ThermoControlDesc* desc = nullptr);

    // The bit index of a flag that is one enumerator other than Unknown, else -1 (Unknown, a
    // combination of bits, a bit the enumeration lacks). flagByPower goes back.
    static int getPower(Zir::Preset::Enum flag);
    static int getPower(Zir::Mode::Enum flag);
    static int getPower(Zir::FanSpeedMode::Enum flag);
    static int getPower(Zir::LouverMode::Enum flag);

    // The value itself when the description allows it, else the dimension's "none" (0.0, -1);
    // an unknown dimension gives a null QVariant. Values of another type than the dimension
    // form (an int target, a double index) are refused, not converted.
    QVariant calcDim(ThermoDims::Enum dim, const QVariant& value) const;

    const Zir::ThermoControlDesc* desc() const { return m_desc; }

private:
    const Zir::ThermoControlDesc* m_desc;
};

} // namespace Vesk::Orvel::Logic::Entities
