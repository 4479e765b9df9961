/*
 * Gives a position with fractional latitude and longitude, a whole-number altitude and a tilt
 * limited to -128 to 127.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkUbroPosition
{
public:
    virtual double latitude() const = 0;
    virtual double longitude() const = 0;
    virtual int altitude() const = 0;
    virtual signed char tilt() const = 0;
    virtual ~JILbkUbroPosition() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkUbroPosition, "Rozodu::JILbkUbroPosition")
