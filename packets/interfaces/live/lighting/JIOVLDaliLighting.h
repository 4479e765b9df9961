/*
 * Models a DALI lighting device as live units on top of JIOVLDiscovery. An implementing class
 * overrides the pure accessors and inherits setters that route values through them. It may also
 * override the three companion getters to hand out its emergency, tunable white or colour
 * interface.
 */
#pragma once

#include "packets/interfaces/live/hardware/JIOVLDiscovery.h"
#include "packets/units/live/OVLEnumFUnit.h"
#include "packets/units/live/OVLFUnit.h"
#include "packets/units/live/OVLVectorFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

// Forward declarations suffice for the pointer returns below; code that calls into a returned
// interface must include that interface's header.
class JIOVLDaliEL;
class JIOVLDaliTW;
class JIOVLDaliRGBWAF;

// The emergency, tunable-white and colour parts of a device are companion entities; the
// defaults say the device has none.
class JIOVLDaliLighting : public JIOVLDiscovery
{
public:
    // Has no setter, unlike the level limits that follow.
    virtual OVLFUnit<unsigned char, 0>* curLevelRaw() = 0;
    virtual OVLFUnit<unsigned char, 0>* phMinLevelRaw() = 0;
    virtual void set_phMinLevelRaw(const unsigned char& value);
    virtual OVLFUnit<unsigned char, 0>* minLevelRaw() = 0;
    virtual void set_minLevelRaw(const unsigned char& value);
    virtual OVLFUnit<unsigned char, 0>* maxLevelRaw() = 0;
    virtual void set_maxLevelRaw(const unsigned char& value);
    virtual OVLFUnit<unsigned char, 0>* powerOnLevelRaw() = 0;
    virtual void set_powerOnLevelRaw(const unsigned char& value);
    virtual OVLFUnit<unsigned char, 0>* sysFailLevelRaw() = 0;
    virtual void set_sysFailLevelRaw(const unsigned char& value);
    // Elements are IdxVal<unsigned char>, so a level fits 0 to 255; groups() uses the same unit
    // template with bool.
    virtual OVLIdxValVectorFUnit<unsigned char, 0>* sceneLevelsRaw() = 0;
    virtual void set_sceneLevelsRaw(const QVector<IdxVal<unsigned char>>& value);
    virtual OVLIdxValVectorFUnit<bool, 0>* groups() = 0;
    virtual void set_groups(const QVector<IdxVal<bool>>& value);
    virtual OVLEnumFUnit<FadeTime::Enum, 0>* fadeTime() = 0;
    virtual void set_fadeTime(const FadeTime::Enum& value);
    virtual OVLEnumFUnit<FadeRate::Enum, 0>* fadeRate() = 0;
    virtual void set_fadeRate(const FadeRate::Enum& value);
    virtual OVLEnumFUnit<DMCurve::Enum, 0>* dimmingCurve() = 0;
    virtual void set_dimmingCurve(const DMCurve::Enum& value);
    // Not pure, so a class without this part can leave it alone and still be instantiated.
    virtual JIOVLDaliEL* elInterface();
    virtual JIOVLDaliTW* twInterface();
    virtual JIOVLDaliRGBWAF* rgbwafInterface();
    virtual ~JIOVLDaliLighting();
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLDaliLighting, "Rozodu::JIOVLDaliLighting")
