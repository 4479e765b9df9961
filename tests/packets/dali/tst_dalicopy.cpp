/*
 * Checks the copying between DALI records and the two kinds of device interface. The fill
 * overloads go from a simulated twin, whose v_ members the tests set, into a record; the save
 * overloads go from a record into a live provider, which notes each writer call in calls and keeps
 * the written values in its u_ members. A device implements several interfaces, so one record is
 * filled or saved in several steps, one per interface. The last test runs the whole path, from a
 * gateway's scan text through the scan store to the providers.
 */
#include "DaliAspectEntities.h"

#include "packets/dali/Dali2Desc.h"
#include "packets/dali/Dali2Instance.h"
#include "packets/dali/DaliCopyHelpers.h"
#include "packets/dali/DaliDesc.h"
#include "packets/dali/KestraDaliInfo.h"
#include "packets/dali/ScanData.h"
#include "packets/dali/ScanDevices.h"
#include "packets/dali/ScanResult.h"
#include "packets/dali/VintraInfo.h"

#include "support/JsonText.h"
#include "support/TestMain.h"


using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Rozodu;
using namespace BelvoTest;
using BelvoTest::compact;
using BelvoTest::parseObject;

namespace {

// Starts from a default-made record, so whatever the text leaves out is not held. The save tests
// depend on this to tell an absent value from a given one.
template<typename Record>
Record read(const QByteArray& text)
{
    Record record;
    record.fill(parseObject(text));
    return record;
}

// The same object, whatever the key order of the text.
void compareJson(const QJsonObject& actual, const char* expected)
{
    // Parsing the expected text sorts its keys in the same way as the actual object's. A mismatch
    // returns from this helper only, so the calling test runs on and may report more.
    QCOMPARE(compact(actual), compact(parseObject(expected)));
}

} // namespace

// Qt Test runs the private slots in the order declared here and feeds each one from the slot of
// the same name ending in _data, if there is one.
class TestDaliCopy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fillGearWritesEveryField();
    void fillCombi();
    void fillAppendsLists();
    void fillIdentity();
    void fillDali2();
    void fillSensorKindReplacesType();
    void fillValueVectorAppends();

    void saveCallsWriters_data();
    void saveCallsWriters();
    void saveAbsentListsClearAndValuesStay();
    void saveSkipsNullListEntries();
    void saveWritesValuesThrough();
    void nullArgumentsChangeNothing();

    void scanReachesLiveProviders();
};

void TestDaliCopy::fillGearWritesEveryField()
{
    // A twin whose values are all zero still yields every field: a fill never leaves one out.
    SimGear zero;
    DaliDesc desc;
    // The twin implements several interfaces, each with its own fill overload. The cast chooses
    // which one runs, and so which fields are copied.
    fill(static_cast<const JILbkDaliLighting*>(&zero), &desc);
    // Untouched enums give their defaults, ft0, fr28 and Logarithmic. The empty scene and group
    // lists leave no key at all.
    compareJson(desc.save(),
                R"({"physicalMinLevelRaw":0,"minLevelRaw":0,"maxLevelRaw":0,"powerOnLevelRaw":0,)"
                R"("systemFailureLevelRaw":0,"fadeTime":"ft0","fadeRate":"fr28","dimmingCurve":"Logarithmic"})");

    SimGear gear;
    gear.v_phMinLevelRaw = 1;
    gear.v_minLevelRaw = 2;
    gear.v_maxLevelRaw = 254;
    gear.v_powerOnLevelRaw = 200;
    gear.v_sysFailLevelRaw = 255;
    // The current level is a reading, not a setting: 77 appears nowhere in the expected record.
    gear.v_curLevelRaw = 77;
    // The number in each pair is an index of its own, not the position in the list, so scenes 0
    // and 15 stand side by side.
    gear.v_sceneLevelsRaw = {{0, 100}, {15, 3}};
    gear.v_groups = {{4, true}, {5, false}};
    gear.v_fadeTime = FadeTime::ft7;
    gear.v_fadeRate = FadeRate::fr56;
    gear.v_dimmingCurve = DMCurve::Linear;
    DaliDesc filled;
    // Values already held are replaced.
    filled.set_minLevelRaw(new QValueShell<unsigned char>(9));
    // The 9 set just above must come out as the twin's 2, since single values are overwritten.
    fill(static_cast<const JILbkDaliLighting*>(&gear), &filled);
    compareJson(filled.save(),
                R"({"physicalMinLevelRaw":1,"minLevelRaw":2,"maxLevelRaw":254,"powerOnLevelRaw":200,)"
                R"("systemFailureLevelRaw":255,"fadeTime":"ft7","fadeRate":"fr56","dimmingCurve":"Linear",)"
                R"("sceneLevelsRaw":[{"index":0,"value":100},{"index":15,"value":3}],)"
                R"("groups":[{"index":4,"value":true},{"index":5,"value":false}]})");
}

