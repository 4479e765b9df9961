/*
 * Pins down two lookups keyed by class id: HolderTable, which gives the kind of data an item
 * carries for a class and an action, and defaultData(), which gives a class its initial JSON
 * document. Some tests walk the whole enum and compare totals, so an unplanned change anywhere
 * shows up; others check chosen classes by name. The two lookups are independent: KnxMotor_Motion
 * has no holder for any action, yet has a default. The last test changes the settings file that
 * the portal address depends on, and removes it again.
 */
#include "app/settings/CoreOptions.h"
#include "packets/classid/ClassId.h"
#include "packets/classid/ClassIdRules.h"
#include "packets/holders/DefaultData.h"
#include "packets/holders/HolderTable.h"

#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QMetaEnum>
#include <QSettings>

using namespace Vesk::Orvel::Rozodu;

// QtTest keeps column values by meta type, so both enums must be declared before addColumn() and
// QFETCH use them. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Vesk::Orvel::Rozodu::HolderKind)
Q_DECLARE_METATYPE(Vesk::Orvel::Rozodu::Action::Enum)

namespace {

QMetaEnum meta()
{
    return QMetaEnum::fromType<ClassId::Enum>();
}

// Turns a key into its class id and ends the program on an unknown one. Without that, a misspelt
// key could pass unnoticed wherever None or null is the expected answer.
ClassId::Enum cls(const char* key)
{
    bool ok = false;
    const ClassId::Enum v = classIdFromKey(QString::fromLatin1(key), &ok);
    if (!ok)
        qFatal("no class id %s", key);
    return v;
}

// Tests that claim something for all actions loop over this list, so an action missing here goes
// unchecked.
const Action::Enum allActions[] = {Action::list, Action::get, Action::set, Action::reset,
                                   Action::state, Action::run, Action::found, Action::progress};

// Counts the enum keys that have a holder for the action; each comparison adds 1 or 0.
int countWithHolder(Action::Enum action)
{
    int n = 0;
    for (int i = 0; i < meta().keyCount(); ++i)
        n += HolderTable::lookup(meta().value(i), action) != HolderKind::None;
    return n;
}

// Function classes whose items never carry data.
const char* const noHolderClasses[] = {
    "LightingArea_OccupancySceneLevels", "LightingArea_VacancySceneLevels", "Panel_Location",
    "Editor_Title", "Editor_Surfaces", "Incubator_Cycle",
    "Incubator_Recursive", "Incubator_StartTime", "Incubator_Active",
    "VintraDimmer_BrightnessLevel", "VintraRelay_BrightnessLevel", "VintraCombiLight_Trigger",
    "VintraCombiPresence_Trigger", "VintraCombiPresence_TargetLevel", "VintraCombiPresence_TestTarget",
    "KestraDaliDimmer_BrightnessLevel", "KestraDaliRelay_BrightnessLevel", "KestraDaliCombiLight_Trigger",
    "KestraDaliCombiPresence_Trigger", "KestraDaliCombiPresence_TargetLevel", "KestraDaliCombiPresence_TestTarget",
    "KestraDaliTunableWhite_BrightnessLevel", "AppServer_Hash", "DaliDimmer_BrightnessLevel",
    "DaliDimmer_Tuning", "DaliRelay_BrightnessLevel", "DaliRelay_Tuning",
    "DaliTunableWhite_BrightnessLevel", "DaliTunableWhite_Tuning", "DaliPresenceSensor_EngineryHoldTime",
    "DaliPresenceSensor_Catching", "DaliRgbwaf_BrightnessLevel", "DaliRgbwaf_Tuning",
    "DaliRgbwaf_Color", "DaliEmergency_BrightnessLevel", "DaliEmergency_Tuning",
    "DaliEmergency_ChargeLevel", "DaliEmergency_FunctionTestDate", "DaliEmergency_DurationTestDate",
    "DaliEmergency_FunctionTestStatus", "DaliEmergency_DurationTestStatus", "UbroDimmer_BrightnessLevel",
    "KnxDimmer_BrightnessLevel", "KnxRelay_BrightnessLevel", "KnxMotor_Motion",
    "KnxMotor_PositionLevel", "KnxTemperatureSensor_Temperature",
};

// Gives a text for any value, so that a wrong type fails with a readable difference. An undefined
// value is not null and ends in the last line, which keeps it apart from a class without a
// default.
QByteArray compact(const QJsonValue& v)
{
    if (v.isObject())
        return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
    if (v.isNull())
        return "null";
    return "not an object: " + QByteArray::number(int(v.type()));
}

} // namespace

