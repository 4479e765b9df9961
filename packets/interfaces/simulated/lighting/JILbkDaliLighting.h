/*
 * Describes a simulated DALI light by levels, scenes, groups and fade settings that an implementer
 * must supply, plus three optional companions. A caller asks for a companion, tests the pointer
 * and then reads through it.
 */
#pragma once

#include "packets/enums/DMCurve.h"
#include "packets/enums/FadeRate.h"
#include "packets/enums/FadeTime.h"
#include "packets/holders/IdxVal.h"
#include "packets/interfaces/simulated/hardware/JILbkDiscovery.h"

#include <QObject>
#include <QVector>

namespace Vesk::Orvel::Rozodu {

// Forward declarations are enough for returning pointers; code that calls through one must include
// that companion's own header.
class JILbkDaliEL;
class JILbkDaliTW;
class JILbkDaliRGBWAF;

// The emergency, tunable-white and colour parts of a device are companion entities; the
// defaults say the device has none.
class JILbkDaliLighting : public JILbkDiscovery
{
public:
    virtual unsigned char curLevelRaw() const = 0;
    virtual unsigned char phMinLevelRaw() const = 0;
    virtual unsigned char minLevelRaw() const = 0;
    virtual unsigned char maxLevelRaw() const = 0;
    virtual unsigned char powerOnLevelRaw() const = 0;
    virtual unsigned char sysFailLevelRaw() const = 0;
    virtual QVector<IdxVal<unsigned char>> sceneLevelsRaw() const = 0;
    virtual QVector<IdxVal<bool>> groups() const = 0;
    virtual FadeTime::Enum fadeTime() const = 0;
    virtual FadeRate::Enum fadeRate() const = 0;
    virtual DMCurve::Enum dimmingCurve() const = 0;
    // These three are not pure, so a plain light compiles without them; a light that has a
    // companion must override the matching call, or callers are told there is none.
    virtual const JILbkDaliEL* elInterface() const;
    virtual const JILbkDaliTW* twInterface() const;
    virtual const JILbkDaliRGBWAF* rgbwafInterface() const;
    virtual ~JILbkDaliLighting();
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkDaliLighting, "Rozodu::JILbkDaliLighting")