// Three interfaces of one sensor fill the same record in turn, and each adds its own fields
// without disturbing those already there.
void TestDaliCopy::fillCombi()
{
    SimCombi combi;
    // 255 stands for no target group. The record holds the number itself, as the check after the
    // first fill shows, and it turns into null when saved to JSON.
    combi.v_tarGroup = 255;
    combi.v_mode = CLMode::Constant;
    combi.v_tuningSpeed = CLTuningSpeed::ts1div5Hz;
    combi.v_tarLuminosity = 65535;
    // The measured light level is not part of the record; just the target level is copied.
    combi.v_curLuminosity = 123;
    combi.v_delay = CPDelay::d5m;
    combi.v_sensitivity = 9;
    combi.v_tarLevelRaw = 80;
    combi.v_tarLevel = 31.5;
    DaliDesc desc;
    fill(static_cast<const JILbkDaliCombiSens*>(&combi), &desc);
    QVERIFY(desc.get_targetGroup());
    QCOMPARE(int(desc.get_targetGroup()->value()), 255);
    fill(static_cast<const JILbkDaliCombiLight*>(&combi), &desc);
    fill(static_cast<const JILbkDaliCombiPresence*>(&combi), &desc);
    // Enum names lose their prefix in the JSON: ts1div5Hz is written as 1div5Hz and d5m as 5m.
    compareJson(desc.save(),
                R"({"targetGroup":null,"mode":"Constant","tuningSpeed":"1div5Hz","targetLuminosity":65535,)"
                R"("delay":"5m","sensitivity":9,"targetLevelRaw":80,"targetLevel":31.5})");

    // A second fill replaces the held 255, and an ordinary group number is saved as a plain
    // number.
    combi.v_tarGroup = 3;
    fill(static_cast<const JILbkDaliCombiSens*>(&combi), &desc);
    QCOMPARE(desc.save().value("targetGroup").toInt(), 3);
}

// Lists behave differently from single values: fill appends to them and removes no duplicates. A
// caller who wants the twin's exact lists has to start from an empty record.
void TestDaliCopy::fillAppendsLists()
{
    SimGear gear;
    gear.v_types = {8, 9};
    gear.v_sceneLevelsRaw = {{1, 10}};
    DaliDesc desc = read<DaliDesc>(R"({"types":[6],"sceneLevelsRaw":[{"index":0,"value":5}]})");
    fill(static_cast<const JILbkDaliTypeInfo*>(&gear), &desc);
    // The type interface adds 8 and 9 after the 6 that was read, and leaves the scene levels alone
    // although the twin has one.
    compareJson(desc.save(), R"({"types":[6,8,9],"sceneLevelsRaw":[{"index":0,"value":5}]})");
    fill(static_cast<const JILbkDaliTypeInfo*>(&gear), &desc);
    fill(static_cast<const JILbkDaliLighting*>(&gear), &desc);
    // One type read, then two from each of the two fills, makes five; one scene read plus one
    // filled makes two.
    QCOMPARE(desc.get_types().size(), 5);
    QCOMPARE(desc.save().value("sceneLevelsRaw").toArray().size(), 2);
}

void TestDaliCopy::fillIdentity()
{
    SimGear gear;
    // The number 23 is kept because the binding is a device one.
    gear.v_binder = BusBinder(Zir::BusBinding::Device, 23);
    gear.v_address = 99; // the binding gives the address, not the twin's own
    gear.v_gtin = "g";
    gear.v_gtinOem = "go";
    gear.v_serial = "s";
    gear.v_serialOem = "so";
    gear.v_firmwareVersion = "1.0";
    gear.v_hardwareVersion = "2.0";
    gear.v_version = "3.1";

    KestraDaliInfo kestra;
    // Two steps are needed: the device interface gives the address, the information interface the
    // numbers and versions.
    fill(static_cast<const JILbkDaliDevice*>(&gear), &kestra);
    fill(static_cast<const JILbkKestraDaliInfo*>(&gear), &kestra);
    // The twin's version "3.1" is not a field of this record, so it does not show here; the other
    // information record below takes it.
    compareJson(kestra.save(), R"({"gtin":"g","gtinOem":"go","serial":"s","serialOem":"so",)"
                               R"("firmwareVersion":"1.0","hardwareVersion":"2.0","address":23})");

    VintraInfo vintra;
    fill(static_cast<const JILbkDaliDevice*>(&gear), &vintra);
    fill(static_cast<const JILbkVintraInfo*>(&gear), &vintra);
    QCOMPARE(int(vintra.get_address()), 23);
    QCOMPARE(vintra.get_version(), QStringLiteral("3.1"));

    // A broadcast binding has no address of its own.
    gear.v_binder = BusBinder(Zir::BusBinding::Broadcast, 23);
    // Filling again must overwrite the 23 held from before, or the record would go on naming a
    // device that is no longer addressed singly.
    fill(static_cast<const JILbkDaliDevice*>(&gear), &vintra);
    QCOMPARE(int(vintra.get_address()), int(BusBinder::NoAddress));
}

