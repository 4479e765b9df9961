/*
 * Checks that the aspects of an entity can be found at run time, that live writers leave a
 * confirmed value, that companions are handed out, and that interface ids are as expected. For the
 * writers, the data function packs each value type into a Check closure through writerCase, and
 * the test function fetches and runs one closure per row. Each closure builds a new entity, passes
 * its unit and writer to checkConfirmed, and then reads the entity's call log. The other tests
 * work on entities created locally.
 */
#include "DaliAspectEntities.h"

// Every aspect interface, so that one that does not compile fails here first.
#include "packets/interfaces/simulated/ventilation/JILbkActiveRecuperator.h"
#include "packets/interfaces/live/ventilation/JIOVLActiveRecuperator.h"
#include "packets/interfaces/simulated/security/JILbkAlertSensor.h"
#include "packets/interfaces/live/security/JIOVLAlertSensor.h"
#include "packets/interfaces/simulated/ventilation/JILbkBypassRecuperator.h"
#include "packets/interfaces/live/ventilation/JIOVLBypassRecuperator.h"
#include "packets/interfaces/simulated/climate/JILbkClimaticFansManager.h"
#include "packets/interfaces/live/climate/JIOVLClimaticFansManager.h"
#include "packets/interfaces/simulated/climate/JILbkClimaticThermoControl.h"
#include "packets/interfaces/live/climate/JIOVLClimaticThermoControl.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2Desc.h"
#include "packets/interfaces/live/lighting/JIOVLDali2Desc.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2Instance.h"
#include "packets/interfaces/live/lighting/JIOVLDali2Instance.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2LightSensor.h"
#include "packets/interfaces/live/lighting/JIOVLDali2LightSensor.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2PresenceSensor.h"
#include "packets/interfaces/live/lighting/JIOVLDali2PresenceSensor.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2PushButton.h"
#include "packets/interfaces/live/lighting/JIOVLDali2PushButton.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliCombiLight.h"
#include "packets/interfaces/live/lighting/JIOVLDaliCombiLight.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliCombiPresence.h"
#include "packets/interfaces/live/lighting/JIOVLDaliCombiPresence.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliCombiSens.h"
#include "packets/interfaces/live/lighting/JIOVLDaliCombiSens.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliDevice.h"
#include "packets/interfaces/live/lighting/JIOVLDaliDevice.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliEL.h"
#include "packets/interfaces/live/lighting/JIOVLDaliEL.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliLighting.h"
#include "packets/interfaces/live/lighting/JIOVLDaliLighting.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliManager.h"
#include "packets/interfaces/live/lighting/JIOVLDaliManager.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliRGBWAF.h"
#include "packets/interfaces/live/lighting/JIOVLDaliRGBWAF.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliTW.h"
#include "packets/interfaces/live/lighting/JIOVLDaliTW.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliTypeInfo.h"
#include "packets/interfaces/live/lighting/JIOVLDaliTypeInfo.h"
#include "packets/interfaces/simulated/hardware/JILbkDiscovery.h"
#include "packets/interfaces/live/hardware/JIOVLDiscovery.h"
#include "packets/interfaces/simulated/ventilation/JILbkDuctFan.h"
#include "packets/interfaces/live/ventilation/JIOVLDuctFan.h"
#include "packets/interfaces/simulated/climate/JILbkElectricHeater.h"
#include "packets/interfaces/live/climate/JIOVLElectricHeater.h"
#include "packets/interfaces/simulated/climate/JILbkElectricThermoControl.h"
#include "packets/interfaces/live/climate/JIOVLElectricThermoControl.h"
#include "packets/interfaces/simulated/lighting/JILbkEmerLigting.h"
#include "packets/interfaces/live/lighting/JIOVLEmerLigting.h"
#include "packets/interfaces/simulated/shading/JILbkEngine.h"
#include "packets/interfaces/live/shading/JIOVLEngine.h"
#include "packets/interfaces/simulated/ventilation/JILbkFilter.h"
#include "packets/interfaces/live/ventilation/JIOVLFilter.h"
#include "packets/interfaces/simulated/ventilation/JILbkFlap.h"
#include "packets/interfaces/live/ventilation/JIOVLFlap.h"
#include "packets/interfaces/simulated/generic/JILbkGeneric.h"
#include "packets/interfaces/live/generic/JIOVLGeneric.h"
#include "packets/interfaces/simulated/generic/JILbkGenericEditor.h"
#include "packets/interfaces/live/generic/JIOVLGenericEditor.h"
#include "packets/interfaces/simulated/generic/JILbkGenericIndicator.h"
#include "packets/interfaces/live/generic/JIOVLGenericIndicator.h"
#include "packets/interfaces/simulated/generic/JILbkGenericRegulator.h"
#include "packets/interfaces/live/generic/JIOVLGenericRegulator.h"
#include "packets/interfaces/simulated/generic/JILbkGenericSelector.h"
#include "packets/interfaces/live/generic/JIOVLGenericSelector.h"
#include "packets/interfaces/simulated/lighting/JILbkGroupLevel.h"
#include "packets/interfaces/simulated/lighting/JILbkGroupOn.h"
#include "packets/interfaces/simulated/climate/JILbkHeatedFloorsManager.h"
#include "packets/interfaces/live/climate/JIOVLHeatedFloorsManager.h"
#include "packets/interfaces/simulated/lighting/JILbkLightSensorsManager.h"
#include "packets/interfaces/live/lighting/JIOVLLightSensorsManager.h"
#include "packets/interfaces/simulated/lighting/JILbkLightingArea.h"
#include "packets/interfaces/live/lighting/JIOVLLightingArea.h"
#include "packets/interfaces/simulated/lighting/JILbkLigtingSensor.h"
#include "packets/interfaces/live/lighting/JIOVLLigtingSensor.h"
#include "packets/interfaces/simulated/hardware/JILbkSopraServer.h"
#include "packets/interfaces/live/hardware/JIOVLSopraServer.h"
#include "packets/interfaces/simulated/hardware/JILbkUbroEnvironment.h"
#include "packets/interfaces/live/hardware/JIOVLUbroEnvironment.h"
#include "packets/interfaces/simulated/hardware/JILbkUbroPosition.h"
#include "packets/interfaces/live/hardware/JIOVLUbroPosition.h"
#include "packets/interfaces/simulated/hardware/JILbkUbroTiming.h"
#include "packets/interfaces/live/hardware/JIOVLUbroTiming.h"
#include "packets/interfaces/simulated/shading/JILbkMotionEngine.h"
#include "packets/interfaces/live/shading/JIOVLMotionEngine.h"
#include "packets/interfaces/simulated/hardware/JILbkNavigator.h"
#include "packets/interfaces/live/hardware/JIOVLNavigator.h"
#include "packets/interfaces/simulated/hardware/JILbkNetworkLocator.h"
#include "packets/interfaces/live/hardware/JIOVLNetworkLocator.h"
#include "packets/interfaces/simulated/lighting/JILbkOff.h"
#include "packets/interfaces/live/lighting/JIOVLOff.h"
#include "packets/interfaces/simulated/lighting/JILbkOn.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"
#include "packets/interfaces/simulated/generic/JILbkPowerMeter.h"
#include "packets/interfaces/live/generic/JIOVLPowerMeter.h"
#include "packets/interfaces/simulated/lighting/JILbkPresenceSensor.h"
#include "packets/interfaces/live/lighting/JIOVLPresenceSensor.h"
#include "packets/interfaces/simulated/lighting/JILbkPresenceSensorsManager.h"
#include "packets/interfaces/live/lighting/JIOVLPresenceSensorsManager.h"
#include "packets/interfaces/simulated/ventilation/JILbkPressureFeedback.h"
#include "packets/interfaces/live/ventilation/JIOVLPressureFeedback.h"
#include "packets/interfaces/simulated/lighting/JILbkRGBDimmer.h"
#include "packets/interfaces/live/lighting/JIOVLRGBDimmer.h"
#include "packets/interfaces/simulated/lighting/JILbkRGBWDimmer.h"
#include "packets/interfaces/live/lighting/JIOVLRGBWDimmer.h"
#include "packets/interfaces/simulated/lighting/JILbkVintraInfo.h"
#include "packets/interfaces/live/lighting/JIOVLVintraInfo.h"
#include "packets/interfaces/simulated/lighting/JILbkKestraDaliBinder.h"
#include "packets/interfaces/live/lighting/JIOVLKestraDaliBinder.h"
#include "packets/interfaces/simulated/lighting/JILbkKestraDaliInfo.h"
#include "packets/interfaces/live/lighting/JIOVLKestraDaliInfo.h"
#include "packets/interfaces/simulated/lighting/JILbkRawDimmer.h"
#include "packets/interfaces/live/lighting/JIOVLRawDimmer.h"
#include "packets/interfaces/simulated/shading/JILbkRotationEngine.h"
#include "packets/interfaces/live/shading/JIOVLRotationEngine.h"
#include "packets/interfaces/simulated/lighting/JILbkScenarioSwitch.h"
#include "packets/interfaces/live/lighting/JIOVLScenarioSwitch.h"
#include "packets/interfaces/simulated/lighting/JILbkScenesManager.h"
#include "packets/interfaces/live/lighting/JIOVLScenesManager.h"
#include "packets/interfaces/simulated/security/JILbkSecurityControl.h"
#include "packets/interfaces/live/security/JIOVLSecurityControl.h"
#include "packets/interfaces/simulated/security/JILbkSecurityManager.h"
#include "packets/interfaces/live/security/JIOVLSecurityManager.h"
#include "packets/interfaces/simulated/security/JILbkSensorAlerts.h"
#include "packets/interfaces/live/security/JIOVLSensorAlerts.h"
#include "packets/interfaces/simulated/shading/JILbkShadingEngine.h"
#include "packets/interfaces/simulated/lighting/JILbkTWDimmer.h"
#include "packets/interfaces/live/lighting/JIOVLTWDimmer.h"
#include "packets/interfaces/simulated/climate/JILbkThermoregulatorsManager.h"
#include "packets/interfaces/live/climate/JIOVLThermoregulatorsManager.h"
#include "packets/interfaces/simulated/climate/JILbkValve.h"
#include "packets/interfaces/live/climate/JIOVLValve.h"
#include "packets/interfaces/simulated/climate/JILbkWaterAirCooler.h"
#include "packets/interfaces/live/climate/JIOVLWaterAirCooler.h"
#include "packets/interfaces/simulated/climate/JILbkWaterAirHeater.h"
#include "packets/interfaces/live/climate/JIOVLWaterAirHeater.h"
#include "packets/interfaces/simulated/climate/JILbkWaterHeatExchanger.h"
#include "packets/interfaces/live/climate/JIOVLWaterHeatExchanger.h"
#include "packets/interfaces/simulated/generic/JILbkWaterMeter.h"
#include "packets/interfaces/live/generic/JIOVLWaterMeter.h"
#include "packets/interfaces/live/climate/JIOVLClimaticThermoManager.h"
#include "packets/interfaces/live/ventilation/JIOVLDifferentialPressureSensor.h"
#include "packets/interfaces/live/generic/JIOVLHistoryJournal.h"
#include "packets/interfaces/live/climate/JIOVLHumiditySensor.h"
#include "packets/interfaces/live/hardware/JIOVLKnxBase.h"
#include "packets/interfaces/live/hardware/JIOVLKnxControl.h"
#include "packets/interfaces/live/hardware/JIOVLKnxMotor.h"
#include "packets/interfaces/live/hardware/JIOVLUbroDevice.h"
#include "packets/interfaces/live/meetingrooms/JIOVLMeetingRoom.h"
#include "packets/interfaces/live/shading/JIOVLMotionEngineOld.h"
#include "packets/interfaces/live/shading/JIOVLMotionMechanics.h"
#include "packets/interfaces/live/shading/JIOVLRotationEngineOld.h"
#include "packets/interfaces/live/climate/JIOVLThermoSensor.h"
#include "support/TestMain.h"

