/*
 * Extends JILbkEngine with a converter's frequency and amperage and a velocity level, so a fan
 * must also answer for running time and overheat.
 */
#pragma once

#include "packets/interfaces/simulated/shading/JILbkEngine.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkDuctFan : public JILbkEngine
{
public:
    virtual unsigned int converterFrequency() const = 0;
    virtual unsigned int converterAmperage() const = 0;
    virtual unsigned short velocityLevel() const = 0;
    virtual ~JILbkDuctFan() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkDuctFan, "Rozodu::JILbkDuctFan")
