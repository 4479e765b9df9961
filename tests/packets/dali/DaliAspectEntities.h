/*
 * Supplies the objects that the DALI aspect tests cast, read and write. Three macros generate the
 * accessors, so each class body is a list of values: a live accessor hands out the address of a
 * unit held in the entity, and a simulated accessor returns a copy of a plain field. The live
 * device, gear, combi and DALI-2 classes share one call log through LiveDevice, where generated
 * writers append their name before passing the value to the aspect's own writer. Companion gear
 * adds pointers to separate entities, which the test connects. No class here declares Q_OBJECT or
 * its aspects to the meta-object system, so aspects are found by dynamic_cast.
 */
#pragma once

// Test entities over the DALI aspects: live ones own real live units and record each writer
// call before it reaches the unit; simulated ones answer with plain values the test sets.

#include "packets/interfaces/simulated/lighting/JILbkDali2Desc.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2Instance.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2LightSensor.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2PresenceSensor.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2PushButton.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliCombiLight.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliCombiPresence.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliCombiSens.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliDevice.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliEL.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliLighting.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliRGBWAF.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliTW.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliTypeInfo.h"
#include "packets/interfaces/simulated/lighting/JILbkKestraDaliInfo.h"
#include "packets/interfaces/simulated/lighting/JILbkVintraInfo.h"
#include "packets/interfaces/live/lighting/JIOVLDali2Desc.h"
#include "packets/interfaces/live/lighting/JIOVLDali2Instance.h"
#include "packets/interfaces/live/lighting/JIOVLDali2LightSensor.h"
#include "packets/interfaces/live/lighting/JIOVLDali2PresenceSensor.h"
#include "packets/interfaces/live/lighting/JIOVLDali2PushButton.h"
#include "packets/interfaces/live/lighting/JIOVLDaliCombiLight.h"
#include "packets/interfaces/live/lighting/JIOVLDaliCombiPresence.h"
#include "packets/interfaces/live/lighting/JIOVLDaliCombiSens.h"
#include "packets/interfaces/live/lighting/JIOVLDaliDevice.h"
#include "packets/interfaces/live/lighting/JIOVLDaliEL.h"
#include "packets/interfaces/live/lighting/JIOVLDaliLighting.h"
#include "packets/interfaces/live/lighting/JIOVLDaliRGBWAF.h"
#include "packets/interfaces/live/lighting/JIOVLDaliTW.h"
#include "packets/interfaces/live/lighting/JIOVLDaliTypeInfo.h"
#include "packets/interfaces/live/lighting/JIOVLKestraDaliInfo.h"
#include "packets/interfaces/live/lighting/JIOVLVintraInfo.h"

#include <QObject>
#include <QStringList>

#include <type_traits>
#include <utility>

namespace BelvoTest {

// Decay strips the reference and const from what value() returns, leaving the bare type a writer
// takes by const reference. For the unit behind version this is QString, so the generated writer
// takes const QString&. The expression is never evaluated, so no unit has to exist.
template<typename Unit>
using UnitValue = std::decay_t<decltype(std::declval<Unit&>().stored().value())>;

// The writer calls of a live entity, by accessor name, in call order.
struct WriterLog
{
    // Generated writers append here by this unqualified name, so a class that uses BELVO_LIVE_W
    // must inherit it. Entries are bare accessor names without the aspect or the value, and
    // nothing in this header clears them: a test that needs an empty log makes a new entity.
    QStringList calls;
};

} // namespace BelvoTest