#include <QSignalSpy>

#include <functional>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Rozodu;
using BelvoTest::LiveCombi;
using BelvoTest::LiveCompanionGear;
using BelvoTest::LiveDali2;
using BelvoTest::LiveDali2LS;
using BelvoTest::LiveGear;
using BelvoTest::LiveRGBWAF;
using BelvoTest::LiveTW;
using BelvoTest::SimCompanionGear;
using BelvoTest::SimDali2PS;
using BelvoTest::SimGear;
using BelvoTest::SimTW;

using Check = std::function<void()>;
// Lets a Check travel through the test table, which stores cells by meta type. It has to stand
// outside any namespace and before addColumn and QFETCH use the type.
Q_DECLARE_METATYPE(Check)

namespace {

// A unit holding a preliminary, invalid, inconsistent value with its change window open gets a
// value through a writer: the value is then the confirmed one and stays after the window's time.
template<typename Unit, typename T>
void checkConfirmed(Unit& unit, const std::function<void(const T&)>& write, const T& preliminary, const T& confirmed)
{
    // Set before the data arrives, so that the change window opened by setData runs for this time.
    // The wait at the end is derived from the same constant.
    unit.setTimeout(IStoredChannel::MinTimeout);
    // The current time gives the stored value a timestamp that is not null, so the later null
    // check shows that the write replaced it. The word template is needed because the type of unit
    // depends on a template parameter.
    unit.template setData<T>(QUuid::createUuid(), QDateTime::currentDateTime(), preliminary, true, true, true);
    // This and the next check establish the starting state: one history entry and a running timer.
    // Without them, the later checks for an empty history and a stopped timer could pass without
    // the writer having done anything.
    QCOMPARE(unit.stored().historySize(), 1);
    QVERIFY(unit.timerId() != -1);
    // Created after setData, so signals emitted while the preliminary value was stored are not
    // counted.
    QSignalSpy permanent(&unit, &IStoredChannel::permanent);

    // The callback leads to the entity's set_ method, not to the unit, so the whole writer path is
    // under test.
    write(confirmed);

    // Compared with ==, so each T in the table needs that operator. A failed check returns from
    // this function, so every later check can rely on the earlier ones.
    QVERIFY(unit.stored().value() == confirmed);
    QVERIFY(unit.stored().isValid());
    QVERIFY(!unit.stored().isInconsistent());
    // A value set by a writer carries no time; the one given to setData must be gone.
    QVERIFY(unit.stored().timestamp().isNull());
    // The entry counted before the write has to be dropped, which leaves no earlier value in the
    // history.
    QCOMPARE(unit.stored().historySize(), 0);
    // The id -1 stands for no running timer, so the window must close during the write itself and
    // not when its time runs out.
    QCOMPARE(unit.timerId(), -1);
    // Exactly one signal is expected: none would leave listeners uninformed, and two would
    // announce the same write twice.
    QCOMPARE(permanent.count(), 1);
    QCOMPARE(permanent.at(0).at(0).toBool(), true);
    // The second signal argument is the time, null just like the stored timestamp.
    QVERIFY(permanent.at(0).at(1).toDateTime().isNull());
    // Waits 50 ms longer than the window while events are processed, so a timer that was still
    // active would fire here. The comparison that follows then catches a late return to the
    // preliminary value.
    QTest::qWait(IStoredChannel::MinTimeout + 50);
    QVERIFY(unit.stored().value() == confirmed);
}

// T is named by the caller, while Entity and Unit are deduced from the member pointer. That makes
// Entity the class that declares the unit: a pointer written as &LiveDali2LS::u_group0 would give
// LiveDali2, because the member is declared there. The argument call is the accessor name expected
// in the log.
template<typename T, typename Entity, typename Unit>
Check writerCase(Unit Entity::*unit, std::function<void(Entity&, const T&)> write, T preliminary, T confirmed,
                 QString call)
{
    // Captures by copy, because the closure runs after the data function has returned and its
    // arguments are gone.
    return [=] {
        // A new entity for each run starts with an empty log and a unit without history, so rows
        // do not affect each other.
        Entity entity;
        // Unit and T are given explicitly because a lambda cannot be deduced as a std::function.
        // The inner lambda may capture by reference, as it is used only during this call.
        checkConfirmed<Unit, T>(
            entity.*unit, [&](const T& v) { write(entity, v); }, preliminary, confirmed);
        // The whole list is compared, so a missing call, a second call or a call to another writer
        // all fail. The preliminary value does not appear, since setData goes straight to the
        // unit.
        QCOMPARE(entity.calls, QStringList{call});
    };
}

} // namespace

