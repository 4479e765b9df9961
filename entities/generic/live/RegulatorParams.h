#pragma once

#include <QMetaType>
#include <QObject>

#include <limits>

namespace Vesk::Orvel::Zir {
class RegulatorAttributes;
}

namespace Vesk::Orvel::Logic::Entities {

// What a generic regulator's slider reads of the project: its bounds, step and base (NaN where
// the project gives none) and the decimals shown (-1 without a precision).
class RegulatorParams
{
    Q_GADGET
    Q_PROPERTY(double min READ min)
    Q_PROPERTY(double max READ max)
    Q_PROPERTY(double step READ step)
    Q_PROPERTY(double base READ base)
    Q_PROPERTY(short precision READ precision)

public:
    RegulatorParams() = default;
    explicit RegulatorParams(const Zir::RegulatorAttributes& record);

    double min() const { return m_min; }
    double max() const { return m_max; }
    double step() const { return m_step; }
    double base() const { return m_base; }
    short precision() const { return m_precision; }

private:
    static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

    double m_min = kNone;
    double m_max = kNone;
    double m_step = kNone;
    double m_base = kNone;
    short m_precision = -1;
};

} // namespace Vesk::Orvel::Logic::Entities

Q_DECLARE_METATYPE(Vesk::Orvel::Logic::Entities::RegulatorParams)
