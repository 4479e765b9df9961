#include "DaliAspectEntities.h"

// Every aspect interface, so that one that does not compile fails here first.
#include "packets/JILbkActiveRecuperator.h"
#include "packets/JIOVLActiveRecuperator.h"
#include "packets/JILbkAlertSensor.h"
#include "packets/JIOVLAlertSensor.h"
#include "packets/JILbkBypassRecuperator.h"
#include "packets/JIOVLBypassRecuperator.h"
#include "packets/JILbkClimaticFansManager.h"
#include "packets/JIOVLClimaticFansManager.h"
#include "packets/JILbkClimaticThermoControl.h"
#include "packets/JIOVLClimaticThermoControl.h"
#include "packets/JILbkDali2Desc.h"
#include "packets/JIOVLDali2Desc.h"
#include "packets/JILbkDali2Instance.h"
#include "packets/JIOVLDali2Instance.h"
#include "packets/JILbkDali2LightSensor.h"
#include "packets/JIOVLDali2LightSensor.h"
#include "packets/JILbkDali2PresenceSensor.h"
#include "packets/JIOVLDali2PresenceSensor.h"
#include "packets/JILbkDali2PushButton.h"
#include "packets/JIOVLDali2PushButton.h"
#include "packets/JILbkDaliCombiLight.h"
#include "packets/JIOVLDaliCombiLight.h"
#include "packets/JILbkDaliCombiPresence.h"
#include "packets/JIOVLDaliCombiPresence.h"
#include "packets/JILbkDaliCombiSens.h"
#include "packets/JIOVLDaliCombiSens.h"
#include "packets/JILbkDaliDevice.h"
#include "packets/JIOVLDaliDevice.h"
#include "packets/JILbkDaliEL.h"
#include "packets/JIOVLDaliEL.h"
#include "packets/JILbkDaliLighting.h"
#include "packets/JIOVLDaliLighting.h"
#include "packets/JILbkDaliManager.h"
#include "packets/JIOVLDaliManager.h"
#include "packets/JILbkDaliRGBWAF.h"
#include "packets/JIOVLDaliRGBWAF.h"
#include "packets/JILbkDaliTW.h"
#include "packets/JIOVLDaliTW.h"
#include "packets/JILbkDaliTypeInfo.h"
#include "packets/JIOVLDaliTypeInfo.h"
#include "packets/JILbkDiscovery.h"
#include "packets/JIOVLDiscovery.h"
#include "packets/JILbkDuctFan.h"
#include "packets/JIOVLDuctFan.h"
#include "packets/JILbkElectricHeater.h"
#include "packets/JIOVLElectricHeater.h"
#include "packets/JILbkElectricThermoControl.h"
#include "packets/JIOVLElectricThermoControl.h"
#include "packets/JILbkEmerLigting.h"
#include "packets/JIOVLEmerLigting.h"
#include "packets/JILbkEngine.h"
#include "packets/JIOVLEngine.h"
#include "packets/JILbkFilter.h"
#include "packets/JIOVLFilter.h"
#include "packets/JILbkFlap.h"
#include "packets/JIOVLFlap.h"
#include "packets/JILbkGeneric.h"
#include "packets/JIOVLGeneric.h"
#include "packets/JILbkGenericEditor.h"
#include "packets/JIOVLGenericEditor.h"
#include "packets/JILbkGenericIndicator.h"
#include "packets/JIOVLGenericIndicator.h"
#include "packets/JILbkGenericRegulator.h"
#include "packets/JIOVLGenericRegulator.h"
#include "packets/JILbkGenericSelector.h"
#include "packets/JIOVLGenericSelector.h"
#include "packets/JILbkGroupLevel.h"
#include "packets/JILbkGroupOn.h"
#include "packets/JILbkHeatedFloorsManager.h"
#include "packets/JIOVLHeatedFloorsManager.h"
#include "packets/JILbkLightSensorsManager.h"
#include "packets/JIOVLLightSensorsManager.h"
#include "packets/JILbkLightingArea.h"
#include "packets/JIOVLLightingArea.h"
#include "packets/JILbkLigtingSensor.h"
#include "packets/JIOVLLigtingSensor.h"
#include "packets/JILbkSopraServer.h"
#include "packets/JIOVLSopraServer.h"
#include "packets/JILbkUbroEnvironment.h"
#include "packets/JIOVLUbroEnvironment.h"
#include "packets/JILbkUbroPosition.h"
#include "packets/JIOVLUbroPosition.h"
#include "packets/JILbkUbroTiming.h"
#include "packets/JIOVLUbroTiming.h"
#include "packets/JILbkMotionEngine.h"
#include "packets/JIOVLMotionEngine.h"
#include "packets/JILbkNavigator.h"
#include "packets/JIOVLNavigator.h"
#include "packets/JILbkNetworkLocator.h"
#include "packets/JIOVLNetworkLocator.h"
#include "packets/JILbkOff.h"
#include "packets/JIOVLOff.h"
#include "packets/JILbkOn.h"
#include "packets/JIOVLOn.h"
#include "packets/JILbkPowerMeter.h"
#include "packets/JIOVLPowerMeter.h"
#include "packets/JILbkPresenceSensor.h"
#include "packets/JIOVLPresenceSensor.h"
#include "packets/JILbkPresenceSensorsManager.h"
#include "packets/JIOVLPresenceSensorsManager.h"
#include "packets/JILbkPressureFeedback.h"
#include "packets/JIOVLPressureFeedback.h"
#include "packets/JILbkRGBDimmer.h"
#include "packets/JIOVLRGBDimmer.h"
#include "packets/JILbkRGBWDimmer.h"
#include "packets/JIOVLRGBWDimmer.h"
#include "packets/JILbkVintraInfo.h"
#include "packets/JIOVLVintraInfo.h"
#include "packets/JILbkKestraDaliBinder.h"
#include "packets/JIOVLKestraDaliBinder.h"
#include "packets/JILbkKestraDaliInfo.h"
#include "packets/JIOVLKestraDaliInfo.h"
#include "packets/JILbkRawDimmer.h"
#include "packets/JIOVLRawDimmer.h"
#include "packets/JILbkRotationEngine.h"
#include "packets/JIOVLRotationEngine.h"
#include "packets/JILbkScenarioSwitch.h"
#include "packets/JIOVLScenarioSwitch.h"
#include "packets/JILbkScenesManager.h"
#include "packets/JIOVLScenesManager.h"
#include "packets/JILbkSecurityControl.h"
#include "packets/JIOVLSecurityControl.h"
#include "packets/JILbkSecurityManager.h"
#include "packets/JIOVLSecurityManager.h"
#include "packets/JILbkSensorAlerts.h"
#include "packets/JIOVLSensorAlerts.h"
#include "packets/JILbkShadingEngine.h"
#include "packets/JILbkTWDimmer.h"
#include "packets/JIOVLTWDimmer.h"
#include "packets/JILbkThermoregulatorsManager.h"
#include "packets/JIOVLThermoregulatorsManager.h"
#include "packets/JILbkValve.h"
#include "packets/JIOVLValve.h"
#include "packets/JILbkWaterAirCooler.h"
#include "packets/JIOVLWaterAirCooler.h"
#include "packets/JILbkWaterAirHeater.h"
#include "packets/JIOVLWaterAirHeater.h"
#include "packets/JILbkWaterHeatExchanger.h"
#include "packets/JIOVLWaterHeatExchanger.h"
#include "packets/JILbkWaterMeter.h"
#include "packets/JIOVLWaterMeter.h"
#include "packets/JIOVLClimaticThermoManager.h"
#include "packets/JIOVLDifferentialPressureSensor.h"
#include "packets/JIOVLHistoryJournal.h"
#include "packets/JIOVLHumiditySensor.h"
#include "packets/JIOVLKnxBase.h"
#include "packets/JIOVLKnxControl.h"
#include "packets/JIOVLKnxMotor.h"
#include "packets/JIOVLUbroDevice.h"
#include "packets/JIOVLMeetingRoom.h"
#include "packets/JIOVLMotionEngineOld.h"
#include "packets/JIOVLMotionMechanics.h"
#include "packets/JIOVLRotationEngineOld.h"
#include "packets/JIOVLThermoSensor.h"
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
Q_DECLARE_METATYPE(Check)