class tst_FunctionTables : public QObject
{
    Q_OBJECT

private slots:
    void rowsAreSortedAndKnown();
    void counts_data();
    void counts();
    void noHolderClasses();
    void groupsAndDevicesCarryNothing();
    void holder_data();
    void holder();
    void defaultCount();
    void defaults_data();
    void defaults();
    void defaultOfNoClass();
    void portalFollowsTheCloudCodeSetting();
};

void tst_FunctionTables::rowsAreSortedAndKnown()
{
    QVERIFY(HolderTable::rowCount > 0);
    for (int i = 0; i < HolderTable::rowCount; ++i) {
        const HolderTable::Row& row = HolderTable::rows[i];
        // valueToKey() returns a null pointer for a number that is not in the enum, which fails
        // the check and prints that number.
        QVERIFY2(meta().valueToKey(row.cls), QByteArray::number(row.cls).constData());
        // Strictly ascending, so a class cannot have two rows either.
        if (i > 0)
            QVERIFY(int(HolderTable::rows[i - 1].cls) < int(row.cls));
        // A row holding nothing but None would say the same as no row at all.
        bool any = false;
        for (HolderKind k : row.kinds)
            any = any || k != HolderKind::None;
        QVERIFY(any);
    }
}

void tst_FunctionTables::counts_data()
{
    QTest::addColumn<Action::Enum>("action");
    QTest::addColumn<int>("count");
    // These totals are over the whole enum. A class added with state data, for example, raises 660
    // to 661 and has to be entered here on purpose.
    QTest::newRow("state") << Action::state << 660;
    QTest::newRow("set") << Action::set << 427;
    QTest::newRow("run: charts, journal and the bus") << Action::run << 25;
    QTest::newRow("get") << Action::get << 3;
    QTest::newRow("found") << Action::found << 3;
    QTest::newRow("progress") << Action::progress << 3;
    // No class has data for list or reset, so an item with one of these actions gets no holder.
    QTest::newRow("list") << Action::list << 0;
    QTest::newRow("reset") << Action::reset << 0;
}

void tst_FunctionTables::counts()
{
    QFETCH(Action::Enum, action);
    QFETCH(int, count);
    QCOMPARE(countWithHolder(action), count);
}

void tst_FunctionTables::noHolderClasses()
{
    // The leading :: is needed, because inside this class the plain name means the test function
    // and not the array. The count guards against names lost in editing.
    QCOMPARE(int(std::size(::noHolderClasses)), 47);
    for (const char* key : ::noHolderClasses) {
        for (Action::Enum a : allActions)
            QVERIFY2(HolderTable::lookup(cls(key), a) == HolderKind::None, key);
    }
}

void tst_FunctionTables::groupsAndDevicesCarryNothing()
{
    for (int i = 0; i < meta().keyCount(); ++i) {
        const int v = meta().value(i);
        // Leaves just the ids ending in 00. An id such as 1010201 is skipped, since 1010201 % 100
        // is 1.
        if (v % 100 != 0)
            continue;
        for (Action::Enum a : allActions)
            QVERIFY2(HolderTable::lookup(v, a) == HolderKind::None, meta().key(i));
    }
    // Passed as plain numbers, because cls() would stop the program on anything that is not a key.
    // They include a negative number and some that are not multiples of 100.
    for (int v : {-1, 1, 1010299, 99999999, 1010014})
        for (Action::Enum a : allActions)
            QCOMPARE(HolderTable::lookup(v, a), HolderKind::None);
}

