/*
 * Gives a regulator's level as a double, so fractions survive and exact equality tests are
 * unreliable.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkGenericRegulator
{
public:
    virtual double level() const = 0;
    virtual ~JILbkGenericRegulator() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkGenericRegulator, "Rozodu::JILbkGenericRegulator")