void TestDaliCopy::fillDali2()
{
    SimDali2LS twin;
    twin.v_operationMode = 2;
    twin.v_groups = {{1, true}};
    twin.v_instancesNumber = 3;
    // Three cases for the groups: 255 means none and is saved as null, while 4 and 0 are real
    // numbers and stay as they are.
    twin.v_group0 = 255;
    twin.v_group1 = 4;
    twin.v_group2 = 0;
    twin.v_resolution = 10;
    twin.v_enabled = true;
    // The raw event, the discovery flag and the current light level are live state. They are set
    // here to show that none of them gets into the records.
    twin.v_rawEvent = 0x1234;
    twin.v_discovery = true;
    twin.v_eventScheme = EventScheme::esAddressAndIndex;
    twin.v_eventPriority = 4;
    twin.v_instanceIndex = 1;
    twin.v_instanceType = 4;
    twin.v_featureTypes = {2, 3};
    twin.v_eventFilterLS = LSEventFilter::illuminanceLevelEvents;
    twin.v_deadTime = 5;
    twin.v_reportTime = 6;
    twin.v_hysteresis = 7;
    twin.v_hysteresisMin = 8;
    twin.v_curLuminosity = 500;

    Dali2Desc desc;
    fill(static_cast<const JILbkDali2Desc*>(&twin), &desc);
    compareJson(desc.save(), R"({"operationMode":2,"groups":[{"index":1,"value":true}],"instancesNumber":3})");

    Dali2Instance instance;
    // The index comes from the caller; fill does not set it. It is separate from instanceIndex,
    // which is copied from the twin.
    instance.set_index(1);
    fill(static_cast<const JILbkDali2Instance*>(&twin), &instance);
    // The sensor step sets type to 4 and adds the light sensor's filter and times to the general
    // fields from the step before.
    fill(static_cast<const JILbkDali2LightSensor*>(&twin), &instance);
    compareJson(instance.save(),
                R"({"index":1,"type":4,"group0":null,"group1":4,"group2":0,"resolution":10,"enabled":true,)"
                R"("eventScheme":"esAddressAndIndex","eventPriority":4,"instanceIndex":1,"instanceType":4,)"
                R"("featureTypes":[2,3],"eventFilter":["illuminanceLevelEvents"],"deadTime":5,"reportTime":6,)"
                R"("hysteresis":7,"hysteresisMin":8})");

    SimDali2Btn button;
    button.v_eventFilterBtn = BtnEventFilter::shortPressEvents;
    button.v_shortTime = 10;
    button.v_shortTimeMin = 2;
    button.v_doubleTime = 20;
    button.v_doubleTimeMin = 3;
    button.v_repeatTime = 4;
    button.v_stuckTime = 30;
    // The last button event is live state as well and must be missing from the saved record.
    button.v_lastEvent = PBEvent::DoublePress;
    Dali2Instance pressed;
    fill(static_cast<const JILbkDali2PushButton*>(&button), &pressed);
    // Without the general step no group or event fields appear. The index stays at its default 0,
    // and the button step alone sets type 1.
    compareJson(pressed.save(), R"({"index":0,"type":1,"eventFilter":["shortPressEvents"],"shortTime":10,)"
                                R"("shortTimeMin":2,"doubleTime":20,"doubleTimeMin":3,"repeatTime":4,)"
                                R"("stuckTime":30})");

    SimDali2PS presence;
    // Combined flags are saved as a list with one name for each flag that is set.
    presence.v_eventFilterPS = QFlags<PSEventFilter::Enum>(PSEventFilter::occupiedEvents) | PSEventFilter::vacantEvents;
    presence.v_deadTime = 1;
    presence.v_holdTime = 2;
    presence.v_reportTime = 3;
    presence.v_curPresence = true;
    Dali2Instance occupied;
    fill(static_cast<const JILbkDali2PresenceSensor*>(&presence), &occupied);
    compareJson(occupied.save(), R"({"index":0,"type":3,"eventFilter":["occupiedEvents","vacantEvents"],)"
                                 R"("deadTime":1,"holdTime":2,"reportTime":3})");
}

// Filling a record that was read as one kind from a twin of another kind. The record has a
// separate filter for each kind, and type tells which of them is the valid one.
void TestDaliCopy::fillSensorKindReplacesType()
{
    Dali2Instance instance = read<Dali2Instance>(R"({"index":0,"type":3,"eventFilter":["vacantEvents"]})");
    SimDali2LS twin;
    twin.v_eventFilterLS = LSEventFilter::illuminanceLevelEvents;
    fill(static_cast<const JILbkDali2LightSensor*>(&twin), &instance);
    QCOMPARE(int(instance.get_type()->value()), 4);
    QCOMPARE(instance.get_lsEventFilter()->value(), QFlags<LSEventFilter::Enum>(LSEventFilter::illuminanceLevelEvents));
    // The presence filter that was read stays as it was; only the light-sensor one is filled.
    QCOMPARE(instance.get_psEventFilter()->value(), QFlags<PSEventFilter::Enum>(PSEventFilter::vacantEvents));
    QVERIFY(!instance.get_btnEventFilter());
    // Two filters are held at this point, and save() chooses by type: 4 writes the light sensor's
    // and leaves the presence filter out.
    QCOMPARE(instance.save().value("eventFilter").toArray(), QJsonArray{QStringLiteral("illuminanceLevelEvents")});
}

void TestDaliCopy::fillValueVectorAppends()
{
    DaliFields::Bytes bytes;
    bytes.append(DaliFields::Opt<unsigned char>(new QValueShell<unsigned char>(1)));
    // A second pointer to the first element, so the test can check that the very same object is
    // still in place after the append, not just an equal value.
    const DaliFields::Opt<unsigned char> first = bytes.at(0);
    fillValueVector<unsigned char>(&bytes, {2, 3});
    QCOMPARE(bytes.size(), 3);
    QCOMPARE(bytes.at(0).constData(), first.constData());
    QCOMPARE(int(bytes.at(1)->value()), 2);
    QCOMPARE(int(bytes.at(2)->value()), 3);
    // Each appended value gets an object of its own, so a change to one element cannot show up in
    // another.
    QVERIFY(bytes.at(1).constData() != bytes.at(2).constData());
    // An empty source adds nothing and also clears nothing.
    fillValueVector<unsigned char>(&bytes, {});
    QCOMPARE(bytes.size(), 3);
}