// Qt Test runs the private slots as test functions in the order of their declaration, except for
// the one ending in _data, which serves its namesake.
class TestAspectInterfaces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void castFindsEachAspect();
    // Paired with writerConfirmsValue by its name alone: renaming one without the other would
    // leave the test without rows.
    void writerConfirmsValue_data();
    void writerConfirmsValue();
    void companionAspects();
    void interfaceIds();
};

// Compares the pointer found by dynamic_cast with the one the compiler computes by static_cast
// from the concrete type. With several base classes the aspects lie at different addresses within
// the entity, so equality shows that the right subobject was found, not merely something non-null.
void TestAspectInterfaces::castFindsEachAspect()
{
    LiveGear live;
    // From here on the static type is QObject, so a cast has to rely on the run-time type of the
    // entity.
    QObject* o = &live;
    QCOMPARE(dynamic_cast<JIOVLDaliLighting*>(o), static_cast<JIOVLDaliLighting*>(&live));
    QCOMPARE(dynamic_cast<JIOVLDaliTypeInfo*>(o), static_cast<JIOVLDaliTypeInfo*>(&live));
    QCOMPARE(dynamic_cast<JIOVLDaliDevice*>(o), static_cast<JIOVLDaliDevice*>(&live));
    QCOMPARE(dynamic_cast<JIOVLKestraDaliInfo*>(o), static_cast<JIOVLKestraDaliInfo*>(&live));
    QCOMPARE(dynamic_cast<JIOVLVintraInfo*>(o), static_cast<JIOVLVintraInfo*>(&live));
    // The base aspect comes with the one that extends it.
    QCOMPARE(dynamic_cast<JIOVLDiscovery*>(o), static_cast<JIOVLDiscovery*>(&live));
    // Calling through the base aspect must still end in the entity's own override and return the
    // address of its unit.
    QCOMPARE(dynamic_cast<JIOVLDiscovery*>(o)->discovery(), &live.u_discovery);
    // Aspects the gear does not have must give null. The last of these four asks for the simulated
    // form of an aspect that the entity has only in its live form.
    QVERIFY(!dynamic_cast<JIOVLDaliCombiSens*>(o));
    QVERIFY(!dynamic_cast<JIOVLDali2Instance*>(o));
    QVERIFY(!dynamic_cast<JIOVLOn*>(o));
    QVERIFY(!dynamic_cast<JILbkDaliLighting*>(o));
    // From one aspect to another of the same entity.
    JIOVLDaliTypeInfo* types = &live;
    // The two aspects are not related by inheritance, so this cast searches the complete object.
    // The virtual accessor then returns the unit inside the same entity.
    QCOMPARE(dynamic_cast<JIOVLDaliLighting*>(types)->minLevelRaw(), &live.u_minLevelRaw);

    // The three combined-sensor aspects must all be found on one object, while the lighting aspect
    // must not, even though this entity shares JIOVLDaliTypeInfo with LiveGear.
    LiveCombi combi;
    o = &combi;
    QVERIFY(dynamic_cast<JIOVLDaliCombiSens*>(o));
    QVERIFY(dynamic_cast<JIOVLDaliCombiLight*>(o));
    QVERIFY(dynamic_cast<JIOVLDaliCombiPresence*>(o));
    QVERIFY(!dynamic_cast<JIOVLDaliLighting*>(o));

    SimDali2PS twin;
    // 17 and 4 differ from each other and from the initial 0, so a getter that read the wrong
    // field would be noticed. The first field belongs to SimDali2PS itself, the second to its base
    // SimDali2.
    twin.v_holdTime = 17;
    twin.v_group1 = 4;
    o = &twin;
    // The literal is cast because QCOMPARE needs both sides to have the same type, and holdTime()
    // returns an unsigned char.
    QCOMPARE(dynamic_cast<JILbkDali2PresenceSensor*>(o)->holdTime(), (unsigned char)17);
    QCOMPARE(dynamic_cast<JILbkDali2Instance*>(o)->group1(), (unsigned char)4);
    // SimDali2 does not name this aspect among its bases; it is there because one of the aspects
    // it does name extends it.
    QVERIFY(dynamic_cast<JILbkDiscovery*>(o));
    QVERIFY(dynamic_cast<JILbkDali2Desc*>(o));
    // A presence sensor must not pass for its sibling, the light sensor, nor for the live form of
    // its own aspect.
    QVERIFY(!dynamic_cast<JILbkDali2LightSensor*>(o));
    QVERIFY(!dynamic_cast<JIOVLDali2PresenceSensor*>(o));
}

