/*
 * Exposes one luminosity reading as an unsigned short, so an implementer cannot report a negative
 * value.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkLigtingSensor
{
public:
    virtual unsigned short currentLuminosity() const = 0;
    virtual ~JILbkLigtingSensor() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkLigtingSensor, "Rozodu::JILbkLigtingSensor")