// Each row names the device to build, the record text and the writer calls expected, in order. The
// target must match one of the names tested in saveCallsWriters(); any other name ends up at the
// push button.
void TestDaliCopy::saveCallsWriters_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("calls");

    const QByteArray fullGear = R"({"types":[6],"physicalMinLevelRaw":1,"minLevelRaw":2,"maxLevelRaw":254,)"
                                R"("powerOnLevelRaw":200,"systemFailureLevelRaw":255,"fadeTime":"ft7",)"
                                R"("fadeRate":"fr56","dimmingCurve":"Linear",)"
                                R"("sceneLevelsRaw":[{"index":0,"value":100}],"groups":[{"index":4,"value":true}]})";
    QTest::newRow("gear") << "gear" << fullGear
                          << QStringList{"phMinLevelRaw", "minLevelRaw", "maxLevelRaw", "powerOnLevelRaw",
                                         "sysFailLevelRaw", "sceneLevelsRaw", "groups", "fadeTime", "fadeRate",
                                         "dimmingCurve", "types"};
    // Single values that are not held are skipped, but the lists are written even when empty,
    // which clears the provider's lists.
    QTest::newRow("gear, nothing held") << "gear" << QByteArray("{}")
                                        << QStringList{"sceneLevelsRaw", "groups", "types"};
    // The null target group still counts as held, so its writer is called. The types writer comes
    // last although the text has no types.
    QTest::newRow("combined sensor")
        << "combi"
        << QByteArray(R"({"targetGroup":null,"delay":"5m","sensitivity":9,"targetLevelRaw":80,"targetLevel":31.5,)"
                      R"("mode":"Constant","tuningSpeed":"1div2Hz","targetLuminosity":100})")
        << QStringList{"tarGroup", "mode", "tuningSpeed", "tarLuminosity", "sensitivity", "delay", "tarLevelRaw",
                       "tarLevel", "types"};
    QTest::newRow("combined sensor, nothing held") << "combi" << QByteArray("{}") << QStringList{"types"};
    // Identity texts are written whether held or not, so a missing one becomes an empty text in
    // the provider. The address has no writer call: a record cannot move a device.
    QTest::newRow("identity, nothing held")
        << "kestra" << QByteArray(R"({"address":5})")
        << QStringList{"gtin", "gtinOem", "serial", "serialOem", "firmwareVersion", "hardwareVersion"};
    QTest::newRow("vintra, nothing held") << "vintra" << QByteArray("{}") << QStringList{"version"};
    QTest::newRow("DALI-2 description") << "dali2" << QByteArray(R"({"operationMode":1,"instancesNumber":2})")
                                        << QStringList{"operationMode", "groups", "instancesNumber"};
    // The number of instances is written even when the text does not give it, whereas the
    // operation mode is left alone.
    QTest::newRow("DALI-2 description, nothing held")
        << "dali2" << QByteArray("{}") << QStringList{"groups", "instancesNumber"};

    // The calls of the general instance step. They head the list of each full sensor row because
    // that step is saved first.
    const QStringList instanceCalls{"group0",        "group1",        "group2",       "resolution",
                                    "enabled",       "eventScheme",   "eventPriority", "instanceIndex",
                                    "instanceType",  "featureTypes"};
    // A piece of an object, with the trailing comma that the rows need to go on. It holds a null
    // group, a false flag and a zero index on purpose: all three are given values and must reach
    // their writers.
    const QByteArray instance = R"("group0":1,"group1":null,"group2":3,"resolution":4,"enabled":false,)"
                                R"("eventScheme":"esIndexAndType","eventPriority":2,"instanceIndex":0,)"
                                R"("instanceType":4,"featureTypes":[1],)";
    QTest::newRow("light sensor")
        << "ls"
        << QByteArray(R"({"index":0,"type":4,)" + instance +
                      R"("eventFilter":["illuminanceLevelEvents"],"deadTime":1,"reportTime":2,"hysteresis":3,)"
                      R"("hysteresisMin":4})")
        << instanceCalls + QStringList{"eventFilterLS", "deadTime", "reportTime", "hysteresis", "hysteresisMin"};
    QTest::newRow("presence sensor")
        << "ps"
        << QByteArray(R"({"index":0,"type":3,)" + instance +
                      R"("eventFilter":["occupiedEvents"],"deadTime":1,"holdTime":2,"reportTime":3})")
        << instanceCalls + QStringList{"eventFilterPS", "deadTime", "holdTime", "reportTime"};
    // An empty filter list is a held filter with no flags, so the filter writer is still called.
    QTest::newRow("push button")
        << "btn"
        << QByteArray(R"({"index":0,"type":1,)" + instance +
                      R"("eventFilter":[],"shortTime":1,"shortTimeMin":2,"doubleTime":3,"doubleTimeMin":4,)"
                      R"("repeatTime":5,"stuckTime":6})")
        << instanceCalls + QStringList{"eventFilterBtn", "shortTime", "shortTimeMin", "doubleTime", "doubleTimeMin",
                                       "repeatTime", "stuckTime"};
    // A filter read for another kind is not the light sensor's.
    QTest::newRow("light sensor, presence filter")
        << "ls" << QByteArray(R"({"index":0,"type":3,"eventFilter":["occupiedEvents"],"deadTime":1})")
        << QStringList{"featureTypes", "deadTime"};
    // The feature types are a list and so are written even for an instance that holds nothing
    // else.
    QTest::newRow("instance, nothing held") << "ls" << QByteArray(R"({"index":0})") << QStringList{"featureTypes"};
}

