/*
 * Converts enumerated climate flags to bit indexes and checks dimension values against a
 * description. Both directions treat a flag as a single bit: getPower turns the bit into its
 * position, and calcDim turns a position back into a bit to look it up in the allowed set. What
 * does not fit comes back as the dimension's "none".
 */
#include "entities/climate/ThermoControlValues.h"

#include "model/attributes/ThermoControlDesc.h"
#include "model/attributes/ThermoTarget.h"

#include <QMetaEnum>

namespace Vesk::Orvel::Logic::Entities {

namespace {

// The position of the single set bit of a flag that names an enumerator of E, else -1.
template<typename E>
int powerOf(E flag)
{
    const int value = int(flag);
    // A single bit shares no bit with the number below it: 4 & 3 is 0, so 4 gives index 2, while 6
    // & 5 is 4, so 6 gives -1.
    if (value <= 0 || (value & (value - 1)) != 0 || !QMetaEnum::fromType<E>().valueToKey(value))
        return -1;
    int power = 0;
    while ((1 << power) != value)
        ++power;
    return power;
}

// An int bit index whose flag is in the set.
template<typename F>
QVariant indexIn(F set, const QVariant& value)
{
    if (value.userType() != QMetaType::Int || int(set) == 0)
        return -1;
    const int power = value.toInt();
    // The bound of 30 keeps the shift within a positive int. With a set of 5, index 2 tests bit 4
    // and passes, while index 1 tests bit 2 and gives -1.
    if (power < 0 || power > 30 || !(int(set) & (1 << power)))
        return -1;
    return value;
}

} // namespace

ThermoControlValues::ThermoControlValues(const Zir::ThermoControlDesc* desc)
    : m_desc(desc)
{
}

int ThermoControlValues::getPower(Zir::Preset::Enum flag)
{
    return powerOf(flag);
}

int ThermoControlValues::getPower(Zir::Mode::Enum flag)
{
    return powerOf(flag);
}

int ThermoControlValues::getPower(Zir::FanSpeedMode::Enum flag)
{
    return powerOf(flag);
}

int ThermoControlValues::getPower(Zir::LouverMode::Enum flag)
{
    return powerOf(flag);
}

QVariant ThermoControlValues::calcDim(ThermoDims::Enum dim, const QVariant& value) const
{
    switch (dim) {
    case ThermoDims::Target: {
        const Zir::ThermoTarget* target = m_desc ? m_desc->get_target().constData() : nullptr;
        if (!target || value.userType() != QMetaType::Double)
            return 0.0;
        const double kelvin = value.toDouble();
        if (kelvin < target->get_min() || kelvin > target->get_max())
            return 0.0;
        return value;
    }
    case ThermoDims::Preset:
        return m_desc ? indexIn(m_desc->get_presets(), value) : QVariant(-1);
    case ThermoDims::Mode:
        return m_desc ? indexIn(m_desc->get_modes(), value) : QVariant(-1);
    case ThermoDims::FanSpeedMode:
        return m_desc ? indexIn(m_desc->get_fanSpeedModes(), value) : QVariant(-1);
    case ThermoDims::LouverMode:
        return m_desc ? indexIn(m_desc->get_louverModes(), value) : QVariant(-1);
    }
    return QVariant();
}

} // namespace Vesk::Orvel::Logic::Entities