namespace {

// A unit holding a preliminary, invalid, inconsistent value with its change window open gets a
// value through a writer: the value is then the confirmed one and stays after the window's time.
template<typename Unit, typename T>
void checkConfirmed(Unit& unit, const std::function<void(const T&)>& write, const T& preliminary, const T& confirmed)
{
    unit.setTimeout(IStoredChannel::MinTimeout);
    unit.template setData<T>(QUuid::createUuid(), QDateTime::currentDateTime(), preliminary, true, true, true);
    QCOMPARE(unit.stored().historySize(), 1);
    QVERIFY(unit.timerId() != -1);
    QSignalSpy permanent(&unit, &IStoredChannel::permanent);

    write(confirmed);

    QVERIFY(unit.stored().value() == confirmed);
    QVERIFY(unit.stored().isValid());
    QVERIFY(!unit.stored().isInconsistent());
    QVERIFY(unit.stored().timestamp().isNull());
    QCOMPARE(unit.stored().historySize(), 0);
    QCOMPARE(unit.timerId(), -1);
    QCOMPARE(permanent.count(), 1);
    QCOMPARE(permanent.at(0).at(0).toBool(), true);
    QVERIFY(permanent.at(0).at(1).toDateTime().isNull());
    QTest::qWait(IStoredChannel::MinTimeout + 50);
    QVERIFY(unit.stored().value() == confirmed);
}

template<typename T, typename Entity, typename Unit>
Check writerCase(Unit Entity::*unit, std::function<void(Entity&, const T&)> write, T preliminary, T confirmed,
                 QString call)
{
    return [=] {
        Entity entity;
        checkConfirmed<Unit, T>(
            entity.*unit, [&](const T& v) { write(entity, v); }, preliminary, confirmed);
        QCOMPARE(entity.calls, QStringList{call});
    };
}

} // namespace