// The unit is a member, so the returned pointer is valid exactly as long as the entity. The
// override makes the compiler check both the accessor name and the unit type against the aspect.
// Pass Unit as an alias such as OVLFUnit_bool_1: the comma in a spelled-out OVLFUnit<bool, 1>
// would split it into two macro arguments. The macro starts with public: and leaves that access in
// force for whatever follows it.
#define BELVO_LIVE(Unit, name)                                                                                 \
public:                                                                                                        \
    Unit* name() override { return &u_##name; }                                                                \
    Unit u_##name;

// Iface has to be the aspect that provides the writer. The qualified call Iface::set_... bypasses
// virtual dispatch; an unqualified call would come back to this override and recurse without end.
// Logging comes first, so if a writer led to another logged writer, the outer name would still
// stand first. Values a test puts straight into the unit do not pass through here and leave no
// entry.
#define BELVO_LIVE_W(Iface, Unit, name)                                                                        \
    BELVO_LIVE(Unit, name)                                                                                     \
    void set_##name(const ::BelvoTest::UnitValue<Unit>& value) override                                        \
    {                                                                                                          \
        calls << QStringLiteral(#name);                                                                        \
        Iface::set_##name(value);                                                                              \
    }

// The test sets the v_ field directly, and the getter returns a copy, so later changes to the
// field do not reach values already read. The empty braces start numbers at 0, bool at false,
// enums at the value zero, and strings and lists empty. Without them numeric fields would be
// indeterminate, and a const entity could not be declared without an initializer.
#define BELVO_SIM(Type, name)                                                                                  \
public:                                                                                                        \
    Type name() const override { return v_##name; }                                                            \
    Type v_##name{};

namespace BelvoTest {

namespace R = ::Vesk::Orvel::Rozodu;

// Unit types by value type and channel kind.
using OVLEnumFUnit_CLMode_Enum_0 = R::OVLEnumFUnit<R::CLMode::Enum, 0>;
using OVLEnumFUnit_CLTuningSpeed_Enum_0 = R::OVLEnumFUnit<R::CLTuningSpeed::Enum, 0>;
using OVLEnumFUnit_CPDelay_Enum_0 = R::OVLEnumFUnit<R::CPDelay::Enum, 0>;
using OVLEnumFUnit_DMCurve_Enum_0 = R::OVLEnumFUnit<R::DMCurve::Enum, 0>;
using OVLEnumFUnit_EventScheme_Enum_0 = R::OVLEnumFUnit<R::EventScheme::Enum, 0>;
using OVLEnumFUnit_FadeRate_Enum_0 = R::OVLEnumFUnit<R::FadeRate::Enum, 0>;
using OVLEnumFUnit_FadeTime_Enum_0 = R::OVLEnumFUnit<R::FadeTime::Enum, 0>;
using OVLEnumFUnit_PBEvent_Enum_0 = R::OVLEnumFUnit<R::PBEvent::Enum, 0>;
using OVLFUnit_QString_0 = R::OVLFUnit<QString, 0>;
using OVLFUnit_bool_0 = R::OVLFUnit<bool, 0>;
using OVLFUnit_bool_1 = R::OVLFUnit<bool, 1>;
using OVLFUnit_double_0 = R::OVLFUnit<double, 0>;
using OVLFUnit_unsigned_char_0 = R::OVLFUnit<unsigned char, 0>;
using OVLFUnit_unsigned_short_0 = R::OVLFUnit<unsigned short, 0>;
using OVLFlagsFUnit_BtnEventFilter_Enum_0 = R::OVLFlagsFUnit<R::BtnEventFilter::Enum, 0>;
using OVLFlagsFUnit_LSEventFilter_Enum_0 = R::OVLFlagsFUnit<R::LSEventFilter::Enum, 0>;
using OVLFlagsFUnit_PSEventFilter_Enum_0 = R::OVLFlagsFUnit<R::PSEventFilter::Enum, 0>;
using OVLIdxValVectorFUnit_bool_0 = R::OVLIdxValVectorFUnit<bool, 0>;
using OVLIdxValVectorFUnit_unsigned_char_0 = R::OVLIdxValVectorFUnit<unsigned char, 0>;
using OVLNValFUnit_unsigned_char_0 = R::OVLNValFUnit<unsigned char, 0>;
using OVLValVectorFUnit_unsigned_char_0 = R::OVLValVectorFUnit<unsigned char, 0>;

// Live side.

class LiveDevice : public QObject, public R::JIOVLDaliDevice, public R::JIOVLKestraDaliInfo, public WriterLog
{
public:
    // The binder is returned by value from an ordinary field, not through a unit, so assigning bus
    // is enough to change what the next call answers, and nothing is logged.
    R::BusBinder binder() const override { return bus; }
    // Left as its default constructor makes it until a test assigns it.
    R::BusBinder bus;

    // Each such line yields an accessor, a unit and a writer: here gtin(), u_gtin and set_gtin().
    // Calling set_gtin and then set_serial leaves calls as "gtin", "serial".
    BELVO_LIVE_W(R::JIOVLKestraDaliInfo, OVLFUnit_QString_0, gtin)
    BELVO_LIVE_W(R::JIOVLKestraDaliInfo, OVLFUnit_QString_0, gtinOem)
    BELVO_LIVE_W(R::JIOVLKestraDaliInfo, OVLFUnit_QString_0, serial)
    BELVO_LIVE_W(R::JIOVLKestraDaliInfo, OVLFUnit_QString_0, serialOem)
    BELVO_LIVE_W(R::JIOVLKestraDaliInfo, OVLFUnit_QString_0, firmwareVersion)
    BELVO_LIVE_W(R::JIOVLKestraDaliInfo, OVLFUnit_QString_0, hardwareVersion)
};

// Control gear: lighting values, device types and, for gear behind a Vintra gateway, its version.
class LiveGear : public LiveDevice,
                 public R::JIOVLDaliLighting,
                 public R::JIOVLDaliTypeInfo,
                 public R::JIOVLVintraInfo
{
    // No public: is needed above, because the macro supplies it. The first two values use
    // BELVO_LIVE and so add nothing to calls; a test changes them through u_discovery and
    // u_curLevelRaw. The remaining values also get a logging writer. Each is a separate unit, and
    // this class does not check one against another, for example the minimum against the maximum
    // level.
    BELVO_LIVE(OVLFUnit_bool_1, discovery)
    BELVO_LIVE(OVLFUnit_unsigned_char_0, curLevelRaw)
    BELVO_LIVE_W(R::JIOVLDaliLighting, OVLFUnit_unsigned_char_0, phMinLevelRaw)
    BELVO_LIVE_W(R::JIOVLDaliLighting, OVLFUnit_unsigned_char_0, minLevelRaw)
    BELVO_LIVE_W(R::JIOVLDaliLighting, OVLFUnit_unsigned_char_0, maxLevelRaw)
    BELVO_LIVE_W(R::JIOVLDaliLighting, OVLFUnit_unsigned_char_0, powerOnLevelRaw)
    BELVO_LIVE_W(R::JIOVLDaliLighting, OVLFUnit_unsigned_char_0, sysFailLevelRaw)
    BELVO_LIVE_W(R::JIOVLDaliLighting, OVLIdxValVectorFUnit_unsigned_char_0, sceneLevelsRaw)
    BELVO_LIVE_W(R::JIOVLDaliLighting, OVLIdxValVectorFUnit_bool_0, groups)
    BELVO_LIVE_W(R::JIOVLDaliLighting, OVLEnumFUnit_FadeTime_Enum_0, fadeTime)
    BELVO_LIVE_W(R::JIOVLDaliLighting, OVLEnumFUnit_FadeRate_Enum_0, fadeRate)
    BELVO_LIVE_W(R::JIOVLDaliLighting, OVLEnumFUnit_DMCurve_Enum_0, dimmingCurve)
    BELVO_LIVE_W(R::JIOVLDaliTypeInfo, OVLValVectorFUnit_unsigned_char_0, types)
    BELVO_LIVE_W(R::JIOVLVintraInfo, OVLFUnit_QString_0, version)
};

// Gear whose emergency, tunable-white and colour parts are held by companion entities.
class LiveCompanionGear : public LiveGear
{
public:
    // Replaces the answer that plain LiveGear inherits, which is null. Whatever the field holds at
    // the time of the call is returned, so a companion can be attached or removed between calls.
    R::JIOVLDaliEL* elInterface() override { return el; }
    // Independent of the other two: gear may have this companion while the rest stay null.
    R::JIOVLDaliTW* twInterface() override { return tw; }
    // Returns the aspect pointer of the companion, so callers read its units, not units of the
    // gear.
    R::JIOVLDaliRGBWAF* rgbwafInterface() override { return rgbwaf; }
    // Not owned: the gear never deletes a companion, so the test must keep it alive while the gear
    // may still hand it out. Null means that the gear has no such part.
    R::JIOVLDaliEL* el = nullptr;
    // Takes the address of a LiveTW, converted to its aspect; ownership stays with the test.
    R::JIOVLDaliTW* tw = nullptr;
    // Takes the address of a LiveRGBWAF under the same ownership rule.
    R::JIOVLDaliRGBWAF* rgbwaf = nullptr;
};

// Stands apart from LiveDevice, so it has no binder, no identity texts and no call log. Its values
// therefore use BELVO_LIVE; BELVO_LIVE_W would not compile here, as there is no calls member to
// append to.
class LiveTW : public QObject, public R::JIOVLDaliTW
{
    BELVO_LIVE(OVLFUnit_unsigned_short_0, temperature)
    BELVO_LIVE(OVLFUnit_unsigned_short_0, warmest)
    BELVO_LIVE(OVLFUnit_unsigned_short_0, coolest)
};

// Like LiveTW, a bare companion without a log, meant to be reached through the gear's
// rgbwafInterface().
class LiveRGBWAF : public QObject, public R::JIOVLDaliRGBWAF
{
    BELVO_LIVE(OVLFUnit_unsigned_char_0, channelsCount)
};

// A combined sensor with both its light and its presence side.
class LiveCombi : public LiveDevice,
                  public R::JIOVLDaliCombiSens,
                  public R::JIOVLDaliCombiLight,
                  public R::JIOVLDaliCombiPresence,
                  public R::JIOVLDaliTypeInfo
{
    // One object answers for all the aspects, and its writers share the single log inherited from
    // LiveDevice. Neither discovery nor curLuminosity gets a logging writer here. The units
    // tarLevelRaw and tarLevel are separate members, and each writer logs its own name.
    BELVO_LIVE(OVLFUnit_bool_1, discovery)
    BELVO_LIVE_W(R::JIOVLDaliCombiSens, OVLNValFUnit_unsigned_char_0, tarGroup)
    BELVO_LIVE_W(R::JIOVLDaliCombiLight, OVLEnumFUnit_CLMode_Enum_0, mode)
    BELVO_LIVE_W(R::JIOVLDaliCombiLight, OVLEnumFUnit_CLTuningSpeed_Enum_0, tuningSpeed)
    BELVO_LIVE_W(R::JIOVLDaliCombiLight, OVLFUnit_unsigned_short_0, tarLuminosity)
    BELVO_LIVE(OVLFUnit_unsigned_short_0, curLuminosity)
    BELVO_LIVE_W(R::JIOVLDaliCombiPresence, OVLEnumFUnit_CPDelay_Enum_0, delay)
    BELVO_LIVE_W(R::JIOVLDaliCombiPresence, OVLFUnit_unsigned_char_0, sensitivity)
    BELVO_LIVE_W(R::JIOVLDaliCombiPresence, OVLFUnit_unsigned_char_0, tarLevelRaw)
    BELVO_LIVE_W(R::JIOVLDaliCombiPresence, OVLFUnit_double_0, tarLevel)
    BELVO_LIVE_W(R::JIOVLDaliTypeInfo, OVLValVectorFUnit_unsigned_char_0, types)
};

// A DALI-2 input device with one instance.
class LiveDali2 : public LiveDevice, public R::JIOVLDali2Desc, public R::JIOVLDali2Instance
{
    // The device's groups list and the instance's group0 to group2 are unrelated units, so writing
    // one leaves the others as they were. Likewise instancesNumber is just a value: writing 3 adds
    // no further instance units to this entity.
    BELVO_LIVE_W(R::JIOVLDali2Desc, OVLFUnit_unsigned_char_0, operationMode)
    BELVO_LIVE_W(R::JIOVLDali2Desc, OVLIdxValVectorFUnit_bool_0, groups)
    BELVO_LIVE_W(R::JIOVLDali2Desc, OVLFUnit_unsigned_short_0, instancesNumber)
    BELVO_LIVE(OVLFUnit_bool_1, discovery)
    BELVO_LIVE_W(R::JIOVLDali2Instance, OVLFUnit_unsigned_char_0, group0)
    BELVO_LIVE_W(R::JIOVLDali2Instance, OVLFUnit_unsigned_char_0, group1)
    BELVO_LIVE_W(R::JIOVLDali2Instance, OVLFUnit_unsigned_char_0, group2)
    BELVO_LIVE_W(R::JIOVLDali2Instance, OVLFUnit_unsigned_char_0, resolution)
    BELVO_LIVE_W(R::JIOVLDali2Instance, OVLFUnit_bool_0, enabled)
    BELVO_LIVE_W(R::JIOVLDali2Instance, OVLFUnit_unsigned_short_0, rawEvent)
    BELVO_LIVE_W(R::JIOVLDali2Instance, OVLEnumFUnit_EventScheme_Enum_0, eventScheme)
    BELVO_LIVE_W(R::JIOVLDali2Instance, OVLFUnit_unsigned_char_0, eventPriority)
    BELVO_LIVE_W(R::JIOVLDali2Instance, OVLFUnit_unsigned_char_0, instanceIndex)
    BELVO_LIVE_W(R::JIOVLDali2Instance, OVLFUnit_unsigned_char_0, instanceType)
    BELVO_LIVE_W(R::JIOVLDali2Instance, OVLValVectorFUnit_unsigned_char_0, featureTypes)
};

// Adds the light side to the device and instance units of LiveDali2, with the same log. Unlike in
// LiveCombi, curLuminosity has a logging writer here.
class LiveDali2LS : public LiveDali2, public R::JIOVLDali2LightSensor
{
    BELVO_LIVE_W(R::JIOVLDali2LightSensor, OVLFlagsFUnit_LSEventFilter_Enum_0, eventFilterLS)
    BELVO_LIVE_W(R::JIOVLDali2LightSensor, OVLFUnit_unsigned_char_0, deadTime)
    BELVO_LIVE_W(R::JIOVLDali2LightSensor, OVLFUnit_unsigned_char_0, reportTime)
    BELVO_LIVE_W(R::JIOVLDali2LightSensor, OVLFUnit_unsigned_char_0, hysteresis)
    BELVO_LIVE_W(R::JIOVLDali2LightSensor, OVLFUnit_unsigned_char_0, hysteresisMin)
    BELVO_LIVE_W(R::JIOVLDali2LightSensor, OVLFUnit_unsigned_short_0, curLuminosity)
};

// The presence counterpart of LiveDali2LS. Both declare deadTime and reportTime, but as siblings
// with their own units, and both log the same plain names.
class LiveDali2PS : public LiveDali2, public R::JIOVLDali2PresenceSensor
{
    BELVO_LIVE_W(R::JIOVLDali2PresenceSensor, OVLFlagsFUnit_PSEventFilter_Enum_0, eventFilterPS)
    BELVO_LIVE_W(R::JIOVLDali2PresenceSensor, OVLFUnit_unsigned_char_0, deadTime)
    BELVO_LIVE_W(R::JIOVLDali2PresenceSensor, OVLFUnit_unsigned_char_0, reportTime)
    BELVO_LIVE_W(R::JIOVLDali2PresenceSensor, OVLFUnit_unsigned_char_0, holdTime)
    BELVO_LIVE_W(R::JIOVLDali2PresenceSensor, OVLFUnit_bool_0, curPresence)
};

// Writers inherited from LiveDali2 and those added here append to the same list, so calls keeps
// their true order: set_enabled followed by set_shortTime gives "enabled", "shortTime".
class LiveDali2Btn : public LiveDali2, public R::JIOVLDali2PushButton
{
    BELVO_LIVE_W(R::JIOVLDali2PushButton, OVLFlagsFUnit_BtnEventFilter_Enum_0, eventFilterBtn)
    BELVO_LIVE_W(R::JIOVLDali2PushButton, OVLFUnit_unsigned_char_0, shortTime)
    BELVO_LIVE_W(R::JIOVLDali2PushButton, OVLFUnit_unsigned_char_0, shortTimeMin)
    BELVO_LIVE_W(R::JIOVLDali2PushButton, OVLFUnit_unsigned_char_0, doubleTime)
    BELVO_LIVE_W(R::JIOVLDali2PushButton, OVLFUnit_unsigned_char_0, doubleTimeMin)
    BELVO_LIVE_W(R::JIOVLDali2PushButton, OVLFUnit_unsigned_char_0, repeatTime)
    BELVO_LIVE_W(R::JIOVLDali2PushButton, OVLFUnit_unsigned_char_0, stuckTime)
    BELVO_LIVE_W(R::JIOVLDali2PushButton, OVLEnumFUnit_PBEvent_Enum_0, lastEvent)
};

// Simulated side.

class SimDevice : public QObject, public R::JILbkDaliDevice, public R::JILbkKestraDaliInfo
{
    // The binder is set through v_binder here, where the live device uses the field bus. The
    // address value has no counterpart in LiveDevice.
    BELVO_SIM(R::BusBinder, binder)
    BELVO_SIM(QString, gtin)
    BELVO_SIM(QString, gtinOem)
    BELVO_SIM(QString, serial)
    BELVO_SIM(QString, serialOem)
    BELVO_SIM(QString, firmwareVersion)
    BELVO_SIM(QString, hardwareVersion)
    BELVO_SIM(unsigned char, address)
};

// Offers the same values as LiveGear, but as plain fields: there are no units, writers or log, so
// a test arranges a state by assignment.
class SimGear : public SimDevice, public R::JILbkDaliLighting, public R::JILbkDaliTypeInfo, public R::JILbkVintraInfo
{
    // Scene levels and groups hold index and value pairs, so a test can list just the entries it
    // needs, such as {0, 254} and {15, 0}. Both start empty, and the fields are not checked
    // against each other.
    BELVO_SIM(bool, discovery)
    BELVO_SIM(unsigned char, curLevelRaw)
    BELVO_SIM(unsigned char, phMinLevelRaw)
    BELVO_SIM(unsigned char, minLevelRaw)
    BELVO_SIM(unsigned char, maxLevelRaw)
    BELVO_SIM(unsigned char, powerOnLevelRaw)
    BELVO_SIM(unsigned char, sysFailLevelRaw)
    BELVO_SIM(QVector<R::IdxVal<unsigned char>>, sceneLevelsRaw)
    BELVO_SIM(QVector<R::IdxVal<bool>>, groups)
    BELVO_SIM(R::FadeTime::Enum, fadeTime)
    BELVO_SIM(R::FadeRate::Enum, fadeRate)
    BELVO_SIM(R::DMCurve::Enum, dimmingCurve)
    BELVO_SIM(QVector<unsigned char>, types)
    BELVO_SIM(QString, version)
};

// The read-only twin of LiveCompanionGear: accessors are const and hand out pointers to const
// aspects.
class SimCompanionGear : public SimGear
{
public:
    // Null unless the test attaches a companion, which matches the answer of plain SimGear.
    const R::JILbkDaliEL* elInterface() const override { return el; }
    const R::JILbkDaliTW* twInterface() const override { return tw; }
    const R::JILbkDaliRGBWAF* rgbwafInterface() const override { return rgbwaf; }
    // Borrowed, like the pointers in LiveCompanionGear: the test owns the companion and must keep
    // it alive while the gear is in use.
    const R::JILbkDaliEL* el = nullptr;
    const R::JILbkDaliTW* tw = nullptr;
    const R::JILbkDaliRGBWAF* rgbwaf = nullptr;
};

// A companion without the SimDevice base, so it carries no binder, address or identity texts.
class SimTW : public QObject, public R::JILbkDaliTW
{
    BELVO_SIM(unsigned short, temperature)
    BELVO_SIM(unsigned short, warmest)
    BELVO_SIM(unsigned short, coolest)
};

// Derives from the simulated forms of the aspects that LiveCombi has, so a cast can be tried the
// same way on either side.
class SimCombi : public SimDevice,
                 public R::JILbkDaliCombiSens,
                 public R::JILbkDaliCombiLight,
                 public R::JILbkDaliCombiPresence,
                 public R::JILbkDaliTypeInfo
{
    // A new entity answers tarGroup with 0, not with an empty state, as the field is a plain byte.
    // A test for which 0 would mean something else must set it.
    BELVO_SIM(bool, discovery)
    BELVO_SIM(unsigned char, tarGroup)
    BELVO_SIM(R::CLMode::Enum, mode)
    BELVO_SIM(R::CLTuningSpeed::Enum, tuningSpeed)
    BELVO_SIM(unsigned short, tarLuminosity)
    BELVO_SIM(unsigned short, curLuminosity)
    BELVO_SIM(R::CPDelay::Enum, delay)
    BELVO_SIM(unsigned char, sensitivity)
    BELVO_SIM(unsigned char, tarLevelRaw)
    BELVO_SIM(double, tarLevel)
    BELVO_SIM(QVector<unsigned char>, types)
};

// Common base of the three simulated DALI-2 kinds below, holding the device and instance values
// they share.
class SimDali2 : public SimDevice, public R::JILbkDali2Desc, public R::JILbkDali2Instance
{
    // As on the live side, groups and group0 to group2 are independent, and instancesNumber starts
    // at 0 although the instance fields exist.
    BELVO_SIM(unsigned char, operationMode)
    BELVO_SIM(QVector<R::IdxVal<bool>>, groups)
    BELVO_SIM(unsigned short, instancesNumber)
    BELVO_SIM(bool, discovery)
    BELVO_SIM(unsigned char, group0)
    BELVO_SIM(unsigned char, group1)
    BELVO_SIM(unsigned char, group2)
    BELVO_SIM(unsigned char, resolution)
    BELVO_SIM(bool, enabled)
    BELVO_SIM(unsigned short, rawEvent)
    BELVO_SIM(R::EventScheme::Enum, eventScheme)
    BELVO_SIM(unsigned char, eventPriority)
    BELVO_SIM(unsigned char, instanceIndex)
    BELVO_SIM(unsigned char, instanceType)
    BELVO_SIM(QVector<unsigned char>, featureTypes)
};

// The filter starts with no flag set and the times at 0.
class SimDali2LS : public SimDali2, public R::JILbkDali2LightSensor
{
    BELVO_SIM(QFlags<R::LSEventFilter::Enum>, eventFilterLS)
    BELVO_SIM(unsigned char, deadTime)
    BELVO_SIM(unsigned char, reportTime)
    BELVO_SIM(unsigned char, hysteresis)
    BELVO_SIM(unsigned char, hysteresisMin)
    BELVO_SIM(unsigned short, curLuminosity)
};

// Values of the base and of this class are set the same way on one object, for example v_group1
// and v_holdTime.
class SimDali2PS : public SimDali2, public R::JILbkDali2PresenceSensor
{
    BELVO_SIM(QFlags<R::PSEventFilter::Enum>, eventFilterPS)
    BELVO_SIM(unsigned char, deadTime)
    BELVO_SIM(unsigned char, reportTime)
    BELVO_SIM(unsigned char, holdTime)
    BELVO_SIM(bool, curPresence)
};

// The last event starts as the enum value zero, whether or not an enumerator has that value, so a
// test that reads it should set it first.
class SimDali2Btn : public SimDali2, public R::JILbkDali2PushButton
{
    BELVO_SIM(QFlags<R::BtnEventFilter::Enum>, eventFilterBtn)
    BELVO_SIM(unsigned char, shortTime)
    BELVO_SIM(unsigned char, shortTimeMin)
    BELVO_SIM(unsigned char, doubleTime)
    BELVO_SIM(unsigned char, doubleTimeMin)
    BELVO_SIM(unsigned char, repeatTime)
    BELVO_SIM(unsigned char, stuckTime)
    BELVO_SIM(R::PBEvent::Enum, lastEvent)
};

} // namespace BelvoTest
