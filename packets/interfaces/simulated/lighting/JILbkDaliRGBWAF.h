/*
 * Gives the number of colour channels as a byte; rgbwafInterface() in JILbkDaliLighting can return
 * this part.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkDaliRGBWAF
{
public:
    virtual unsigned char channelsCount() const = 0;
    virtual ~JILbkDaliRGBWAF() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkDaliRGBWAF, "Rozodu::JILbkDaliRGBWAF")