void tst_FunctionTables::holder_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<Action::Enum>("action");
    QTest::addColumn<HolderKind>("kind");
    using K = HolderKind;
    // Each row is one class and action, and many classes come twice because their answers differ.
    // This one can be set but has no state data.
    QTest::newRow("group on, state") << "DimmingLight_GroupOn" << Action::state << K::None;
    QTest::newRow("group on, set") << "DimmingLight_GroupOn" << Action::set << K::AtomData_bool;
    QTest::newRow("address, set") << "DaliDimmer_Address" << Action::set << K::NValData_Uchar;
    QTest::newRow("address, state") << "DaliDimmer_Address" << Action::state << K::None;
    // The reverse of the address above: reported as state, but with nothing to set.
    QTest::newRow("gtin, state") << "DaliDimmer_Gtin" << Action::state << K::AtomData_QString;
    QTest::newRow("gtin, set") << "DaliDimmer_Gtin" << Action::set << K::None;
    // The state is a plain bool, while setting takes an alert command, so the kind cannot be
    // derived from the class alone.
    QTest::newRow("fire, state") << "FireSensor_Triggered" << Action::state << K::AtomData_bool;
    QTest::newRow("fire, set") << "FireSensor_Triggered" << Action::set << K::EnumData_AlertCommand;
    QTest::newRow("alarms, state") << "Indicator_Alarms" << Action::state << K::AlertStateData;
    QTest::newRow("alarms, set") << "Indicator_Alarms" << Action::set << K::EnumData_AlertCommand;
    // A chart carries a JSON object for state and run, but nothing for get.
    QTest::newRow("chart, state") << "Lighting_Chart" << Action::state << K::AtomData_QJsonObject;
    QTest::newRow("chart, run") << "Lighting_Chart" << Action::run << K::AtomData_QJsonObject;
    QTest::newRow("chart, get") << "Lighting_Chart" << Action::get << K::None;
    QTest::newRow("journal, run") << "History_Journal" << Action::run << K::AtomData_QJsonObject;
    // Belongs to the same group as the journal by name, yet has no data for run.
    QTest::newRow("current, run") << "History_Current" << Action::run << K::None;
    QTest::newRow("raw level, state") << "DaliDimmer_CurrentLevelRaw" << Action::state << K::AtomData_Uchar;
    QTest::newRow("raw level, set") << "DaliDimmer_CurrentLevelRaw" << Action::set << K::AtomData_Uchar;
    // The rows for Dali_Bus expect a different kind for found, run and state, and none for set,
    // list and reset.
    QTest::newRow("bus, found") << "Dali_Bus" << Action::found << K::BusFoundEventData;
    QTest::newRow("bus, get") << "KestraDali_Bus" << Action::get << K::BusGetRequestData;
    QTest::newRow("bus, progress") << "Vintra_Bus" << Action::progress << K::AtomData_double;
    QTest::newRow("bus, run") << "Dali_Bus" << Action::run << K::BusSaveRequestData;
    QTest::newRow("bus, state") << "Dali_Bus" << Action::state << K::BusGetResponceData;
    QTest::newRow("bus, set") << "Dali_Bus" << Action::set << K::None;
    QTest::newRow("bus, list") << "Dali_Bus" << Action::list << K::None;
    QTest::newRow("bus, reset") << "Dali_Bus" << Action::reset << K::None;
    // Contrast to the bus rows: an ordinary function has nothing for found.
    QTest::newRow("not a bus, found") << "Lighting_On" << Action::found << K::None;
    QTest::newRow("on, state") << "Lighting_On" << Action::state << K::AtomData_bool;
    QTest::newRow("on, get") << "Lighting_On" << Action::get << K::None;
    QTest::newRow("delay") << "KestraDaliCombiPresence_Delay" << Action::set << K::EnumData_CPDelay;
    QTest::newRow("tuning speed") << "VintraCombiLight_TuningSpeed" << Action::state << K::EnumData_CLTuningSpeed;
    QTest::newRow("emergency mode") << "EmergencyUnit_Mode" << Action::state << K::EnumData_EmergencyMode;
    QTest::newRow("binding") << "DaliRelay_Binding" << Action::set << K::EnumData_ZirBusBinding;
    QTest::newRow("charge level") << "EmergencyUnit_ChargeLevel" << Action::state << K::NValData_Ushort;
    QTest::newRow("meter volume") << "HotWaterMeter_Volume" << Action::state << K::AtomData_Uint;
    QTest::newRow("tilt") << "UbroDimmer_Tilt" << Action::state << K::AtomData_Schar;
    QTest::newRow("time") << "UbroDimmer_Time" << Action::state << K::AtomData_QDateTime;
    // VoidData is a kind of its own and not the same as None, so this item does have a holder.
    QTest::newRow("scene save") << "LightingArea_OccupancySceneSave" << Action::set << K::VoidData;
    // Motion has separate kinds for state and command, and the command kind differs again between
    // a blind and an air valve.
    QTest::newRow("motion state") << "Blind_Motion" << Action::state << K::EnumData_MotionShadingState;
    QTest::newRow("motion command") << "Blind_Motion" << Action::set << K::EnumData_MotionShadingCommand;
    QTest::newRow("flap command") << "InflowAirValve_Motion" << Action::set << K::EnumData_MotionFlapCommand;
    QTest::newRow("failure flags") << "DaliEmergency_FailureStatus" << Action::state << K::FlagsData_ELFailureStatus;
    QTest::newRow("scene levels") << "DaliRgbwaf_SceneLevelsRaw" << Action::set << K::IdxValVectorData_Uchar;
    QTest::newRow("groups") << "VintraDimmer_Groups" << Action::state << K::IdxValVectorData_bool;
    QTest::newRow("types") << "DaliEmergency_Types" << Action::state << K::ValVectorData_Uchar;
    QTest::newRow("surfaces") << "Regulator_Surfaces" << Action::state << K::AtomData_QGenericSurface;
    QTest::newRow("test info") << "EmergencyUnit_LastDurationTestInfo" << Action::state << K::AtomData_QTestInfo;
    QTest::newRow("forms") << "Editor_Forms" << Action::set << K::AtomData_QJsonValue;
    QTest::newRow("angle") << "Shading_PositionAngle" << Action::set << K::AtomData_short;
}

