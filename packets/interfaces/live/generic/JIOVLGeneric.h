/*
 * Exposes a title as a live string unit and the surfaces as one keyed unit, declared over
 * QGenericSurface, char and GenericSurface.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"
#include "packets/units/live/OVLKeyedValFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLGeneric
{
public:
    virtual OVLFUnit<QString, 1>* title() = 0;
    virtual OVLKeyedValFUnit<QGenericSurface, char, GenericSurface, 1>* surfaces() = 0;
    virtual ~JIOVLGeneric() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLGeneric, "Rozodu::JIOVLGeneric")