void TestDaliCopy::saveCallsWriters()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, record);
    QFETCH(QStringList, calls);

    QStringList made;
    if (target == "gear") {
        LiveGear gear;
        const DaliDesc desc = read<DaliDesc>(record);
        // The save order matters because calls is compared as a sequence: the types belong to the
        // second interface and therefore come last.
        save(&desc, static_cast<JIOVLDaliLighting*>(&gear));
        save(&desc, static_cast<JIOVLDaliTypeInfo*>(&gear));
        made = gear.calls;
    } else if (target == "combi") {
        LiveCombi combi;
        const DaliDesc desc = read<DaliDesc>(record);
        save(&desc, static_cast<JIOVLDaliCombiSens*>(&combi));
        save(&desc, static_cast<JIOVLDaliCombiLight*>(&combi));
        save(&desc, static_cast<JIOVLDaliCombiPresence*>(&combi));
        save(&desc, static_cast<JIOVLDaliTypeInfo*>(&combi));
        made = combi.calls;
    } else if (target == "kestra") {
        LiveDevice device;
        const KestraDaliInfo info = read<KestraDaliInfo>(record);
        save(&info, static_cast<JIOVLKestraDaliInfo*>(&device));
        made = device.calls;
    } else if (target == "vintra") {
        LiveGear gear;
        const VintraInfo info = read<VintraInfo>(record);
        // Just the one information interface is used here, so the list shows the version and none
        // of the lighting writers.
        save(&info, static_cast<JIOVLVintraInfo*>(&gear));
        made = gear.calls;
    } else if (target == "dali2") {
        LiveDali2LS device;
        const Dali2Desc desc = read<Dali2Desc>(record);
        save(&desc, static_cast<JIOVLDali2Desc*>(&device));
        made = device.calls;
    } else {
        // The three remaining targets read the same record type. They differ in the provider built
        // and in the sensor interface used for the second step.
        const Dali2Instance instance = read<Dali2Instance>(record);
        if (target == "ls") {
            LiveDali2LS device;
            // The general step goes first in all three branches, which matches the head of the
            // expected lists.
            save(&instance, static_cast<JIOVLDali2Instance*>(&device));
            save(&instance, static_cast<JIOVLDali2LightSensor*>(&device));
            made = device.calls;
        } else if (target == "ps") {
            LiveDali2PS device;
            save(&instance, static_cast<JIOVLDali2Instance*>(&device));
            save(&instance, static_cast<JIOVLDali2PresenceSensor*>(&device));
            made = device.calls;
        } else {
            LiveDali2Btn device;
            save(&instance, static_cast<JIOVLDali2Instance*>(&device));
            save(&instance, static_cast<JIOVLDali2PushButton*>(&device));
            made = device.calls;
        }
    }
    QCOMPARE(made, calls);
}

void TestDaliCopy::saveAbsentListsClearAndValuesStay()
{
    LiveGear gear;
    JIOVLDaliLighting* lighting = &gear;
    // Gives the provider earlier contents, so that clearing, keeping and overwriting can be told
    // apart after the save.
    lighting->set_sceneLevelsRaw({{0, 10}, {1, 20}});
    lighting->set_minLevelRaw(17);
    const DaliDesc desc = read<DaliDesc>(R"({"maxLevelRaw":250})");
    save(&desc, lighting);
    // The record names no scenes, and the provider's two are gone. The minimum level 17 stays
    // because a single value that is not held is skipped.
    QVERIFY(gear.u_sceneLevelsRaw.stored().value().isEmpty());
    QCOMPARE(int(gear.u_minLevelRaw.stored().value()), 17);
    QCOMPARE(int(gear.u_maxLevelRaw.stored().value()), 250);

    LiveDevice device;
    JIOVLKestraDaliInfo* identity = &device;
    identity->set_serial(QStringLiteral("old"));
    const KestraDaliInfo info = read<KestraDaliInfo>(R"({"gtin":"123"})");
    save(&info, identity);
    QCOMPARE(device.u_gtin.stored().value(), QStringLiteral("123"));
    // The old serial is replaced by an empty text, since the record read from the scan has none.
    QCOMPARE(device.u_serial.stored().value(), QStringLiteral(""));
    // The empty text was really written: the stored value is valid, not merely unset.
    QVERIFY(device.u_serial.stored().isValid());
}

void TestDaliCopy::saveSkipsNullListEntries()
{
    LiveGear gear;
    const DaliDesc desc = read<DaliDesc>(R"({"sceneLevelsRaw":[null,{"index":3,"value":200},null],)"
                                         R"("groups":[{"index":1,"value":true},null],"types":[null,6]})");
    // Reading keeps null entries, so the record has three elements. They are dropped later, when
    // the list is written to the provider.
    QCOMPARE(desc.get_sceneLevelsRaw().size(), 3);
    save(&desc, static_cast<JIOVLDaliLighting*>(&gear));
    save(&desc, static_cast<JIOVLDaliTypeInfo*>(&gear));
    // The remaining entry keeps its own index 3, so leaving out the nulls does not shift it to
    // another scene.
    QCOMPARE(gear.u_sceneLevelsRaw.stored().value(), (QVector<IdxVal<unsigned char>>{{3, 200}}));
    QCOMPARE(gear.u_groups.stored().value(), (QVector<IdxVal<bool>>{{1, true}}));
    // Plain number lists differ from the indexed ones: here the null is not dropped but arrives as
    // 0.
    QCOMPARE(gear.u_types.stored().value(), (QVector<unsigned char>{0, 6}));

    LiveDali2LS device;
    const Dali2Desc dali2 = read<Dali2Desc>(R"({"groups":[null,{"index":2,"value":false}]})");
    save(&dali2, static_cast<JIOVLDali2Desc*>(&device));
    QCOMPARE(device.u_groups.stored().value(), (QVector<IdxVal<bool>>{{2, false}}));
}