void tst_FunctionTables::holder()
{
    QFETCH(QString, cls);
    QFETCH(Action::Enum, action);
    QFETCH(HolderKind, kind);
    // Compared as int so that a failure prints both kinds as numbers. The :: is needed because
    // QFETCH has just declared a local variable named cls.
    QCOMPARE(int(HolderTable::lookup(::cls(qPrintable(cls)), action)), int(kind));
}

void tst_FunctionTables::defaultCount()
{
    BelvoTest::MessageCapture cap;
    int objects = 0;
    for (int i = 0; i < meta().keyCount(); ++i) {
        // Goes through all enum keys, including devices and groups, which must answer null without
        // logging a message.
        const QJsonValue v = defaultData(ClassId::Enum(meta().value(i)));
        if (v.isObject()) {
            ++objects;
            // The document has exactly one member, so anything stored beside value would fail
            // here.
            QCOMPARE(v.toObject().keys(), QStringList{"value"});
        } else {
            QVERIFY2(v.isNull(), meta().key(i));
        }
    }
    // A total over the whole enum, to be raised or lowered together with the defaults.
    QCOMPARE(objects, 431);
    QVERIFY(cap.texts().isEmpty());
}

void tst_FunctionTables::defaults_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QByteArray>("doc");
    // The expected text is compact JSON with sorted keys, which is why blue comes before red in
    // the colours below.
    QTest::newRow("on") << "DimmingLight_On" << QByteArray(R"({"value":false})");
    // The text null stands for no default at all.
    QTest::newRow("device") << "DimmingLight" << QByteArray("null");
    QTest::newRow("group level") << "DimmingLight_GroupLevel" << QByteArray("null");
    QTest::newRow("chart") << "Lighting_Chart" << QByteArray("null");
    // Fade time has a default for DaliDimmer below but not for this class, so a default does not
    // follow from the part of the key after the underscore.
    QTest::newRow("other fade time") << "KestraDaliDimmer_FadeTime" << QByteArray("null");
    QTest::newRow("dali address") << "DaliEmergency_Address" << QByteArray("null");
    QTest::newRow("bus") << "Dali_Bus" << QByteArray("null");
    QTest::newRow("level") << "Lighting_BrightnessLevel" << QByteArray(R"({"value":0})");
    QTest::newRow("raw event") << "DaliPushButton_RawEvent" << QByteArray(R"({"value":0})");
    QTest::newRow("location") << "Portal_LocationID" << QByteArray(R"({"value":-1})");
    QTest::newRow("fade time") << "DaliDimmer_FadeTime" << QByteArray(R"({"value":"ft0"})");
    QTest::newRow("fade rate") << "DaliRgbwaf_FadeRate" << QByteArray(R"({"value":"fr28"})");
    QTest::newRow("curve") << "DaliEmergency_DimmingCurve" << QByteArray(R"({"value":"Logarithmic"})");
    // An empty object, unlike the two colours that follow, which list their channels with 0.
    QTest::newRow("rgbwaf colour") << "DaliRgbwaf_Color" << QByteArray(R"({"value":{}})");
    QTest::newRow("rgbw colour") << "RgbwLight_Color"
                                  << QByteArray(R"({"value":{"blue":0,"green":0,"red":0,"white":0}})");
    QTest::newRow("rgb colour") << "RgbLight_Color" << QByteArray(R"({"value":{"blue":0,"green":0,"red":0}})");
    // A default whose value is null. This is an object and counts among the 431, whereas a bare
    // null does not.
    QTest::newRow("charge level") << "EmergencyUnit_ChargeLevel" << QByteArray(R"({"value":null})");
    QTest::newRow("metrics") << "Indicator_Metrics" << QByteArray(R"({"value":null})");
    QTest::newRow("surfaces") << "Dashboard_Surfaces"
                              << QByteArray(R"({"value":{"edgeColor":"#00000000","fillColor":"#00000000",)"
                                            R"("useLight":false,"writeToDepth":false}})");
    // The time is the start of the Unix epoch, written without a zone or milliseconds.
    QTest::newRow("test info") << "EmergencyUnit_LastFunctionTestInfo"
                               << QByteArray(R"({"value":{"result":"Unknown","timestamp":"1970-01-01T00:00:00"}})");
    QTest::newRow("title") << "Selector_Title" << QByteArray(R"({"value":""})");
    QTest::newRow("groups") << "DaliLightSensor_Groups" << QByteArray(R"({"value":[]})");
    QTest::newRow("motion") << "KnxMotor_Motion" << QByteArray(R"({"value":"Stopped"})");
    QTest::newRow("preset") << "Thermoregulator_Preset" << QByteArray(R"({"value":"Unknown"})");
    QTest::newRow("binding") << "DaliPushButton_Binding" << QByteArray(R"({"value":"Broadcast"})");
    QTest::newRow("thermal mode") << "VentilationUnit_ThermalMode" << QByteArray(R"({"value":"None"})");
    QTest::newRow("event scheme") << "DaliPresenceSensor_EventScheme" << QByteArray(R"({"value":"esIndexAndType"})");
    QTest::newRow("emergency mode") << "DaliEmergency_EmergencyMode" << QByteArray(R"({"value":"Normal"})");
    QTest::newRow("tuning type") << "LightingArea_TuningType" << QByteArray(R"({"value":"Combo"})");
    QTest::newRow("occupancy action") << "LightingArea_OccupancyAction" << QByteArray(R"({"value":"LastLevel"})");
    QTest::newRow("vacancy action") << "LightingArea_VacancyAction" << QByteArray(R"({"value":"MinLevel"})");
    QTest::newRow("profile") << "LightingArea_CurrentProfile" << QByteArray(R"({"value":"Profile1"})");
    QTest::newRow("operation mode") << "VentilationUnit_OperationMode" << QByteArray(R"({"value":"Auto"})");
    QTest::newRow("fan speed") << "VentilationUnit_FanSpeed" << QByteArray(R"({"value":"Low"})");
    // Holds while no other cloud code is configured. QtTest runs the slots in the order of their
    // declaration, so the test that changes the setting comes after this one.
    QTest::newRow("portal url") << "Portal_Url"
                                << QByteArray(R"({"value":"belvo://loadProject?cloudCode=612093706151"})");
    QTest::newRow("last event") << "DaliPushButton_LastEvent" << QByteArray(R"({"value":"ButtonReleased"})");
    QTest::newRow("time") << "UbroDimmer_Time" << QByteArray(R"({"value":"1970-01-01T00:00:00"})");
    QTest::newRow("trigger") << "CapillaryThermostat_Triggered" << QByteArray(R"({"value":false})");
}