class TestAspectInterfaces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void castFindsEachAspect();
    void writerConfirmsValue_data();
    void writerConfirmsValue();
    void companionAspects();
    void interfaceIds();
};

void TestAspectInterfaces::castFindsEachAspect()
{
    LiveGear live;
    QObject* o = &live;
    QCOMPARE(dynamic_cast<JIOVLDaliLighting*>(o), static_cast<JIOVLDaliLighting*>(&live));
    QCOMPARE(dynamic_cast<JIOVLDaliTypeInfo*>(o), static_cast<JIOVLDaliTypeInfo*>(&live));
    QCOMPARE(dynamic_cast<JIOVLDaliDevice*>(o), static_cast<JIOVLDaliDevice*>(&live));
    QCOMPARE(dynamic_cast<JIOVLKestraDaliInfo*>(o), static_cast<JIOVLKestraDaliInfo*>(&live));
    QCOMPARE(dynamic_cast<JIOVLVintraInfo*>(o), static_cast<JIOVLVintraInfo*>(&live));
    // The base aspect comes with the one that extends it.
    QCOMPARE(dynamic_cast<JIOVLDiscovery*>(o), static_cast<JIOVLDiscovery*>(&live));
    QCOMPARE(dynamic_cast<JIOVLDiscovery*>(o)->discovery(), &live.u_discovery);
    QVERIFY(!dynamic_cast<JIOVLDaliCombiSens*>(o));
    QVERIFY(!dynamic_cast<JIOVLDali2Instance*>(o));
    QVERIFY(!dynamic_cast<JIOVLOn*>(o));
    QVERIFY(!dynamic_cast<JILbkDaliLighting*>(o));
    // From one aspect to another of the same entity.
    JIOVLDaliTypeInfo* types = &live;
    QCOMPARE(dynamic_cast<JIOVLDaliLighting*>(types)->minLevelRaw(), &live.u_minLevelRaw);

    LiveCombi combi;
    o = &combi;
    QVERIFY(dynamic_cast<JIOVLDaliCombiSens*>(o));
    QVERIFY(dynamic_cast<JIOVLDaliCombiLight*>(o));
    QVERIFY(dynamic_cast<JIOVLDaliCombiPresence*>(o));
    QVERIFY(!dynamic_cast<JIOVLDaliLighting*>(o));

    SimDali2PS twin;
    twin.v_holdTime = 17;
    twin.v_group1 = 4;
    o = &twin;
    QCOMPARE(dynamic_cast<JILbkDali2PresenceSensor*>(o)->holdTime(), (unsigned char)17);
    QCOMPARE(dynamic_cast<JILbkDali2Instance*>(o)->group1(), (unsigned char)4);
    QVERIFY(dynamic_cast<JILbkDiscovery*>(o));
    QVERIFY(dynamic_cast<JILbkDali2Desc*>(o));
    QVERIFY(!dynamic_cast<JILbkDali2LightSensor*>(o));
    QVERIFY(!dynamic_cast<JIOVLDali2PresenceSensor*>(o));
}