void TestDaliCopy::saveWritesValuesThrough()
{
    LiveCombi combi;
    const DaliDesc desc = read<DaliDesc>(R"({"targetGroup":null,"delay":"5m","sensitivity":9,"targetLevel":31.5,)"
                                         R"("mode":"Constant","tuningSpeed":"1div2Hz"})");
    save(&desc, static_cast<JIOVLDaliCombiSens*>(&combi));
    save(&desc, static_cast<JIOVLDaliCombiLight*>(&combi));
    save(&desc, static_cast<JIOVLDaliCombiPresence*>(&combi));
    // The null from the text reaches the provider as 255, the reverse of what fill and save do
    // with a twin's 255.
    QCOMPARE(int(combi.u_tarGroup.stored().value()), 255);
    QCOMPARE(combi.u_delay.stored().value(), CPDelay::d5m);
    QCOMPARE(int(combi.u_sensitivity.stored().value()), 9);
    QCOMPARE(combi.u_tarLevel.stored().value(), 31.5);
    QCOMPARE(combi.u_mode.stored().value(), CLMode::Constant);
    QCOMPARE(combi.u_tuningSpeed.stored().value(), CLTuningSpeed::ts1div2Hz);
    // Untouched: no value in the record, and never the measured one.
    QVERIFY(combi.u_tarLevelRaw.stored().isEmpty());
    QVERIFY(combi.u_curLuminosity.stored().isEmpty());

    LiveDali2PS presence;
    // The filter names are joined back into one set of flags, and the null group1 becomes 255.
    const Dali2Instance instance = read<Dali2Instance>(
        R"({"index":0,"type":3,"eventFilter":["vacantEvents","movementEvents"],"holdTime":12,"group1":null})");
    save(&instance, static_cast<JIOVLDali2Instance*>(&presence));
    save(&instance, static_cast<JIOVLDali2PresenceSensor*>(&presence));
    QCOMPARE(presence.u_eventFilterPS.stored().value(), QFlags<PSEventFilter::Enum>(PSEventFilter::vacantEvents) | PSEventFilter::movementEvents);
    QCOMPARE(int(presence.u_holdTime.stored().value()), 12);
    QCOMPARE(int(presence.u_group1.stored().value()), 255);
    // Live state has no place in the record, so neither of the two save steps writes it.
    QVERIFY(presence.u_curPresence.stored().isEmpty());
    QVERIFY(presence.u_rawEvent.stored().isEmpty());
    QVERIFY(presence.u_discovery.stored().isEmpty());
}

void TestDaliCopy::nullArgumentsChangeNothing()
{
    LiveGear gear;
    // The casts give the null pointers a type, without which no overload could be chosen.
    save(static_cast<const DaliDesc*>(nullptr), static_cast<JIOVLDaliLighting*>(&gear));
    const DaliDesc desc;
    save(&desc, static_cast<JIOVLDaliLighting*>(nullptr));
    // With a null source the function has to return before it touches the record, which is
    // declared const here.
    fill(static_cast<const JILbkDaliLighting*>(nullptr), const_cast<DaliDesc*>(&desc));
    SimGear twin;
    fill(static_cast<const JILbkDaliLighting*>(&twin), static_cast<DaliDesc*>(nullptr));
    // Neither side may change: the provider saw no writer call and the record still saves as an
    // empty object.
    QVERIFY(gear.calls.isEmpty());
    QCOMPARE(compact(desc.save()), QByteArray("{}"));
}

// A DALI gateway's scan as the bus reports it: two dimmers, one combined light sensor and two
// DALI-2 sensors, kept in the store and written into the providers.
static const char kGatewayScan[] = R"({
 "managerID": 12, "managerType": "KestraDali", "scanIndex": 4, "scanName": "floor 2",
 "scanTime": "2026-12-15T09:30:00.125",
 "scanData": {
  "devices": [
   {"address": 1, "gtin": "4050300000011", "gtinOem": "", "serial": "A-1", "serialOem": "",
    "firmwareVersion": "2.1", "hardwareVersion": "1.0", "types": [6],
    "physicalMinLevelRaw": 85, "minLevelRaw": 90, "maxLevelRaw": 254, "powerOnLevelRaw": 254,
    "systemFailureLevelRaw": 200, "fadeTime": "ft7", "fadeRate": "fr56", "dimmingCurve": "Logarithmic",
    "sceneLevelsRaw": [{"index": 0, "value": 254}, {"index": 1, "value": 128}],
    "groups": [{"index": 0, "value": true}, {"index": 3, "value": true}]},
   {"address": 2, "gtin": "4050300000028", "gtinOem": "OEM-2", "serial": "A-2", "serialOem": "B-2",
    "firmwareVersion": "2.2", "hardwareVersion": "1.1", "types": [6, 8],
    "minLevelRaw": 1, "maxLevelRaw": 200, "fadeTime": "ft0", "fadeRate": "fr28", "dimmingCurve": "Linear",
    "sceneLevelsRaw": [], "groups": [{"index": 15, "value": false}]},
   {"address": 3, "gtin": "4050300000035", "serial": "C-3", "firmwareVersion": "1.0", "hardwareVersion": "1.0",
    "types": [6], "targetGroup": 5, "mode": "Constant", "tuningSpeed": "1div2Hz", "targetLuminosity": 450}
  ],
  "devices2": [
   {"address": 10, "gtin": "4050300000103", "serial": "S-10", "firmwareVersion": "3.0", "hardwareVersion": "2.0",
    "operationMode": 0, "groups": [{"index": 2, "value": true}], "instancesNumber": 1,
    "instances": [{"index": 0, "type": 4, "group0": 2, "group1": null, "group2": null, "resolution": 10,
                   "enabled": true, "eventScheme": "esAddressAndType", "eventPriority": 3,
                   "instanceIndex": 0, "instanceType": 4, "featureTypes": [],
                   "eventFilter": ["illuminanceLevelEvents"], "deadTime": 30, "reportTime": 60,
                   "hysteresis": 5, "hysteresisMin": 10}]},
   {"address": 11, "gtin": "4050300000110", "serial": "S-11", "firmwareVersion": "3.0", "hardwareVersion": "2.0",
    "operationMode": 1, "groups": [], "instancesNumber": 1,
    "instances": [{"index": 0, "type": 3, "group0": 4, "resolution": 0, "enabled": false,
                   "eventScheme": "esIndexAndType", "eventPriority": 4, "instanceIndex": 0, "instanceType": 3,
                   "featureTypes": [1, 2], "eventFilter": ["occupiedEvents", "vacantEvents"],
                   "deadTime": 2, "holdTime": 90, "reportTime": 20}]}
  ]
 }
})";