void tst_FunctionTables::defaults()
{
    QFETCH(QString, cls);
    QFETCH(QByteArray, doc);
    QCOMPARE(compact(defaultData(::cls(qPrintable(cls)))), doc);
    // A second lookup answers the same document (the portal text is cached).
    QCOMPARE(compact(defaultData(::cls(qPrintable(cls)))), doc);
}

void tst_FunctionTables::defaultOfNoClass()
{
    // The casts make enum values without a key of their own, up to the largest 32-bit int, and the
    // lookup has to answer null for them.
    for (int v : {-1, 1, 1010014, 1010299, 2147483647})
        QVERIFY(defaultData(ClassId::Enum(v)).isNull());
}

// Checks that the cached portal text follows the configured cloud code. The address is read with
// no settings file, then with a code in the file, and finally with the file gone and no
// CoreOptions alive. The braces matter: each object must be destroyed before the next step starts.
void tst_FunctionTables::portalFollowsTheCloudCodeSetting()
{
    const QByteArray builtIn = R"({"value":"belvo://loadProject?cloudCode=612093706151"})";
    using Vesk::Orvel::System::CoreOptions;
    // Clears what an earlier run may have left, since a failing QCOMPARE returns before the
    // removal at the end. A file that is not there does no harm.
    QFile::remove(CoreOptions::settingsPath());
    {
        CoreOptions options;
        QCOMPARE(compact(defaultData(ClassId::Portal_Url)), builtIn);
    }
    {
        // QSettings writes its changes out when it is destroyed at the closing brace, so the file
        // is complete before the next CoreOptions is made.
        QSettings file(CoreOptions::settingsPath(), QSettings::IniFormat);
        file.setValue(QStringLiteral("Demo/CloudCode"), QStringLiteral("123456789012"));
    }
    {
        CoreOptions options;
        const QByteArray other = "{\"value\":\"belvo://loadProject?cloudCode=123456789012\"}";
        // Fails if the text cached by the first lookup is still handed out.
        QCOMPARE(compact(defaultData(ClassId::Portal_Url)), other);
    }
    QFile::remove(CoreOptions::settingsPath());
    // Removing the file and dropping the options must bring the built-in code back, so the changed
    // one does not stick.
    QCOMPARE(compact(defaultData(ClassId::Portal_Url)), builtIn);
}

BELVO_TEST_MAIN(tst_FunctionTables)
#include "tst_functiontables.moc"
