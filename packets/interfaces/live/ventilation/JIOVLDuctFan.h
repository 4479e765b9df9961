/*
 * Extends JIOVLEngine with converter readings and a velocity level, so an implementer must also
 * supply runningTime() and overheat(); frequency and amperage use the wider unsigned int.
 */
#pragma once

#include "packets/interfaces/live/shading/JIOVLEngine.h"
#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLDuctFan : public JIOVLEngine
{
public:
    virtual OVLFUnit<unsigned int, 1>* converterFrequency() = 0;
    virtual OVLFUnit<unsigned int, 1>* converterAmperage() = 0;
    virtual OVLFUnit<unsigned short, 1>* velocityLevel() = 0;
    virtual ~JIOVLDuctFan() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLDuctFan, "Rozodu::JIOVLDuctFan")