// The whole path with a realistic scan. The same text is read once as a plain result and once
// through the store, and then each device is written to a provider of its kind, one interface at a
// time. The checks at the provider end tell apart three cases: a value given, a value given as
// null, and a key left out.
void TestDaliCopy::scanReachesLiveProviders()
{
    ScanResult result;
    result.fill(parseObject(kGatewayScan));
    // The fraction .125 in the scan time must survive as 125 milliseconds.
    QCOMPARE(result.scanTime.time().msec(), 125);

    Scan scan;
    scan.insert(parseObject(kGatewayScan));
    // The store files a scan under its managerID, 12 in this text.
    QVERIFY(scan.map.contains(12));
    // A raw pointer into the stored scan. It stays usable because the map entry keeps the data
    // alive, so the scan must not be replaced while the checks below run.
    const auto* data = dynamic_cast<const DefaultDaliScanData*>(scan.map.value(12).constData());
    QVERIFY(data);
    QCOMPARE(data->devices.size(), 3);
    QCOMPARE(data->devices2.size(), 2);

    LiveGear first;
    LiveGear second;
    LiveGear* dimmers[] = {&first, &second};
    // The third device of the list is the combined light sensor and is handled further down, with
    // another provider.
    for (int i = 0; i < 2; ++i) {
        const DefaultDaliDevice* device = data->devices.at(i).constData();
        // A scanned device is both an identity record and a description, so each cast picks the
        // part to save and the overload that goes with it.
        save(static_cast<const KestraDaliInfo*>(device), static_cast<JIOVLKestraDaliInfo*>(dimmers[i]));
        save(static_cast<const DaliDesc*>(device), static_cast<JIOVLDaliTypeInfo*>(dimmers[i]));
        save(static_cast<const DaliDesc*>(device), static_cast<JIOVLDaliLighting*>(dimmers[i]));
    }
    QCOMPARE(first.u_gtin.stored().value(), QStringLiteral("4050300000011"));
    QCOMPARE(first.u_gtinOem.stored().value(), QStringLiteral(""));
    QCOMPARE(first.u_serial.stored().value(), QStringLiteral("A-1"));
    QCOMPARE(first.u_serialOem.stored().value(), QStringLiteral(""));
    QCOMPARE(first.u_firmwareVersion.stored().value(), QStringLiteral("2.1"));
    QCOMPARE(first.u_hardwareVersion.stored().value(), QStringLiteral("1.0"));
    QCOMPARE(first.u_types.stored().value(), QVector<unsigned char>{6});
    QCOMPARE(int(first.u_phMinLevelRaw.stored().value()), 85);
    QCOMPARE(int(first.u_minLevelRaw.stored().value()), 90);
    QCOMPARE(int(first.u_maxLevelRaw.stored().value()), 254);
    QCOMPARE(int(first.u_powerOnLevelRaw.stored().value()), 254);
    QCOMPARE(int(first.u_sysFailLevelRaw.stored().value()), 200);
    QCOMPARE(first.u_fadeTime.stored().value(), FadeTime::ft7);
    QCOMPARE(first.u_fadeRate.stored().value(), FadeRate::fr56);
    QCOMPARE(first.u_dimmingCurve.stored().value(), DMCurve::Logarithmic);
    QCOMPARE(first.u_sceneLevelsRaw.stored().value(), (QVector<IdxVal<unsigned char>>{{0, 254}, {1, 128}}));
    QCOMPARE(first.u_groups.stored().value(), (QVector<IdxVal<bool>>{{0, true}, {3, true}}));
    // Nothing in a scan describes the current level or the discovery flag, so both stay unset in
    // the provider.
    QVERIFY(first.u_curLevelRaw.stored().isEmpty());
    QVERIFY(first.u_discovery.stored().isEmpty());
    QVERIFY(first.u_minLevelRaw.stored().isValid());

    QCOMPARE(second.u_gtinOem.stored().value(), QStringLiteral("OEM-2"));
    QCOMPARE(second.u_serialOem.stored().value(), QStringLiteral("B-2"));
    QCOMPARE(second.u_types.stored().value(), (QVector<unsigned char>{6, 8}));
    // The second dimmer's text leaves out these two levels, and the save leaves the provider's
    // values unset instead of writing 0.
    QVERIFY(second.u_phMinLevelRaw.stored().isEmpty());
    QVERIFY(second.u_powerOnLevelRaw.stored().isEmpty());
    QCOMPARE(int(second.u_minLevelRaw.stored().value()), 1);
    QCOMPARE(int(second.u_maxLevelRaw.stored().value()), 200);
    QCOMPARE(second.u_dimmingCurve.stored().value(), DMCurve::Linear);
    QVERIFY(second.u_sceneLevelsRaw.stored().value().isEmpty());
    // An empty list still counts as written. The valid but empty value is what sets it apart from
    // the unset levels above.
    QVERIFY(second.u_sceneLevelsRaw.stored().isValid());
    // A group entry whose value is false is passed on like any other; it is not the same as a
    // group that is not listed.
    QCOMPARE(second.u_groups.stored().value(), (QVector<IdxVal<bool>>{{15, false}}));

    LiveCombi combi;
    const DefaultDaliDevice* sensor = data->devices.at(2).constData();
    save(static_cast<const KestraDaliInfo*>(sensor), static_cast<JIOVLKestraDaliInfo*>(&combi));
    save(static_cast<const DaliDesc*>(sensor), static_cast<JIOVLDaliTypeInfo*>(&combi));
    save(static_cast<const DaliDesc*>(sensor), static_cast<JIOVLDaliCombiSens*>(&combi));
    save(static_cast<const DaliDesc*>(sensor), static_cast<JIOVLDaliCombiLight*>(&combi));
    QCOMPARE(combi.u_serial.stored().value(), QStringLiteral("C-3"));
    // The text has no gtinOem for this device, yet an empty text is written, as for the first
    // dimmer, where the empty text was given.
    QCOMPARE(combi.u_gtinOem.stored().value(), QStringLiteral(""));
    QCOMPARE(int(combi.u_tarGroup.stored().value()), 5);
    QCOMPARE(combi.u_mode.stored().value(), CLMode::Constant);
    QCOMPARE(combi.u_tuningSpeed.stored().value(), CLTuningSpeed::ts1div2Hz);
    QCOMPARE(int(combi.u_tarLuminosity.stored().value()), 450);
    // The target of 450 is written, but the measured level is not.
    QVERIFY(combi.u_curLuminosity.stored().isEmpty());

    LiveDali2LS light;
    const DefaultDali2Device* lightDevice = data->devices2.at(0).constData();
    save(static_cast<const KestraDaliInfo*>(lightDevice), static_cast<JIOVLKestraDaliInfo*>(&light));
    save(static_cast<const Dali2Desc*>(lightDevice), static_cast<JIOVLDali2Desc*>(&light));
    QCOMPARE(lightDevice->get_instances().size(), 1);
    const Dali2Instance* lightInstance = lightDevice->get_instances().at(0).constData();
    // The settings of a DALI-2 sensor lie in its instance, not in the device, so four saves are
    // needed: identity, description, general instance and light sensor.
    save(lightInstance, static_cast<JIOVLDali2Instance*>(&light));
    save(lightInstance, static_cast<JIOVLDali2LightSensor*>(&light));
    QCOMPARE(light.u_serial.stored().value(), QStringLiteral("S-10"));
    // A given 0 is a value like any other and must be written; it must not be mistaken for a
    // missing one.
    QCOMPARE(int(light.u_operationMode.stored().value()), 0);
    QCOMPARE(light.u_groups.stored().value(), (QVector<IdxVal<bool>>{{2, true}}));
    QCOMPARE(int(light.u_instancesNumber.stored().value()), 1);
    QCOMPARE(int(light.u_group0.stored().value()), 2);
    // Both groups are null in the text and arrive as 255, while group0 keeps its 2.
    QCOMPARE(int(light.u_group1.stored().value()), 255);
    QCOMPARE(int(light.u_group2.stored().value()), 255);
    QCOMPARE(int(light.u_resolution.stored().value()), 10);
    QCOMPARE(light.u_enabled.stored().value(), true);
    QCOMPARE(light.u_eventScheme.stored().value(), EventScheme::esAddressAndType);
    QCOMPARE(int(light.u_eventPriority.stored().value()), 3);
    QCOMPARE(int(light.u_instanceIndex.stored().value()), 0);
    QCOMPARE(int(light.u_instanceType.stored().value()), 4);
    QVERIFY(light.u_featureTypes.stored().value().isEmpty());
    QVERIFY(light.u_featureTypes.stored().isValid());
    QCOMPARE(light.u_eventFilterLS.stored().value(), QFlags<LSEventFilter::Enum>(LSEventFilter::illuminanceLevelEvents));
    QCOMPARE(int(light.u_deadTime.stored().value()), 30);
    QCOMPARE(int(light.u_reportTime.stored().value()), 60);
    QCOMPARE(int(light.u_hysteresis.stored().value()), 5);
    QCOMPARE(int(light.u_hysteresisMin.stored().value()), 10);
    QVERIFY(light.u_curLuminosity.stored().isEmpty());
    QVERIFY(light.u_rawEvent.stored().isEmpty());

    LiveDali2PS presence;
    // The second DALI-2 device goes through the same four steps, with the presence interface as
    // the last.
    const DefaultDali2Device* presenceDevice = data->devices2.at(1).constData();
    save(static_cast<const KestraDaliInfo*>(presenceDevice), static_cast<JIOVLKestraDaliInfo*>(&presence));
    save(static_cast<const Dali2Desc*>(presenceDevice), static_cast<JIOVLDali2Desc*>(&presence));
    const Dali2Instance* presenceInstance = presenceDevice->get_instances().at(0).constData();
    save(presenceInstance, static_cast<JIOVLDali2Instance*>(&presence));
    save(presenceInstance, static_cast<JIOVLDali2PresenceSensor*>(&presence));
    QCOMPARE(presence.u_gtin.stored().value(), QStringLiteral("4050300000110"));
    QCOMPARE(int(presence.u_operationMode.stored().value()), 1);
    QVERIFY(presence.u_groups.stored().value().isEmpty());
    QCOMPARE(int(presence.u_group0.stored().value()), 4);
    // Here the key group1 is absent, not null, so nothing is written. The light sensor above, with
    // an explicit null, got 255.
    QVERIFY(presence.u_group1.stored().isEmpty());
    QCOMPARE(presence.u_enabled.stored().value(), false);
    QCOMPARE(presence.u_eventScheme.stored().value(), EventScheme::esIndexAndType);
    QCOMPARE(presence.u_featureTypes.stored().value(), (QVector<unsigned char>{1, 2}));
    // The order of the names in the list does not matter, since they are joined into flags.
    QCOMPARE(presence.u_eventFilterPS.stored().value(), QFlags<PSEventFilter::Enum>(PSEventFilter::occupiedEvents) | PSEventFilter::vacantEvents);
    QCOMPARE(int(presence.u_deadTime.stored().value()), 2);
    QCOMPARE(int(presence.u_holdTime.stored().value()), 90);
    QCOMPARE(int(presence.u_reportTime.stored().value()), 20);
    QVERIFY(presence.u_curPresence.stored().isEmpty());
}

// The .moc file has to be included below because the Q_OBJECT class is declared in this source
// file and not in a header.
BELVO_TEST_MAIN(TestDaliCopy)
#include "tst_dalicopy.moc"
