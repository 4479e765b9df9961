/*
 * Gives a simulated volume as an unsigned int, so subtracting a larger reading wraps round instead
 * of going negative.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkWaterMeter
{
public:
    virtual unsigned int volume() const = 0;
    virtual ~JILbkWaterMeter() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkWaterMeter, "Rozodu::JILbkWaterMeter")