// Adds one row for each kind of value a live unit stores. Each row differs in type, and since a
// Check takes no arguments and hides those types, one column can hold them all.
void TestAspectInterfaces::writerConfirmsValue_data()
{
    // The column name has to match the variable name given to QFETCH.
    QTest::addColumn<Check>("check");
    using QV8 = QVector<unsigned char>;
    using Scenes = QVector<IdxVal<unsigned char>>;
    using Groups = QVector<IdxVal<bool>>;
    // The braces around the lambda keep that argument out of template deduction; without them the
    // compiler would try to match a lambda to std::function and fail. Binding e to a reference to
    // the aspect makes the call go through the interface, which dispatches to the entity's logging
    // override. Here 7 is the preliminary value and 42 the confirmed one.
    QTest::newRow("u8") << writerCase<unsigned char>(
        &LiveGear::u_minLevelRaw, {[](LiveGear& e, const unsigned char& v) { JIOVLDaliLighting& a = e; a.set_minLevelRaw(v); }},
        (unsigned char)7, (unsigned char)42, "minLevelRaw");
    // The write replaces the whole list: afterwards {0, 254} and {15, 0} are present and {1, 9} is
    // gone. A writer that merged by index would leave three pairs and fail.
    QTest::newRow("scene pairs") << writerCase<Scenes>(
        &LiveGear::u_sceneLevelsRaw, {[](LiveGear& e, const Scenes& v) { JIOVLDaliLighting& a = e; a.set_sceneLevelsRaw(v); }},
        Scenes{{1, 9}}, Scenes{{0, 254}, {15, 0}}, "sceneLevelsRaw");
    // An empty list is a value like any other: writing it must remove {2, true} and still leave
    // the unit valid.
    QTest::newRow("group pairs") << writerCase<Groups>(
        &LiveGear::u_groups, {[](LiveGear& e, const Groups& v) { JIOVLDaliLighting& a = e; a.set_groups(v); }},
        Groups{{2, true}}, Groups{}, "groups");
    // T is the enum itself, so the value is compared without conversion to a number.
    QTest::newRow("enum") << writerCase<FadeTime::Enum>(
        &LiveGear::u_fadeTime, {[](LiveGear& e, const FadeTime::Enum& v) { JIOVLDaliLighting& a = e; a.set_fadeTime(v); }},
        FadeTime::ft0, FadeTime::ft80, "fadeTime");
    // The list grows from one entry to two, and this writer belongs to JIOVLDaliTypeInfo, so a
    // second aspect of the same gear is covered.
    QTest::newRow("list") << writerCase<QV8>(
        &LiveGear::u_types, {[](LiveGear& e, const QV8& v) { JIOVLDaliTypeInfo& a = e; a.set_types(v); }},
        QV8{1}, QV8{6, 8}, "types");
    // Covers a third aspect of the gear, JIOVLVintraInfo, with a unit that stores text.
    QTest::newRow("text") << writerCase<QString>(
        &LiveGear::u_version, {[](LiveGear& e, const QString& v) { JIOVLVintraInfo& a = e; a.set_version(v); }},
        QString("0.9"), QString("1.2"), "version");
    // The unit type differs from that of the u8 row although both take an unsigned char. Writing
    // 255 must read back as 255 and count as valid.
    QTest::newRow("nullable") << writerCase<unsigned char>(
        &LiveCombi::u_tarGroup, {[](LiveCombi& e, const unsigned char& v) { JIOVLDaliCombiSens& a = e; a.set_tarGroup(v); }},
        (unsigned char)3, (unsigned char)255, "tarGroup");
    // Both numbers have an exact binary form, so comparing with == is reliable here.
    QTest::newRow("double") << writerCase<double>(
        &LiveCombi::u_tarLevel, {[](LiveCombi& e, const double& v) { JIOVLDaliCombiPresence& a = e; a.set_tarLevel(v); }},
        0.5, 37.25, "tarLevel");
    // Starts from no flags and ends with the bit of value 1. The value is built by a cast, so the
    // row does not depend on the name of an enumerator.
    QTest::newRow("flags") << writerCase<QFlags<LSEventFilter::Enum>>(
        &LiveDali2LS::u_eventFilterLS,
        {[](LiveDali2LS& e, const QFlags<LSEventFilter::Enum>& v) { JIOVLDali2LightSensor& a = e; a.set_eventFilterLS(v); }},
        QFlags<LSEventFilter::Enum>(), QFlags<LSEventFilter::Enum>(LSEventFilter::Enum(1)), "eventFilterLS");
    // The entity is LiveDali2 itself, because instancesNumber is declared there and not in one of
    // the sensor classes.
    QTest::newRow("u16 count") << writerCase<unsigned short>(
        &LiveDali2::u_instancesNumber,
        {[](LiveDali2& e, const unsigned short& v) { JIOVLDali2Desc& a = e; a.set_instancesNumber(v); }},
        (unsigned short)1, (unsigned short)3, "instancesNumber");
}