void TestAspectInterfaces::writerConfirmsValue_data()
{
    QTest::addColumn<Check>("check");
    using QV8 = QVector<unsigned char>;
    using Scenes = QVector<IdxVal<unsigned char>>;
    using Groups = QVector<IdxVal<bool>>;
    QTest::newRow("u8") << writerCase<unsigned char>(
        &LiveGear::u_minLevelRaw, {[](LiveGear& e, const unsigned char& v) { JIOVLDaliLighting& a = e; a.set_minLevelRaw(v); }},
        (unsigned char)7, (unsigned char)42, "minLevelRaw");
    QTest::newRow("scene pairs") << writerCase<Scenes>(
        &LiveGear::u_sceneLevelsRaw, {[](LiveGear& e, const Scenes& v) { JIOVLDaliLighting& a = e; a.set_sceneLevelsRaw(v); }},
        Scenes{{1, 9}}, Scenes{{0, 254}, {15, 0}}, "sceneLevelsRaw");
    QTest::newRow("group pairs") << writerCase<Groups>(
        &LiveGear::u_groups, {[](LiveGear& e, const Groups& v) { JIOVLDaliLighting& a = e; a.set_groups(v); }},
        Groups{{2, true}}, Groups{}, "groups");
    QTest::newRow("enum") << writerCase<FadeTime::Enum>(
        &LiveGear::u_fadeTime, {[](LiveGear& e, const FadeTime::Enum& v) { JIOVLDaliLighting& a = e; a.set_fadeTime(v); }},
        FadeTime::ft0, FadeTime::ft80, "fadeTime");
    QTest::newRow("list") << writerCase<QV8>(
        &LiveGear::u_types, {[](LiveGear& e, const QV8& v) { JIOVLDaliTypeInfo& a = e; a.set_types(v); }},
        QV8{1}, QV8{6, 8}, "types");
    QTest::newRow("text") << writerCase<QString>(
        &LiveGear::u_version, {[](LiveGear& e, const QString& v) { JIOVLVintraInfo& a = e; a.set_version(v); }},
        QString("0.9"), QString("1.2"), "version");
    QTest::newRow("nullable") << writerCase<unsigned char>(
        &LiveCombi::u_tarGroup, {[](LiveCombi& e, const unsigned char& v) { JIOVLDaliCombiSens& a = e; a.set_tarGroup(v); }},
        (unsigned char)3, (unsigned char)255, "tarGroup");
    QTest::newRow("double") << writerCase<double>(
        &LiveCombi::u_tarLevel, {[](LiveCombi& e, const double& v) { JIOVLDaliCombiPresence& a = e; a.set_tarLevel(v); }},
        0.5, 37.25, "tarLevel");
    QTest::newRow("flags") << writerCase<QFlags<LSEventFilter::Enum>>(
        &LiveDali2LS::u_eventFilterLS,
        {[](LiveDali2LS& e, const QFlags<LSEventFilter::Enum>& v) { JIOVLDali2LightSensor& a = e; a.set_eventFilterLS(v); }},
        QFlags<LSEventFilter::Enum>(), QFlags<LSEventFilter::Enum>(LSEventFilter::Enum(1)), "eventFilterLS");
    QTest::newRow("u16 count") << writerCase<unsigned short>(
        &LiveDali2::u_instancesNumber,
        {[](LiveDali2& e, const unsigned short& v) { JIOVLDali2Desc& a = e; a.set_instancesNumber(v); }},
        (unsigned short)1, (unsigned short)3, "instancesNumber");
}

void TestAspectInterfaces::writerConfirmsValue()
{
    QFETCH(Check, check);
    check();
}

void TestAspectInterfaces::companionAspects()
{
    LiveGear plain;
    JIOVLDaliLighting* lighting = &plain;
    QVERIFY(!lighting->elInterface());
    QVERIFY(!lighting->twInterface());
    QVERIFY(!lighting->rgbwafInterface());

    LiveTW tw;
    LiveRGBWAF rgbwaf;
    LiveCompanionGear gear;
    gear.tw = &tw;
    gear.rgbwaf = &rgbwaf;
    lighting = &gear;
    QVERIFY(!lighting->elInterface());
    QCOMPARE(lighting->twInterface(), static_cast<JIOVLDaliTW*>(&tw));
    QCOMPARE(lighting->twInterface()->warmest(), &tw.u_warmest);
    QCOMPARE(lighting->rgbwafInterface()->channelsCount(), &rgbwaf.u_channelsCount);

    const SimGear simPlain;
    const JILbkDaliLighting* simLighting = &simPlain;
    QVERIFY(!simLighting->elInterface());
    QVERIFY(!simLighting->twInterface());
    QVERIFY(!simLighting->rgbwafInterface());

    SimTW simTw;
    simTw.v_coolest = 6500;
    SimCompanionGear simGear;
    simGear.tw = &simTw;
    simLighting = &simGear;
    QCOMPARE(simLighting->twInterface()->coolest(), (unsigned short)6500);
    QVERIFY(!simLighting->elInterface());
    QVERIFY(!simLighting->rgbwafInterface());
}

void TestAspectInterfaces::interfaceIds()
{
    // The ids by which an entity that declares its aspects to the meta-object system is cast.
    QCOMPARE(QByteArray(qobject_interface_iid<JIOVLOn*>()), QByteArray("Rozodu::JIOVLOn"));
    QCOMPARE(QByteArray(qobject_interface_iid<JILbkDaliCombiLight*>()), QByteArray("Rozodu::JILbkDaliCombiLight"));
    QCOMPARE(QByteArray(qobject_interface_iid<JIOVLThermoSensor*>()), QByteArray("Rozodu::JIOVLThermoSensor"));
}

BELVO_TEST_MAIN(TestAspectInterfaces)
#include "tst_aspectinterfaces.moc"