void TestAspectInterfaces::writerConfirmsValue()
{
    // Runs once per row. Every passing row includes the wait in checkConfirmed, so each added row
    // lengthens the test by at least that time.
    QFETCH(Check, check);
    check();
}

// Follows the companion pointers on both sides, first for gear that has none and then for gear
// with some of them attached.
void TestAspectInterfaces::companionAspects()
{
    // LiveGear does not override the three methods, so this checks the answer that the aspect
    // itself gives.
    LiveGear plain;
    JIOVLDaliLighting* lighting = &plain;
    QVERIFY(!lighting->elInterface());
    QVERIFY(!lighting->twInterface());
    QVERIFY(!lighting->rgbwafInterface());

    // Companions are declared before the gear. Locals are destroyed in reverse order, so the gear
    // goes first and never holds a pointer to a destroyed companion.
    LiveTW tw;
    LiveRGBWAF rgbwaf;
    LiveCompanionGear gear;
    gear.tw = &tw;
    gear.rgbwaf = &rgbwaf;
    lighting = &gear;
    // The el pointer was left unset, and attaching the other two must not change its answer.
    QVERIFY(!lighting->elInterface());
    QCOMPARE(lighting->twInterface(), static_cast<JIOVLDaliTW*>(&tw));
    // Reading through the gear must reach the unit inside the companion, so the addresses are
    // compared, not the values.
    QCOMPARE(lighting->twInterface()->warmest(), &tw.u_warmest);
    QCOMPARE(lighting->rgbwafInterface()->channelsCount(), &rgbwaf.u_channelsCount);

    // A const entity is enough here, because the simulated aspects are read through const methods.
    const SimGear simPlain;
    const JILbkDaliLighting* simLighting = &simPlain;
    QVERIFY(!simLighting->elInterface());
    QVERIFY(!simLighting->twInterface());
    QVERIFY(!simLighting->rgbwafInterface());

    SimTW simTw;
    // Set on the companion and read back through the gear, so 6500 can come from no other field:
    // the gear has no such value of its own.
    simTw.v_coolest = 6500;
    SimCompanionGear simGear;
    simGear.tw = &simTw;
    simLighting = &simGear;
    QCOMPARE(simLighting->twInterface()->coolest(), (unsigned short)6500);
    // Checked again after a companion was attached, to show that the two remaining pointers are
    // still null.
    QVERIFY(!simLighting->elInterface());
    QVERIFY(!simLighting->rgbwafInterface());
}

// Covers live and simulated interfaces from two areas, lighting and climate. An interface without
// a declared id gives a null pointer, which becomes an empty QByteArray and fails the comparison.
// In these three cases the id is the class name after the prefix "Rozodu::".
void TestAspectInterfaces::interfaceIds()
{
    // The ids by which an entity that declares its aspects to the meta-object system is cast.
    QCOMPARE(QByteArray(qobject_interface_iid<JIOVLOn*>()), QByteArray("Rozodu::JIOVLOn"));
    QCOMPARE(QByteArray(qobject_interface_iid<JILbkDaliCombiLight*>()), QByteArray("Rozodu::JILbkDaliCombiLight"));
    // No entity in these tests implements this one; its id can still be read, since it depends on
    // the type alone.
    QCOMPARE(QByteArray(qobject_interface_iid<JIOVLThermoSensor*>()), QByteArray("Rozodu::JIOVLThermoSensor"));
}

// The moc output is included after this line because a class with Q_OBJECT is defined in a source
// file and not in a header, and the generated code needs to see the full class.
BELVO_TEST_MAIN(TestAspectInterfaces)
#include "tst_aspectinterfaces.moc"
