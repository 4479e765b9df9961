/*
 * Pins down the names, order and numbers of the packet enumerations, both in Qt's meta-object data
 * and as seen from QML. Two tables drive the C++ side: one maps a name to a meta-object, the other
 * lists the expected keys, and they are joined by the enumeration's name. The QML side compiles
 * small snippets in a fresh engine and looks at either the value of their result property or the
 * error text. It depends on the type registration that runs once before the other tests.
 */
#include "packets/items/Action.h"
#include "packets/items/ActionMode.h"
#include "packets/alerts/AlertCommand.h"
#include "packets/alerts/AlertStatus.h"
#include "packets/enums/BtnEventFilter.h"
#include "packets/dali/BusCommand.h"
#include "packets/dali/BusScope.h"
#include "packets/enums/CLMode.h"
#include "packets/enums/CLTuningSpeed.h"
#include "packets/enums/CPDelay.h"
#include "packets/enums/DMCurve.h"
#include "packets/enums/ELEmergencyStatus.h"
#include "packets/enums/ELFailureStatus.h"
#include "packets/enums/ELHardwiredSettings.h"
#include "packets/enums/ELMode.h"
#include "packets/enums/EmergencyMode.h"
#include "packets/enums/EventScheme.h"
#include "packets/enums/FadeRate.h"
#include "packets/enums/FadeTime.h"
#include "packets/enums/FanSpeed.h"
#include "packets/items/ItemType.h"
#include "packets/enums/LSEventFilter.h"
#include "packets/enums/MeetingRoomEquipment.h"
#include "packets/enums/MotionFlapCommand.h"
#include "packets/enums/MotionFlapState.h"
#include "packets/enums/MotionShadingCommand.h"
#include "packets/enums/MotionShadingState.h"
#include "packets/enums/OccupancyAction.h"
#include "packets/enums/OperationMode.h"
#include "packets/enums/PBEvent.h"
#include "packets/enums/PSEventFilter.h"
#include "packets/enums/Profiles.h"
#include "packets/enums/RotationShadingCommand.h"
#include "packets/enums/RotationShadingState.h"
#include "packets/enums/RunStatus.h"
#include "packets/enums/ThermalMode.h"
#include "packets/enums/TuningType.h"
#include "packets/enums/VacancyAction.h"
#include "packets/enums/WACStatus.h"
#include "packets/enums/WAHStatus.h"
#include "packets/items/PacketQmlTypes.h"

#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlEngine>

using namespace Vesk::Orvel::Rozodu;

namespace {

// Ties the name used in the key table to the meta-object in which the enumeration is declared.
struct EnumMeta
{
    // Join key to KeyRow::enumeration; the match is exact, including case.
    const char* name;
    // Describes the enclosing scope, not the enumeration itself, which is looked up in it under
    // the name "Enum".
    const QMetaObject* meta;
};

// Order does not matter here, because entries are found by name. A new enumeration needs an entry
// here, its rows in kKeys, and both totals in keysAndValues() raised.
const EnumMeta kEnums[] = {
    {"Action", &Action::staticMetaObject},
    {"ActionMode", &ActionMode::staticMetaObject},
    {"ItemType", &ItemType::staticMetaObject},
    {"BusCommand", &BusCommand::staticMetaObject},
    {"BusScope", &BusScope::staticMetaObject},
    {"OperationMode", &OperationMode::staticMetaObject},
    {"ThermalMode", &ThermalMode::staticMetaObject},
    {"FanSpeed", &FanSpeed::staticMetaObject},
    {"RunStatus", &RunStatus::staticMetaObject},
    {"WAHStatus", &WAHStatus::staticMetaObject},
    {"WACStatus", &WACStatus::staticMetaObject},
    {"MotionFlapCommand", &MotionFlapCommand::staticMetaObject},
    {"MotionFlapState", &MotionFlapState::staticMetaObject},
    {"AlertCommand", &AlertCommand::staticMetaObject},
    {"AlertStatus", &AlertStatus::staticMetaObject},
    {"MeetingRoomEquipment", &MeetingRoomEquipment::staticMetaObject},
    {"FadeTime", &FadeTime::staticMetaObject},
    {"FadeRate", &FadeRate::staticMetaObject},
    {"DMCurve", &DMCurve::staticMetaObject},
    {"ELMode", &ELMode::staticMetaObject},
    {"CLMode", &CLMode::staticMetaObject},
    {"CLTuningSpeed", &CLTuningSpeed::staticMetaObject},
    {"CPDelay", &CPDelay::staticMetaObject},
    {"PBEvent", &PBEvent::staticMetaObject},
    {"EventScheme", &EventScheme::staticMetaObject},
    {"ELEmergencyStatus", &ELEmergencyStatus::staticMetaObject},
    {"ELHardwiredSettings", &ELHardwiredSettings::staticMetaObject},
    {"ELFailureStatus", &ELFailureStatus::staticMetaObject},
    {"LSEventFilter", &LSEventFilter::staticMetaObject},
    {"PSEventFilter", &PSEventFilter::staticMetaObject},
    {"BtnEventFilter", &BtnEventFilter::staticMetaObject},
    {"TuningType", &TuningType::staticMetaObject},
    {"OccupancyAction", &OccupancyAction::staticMetaObject},
    {"VacancyAction", &VacancyAction::staticMetaObject},
    {"Profiles", &Profiles::staticMetaObject},
    {"EmergencyMode", &EmergencyMode::staticMetaObject},
    {"MotionShadingCommand", &MotionShadingCommand::staticMetaObject},
    {"MotionShadingState", &MotionShadingState::staticMetaObject},
    {"RotationShadingCommand", &RotationShadingCommand::staticMetaObject},
    {"RotationShadingState", &RotationShadingState::staticMetaObject},
};

// One expected key. Its position among the rows of the same enumeration is part of the
// expectation, as it is compared with the key's index in the meta-object.
struct KeyRow
{
    const char* enumeration;
    const char* key;
    // The number behind the key, which need not equal its index: SmartLight is the ninth key of
    // MeetingRoomEquipment, at index 8, but has the value 512.
    int value;
};

// Every key of every enumeration of the packet model, in declaration order.
const KeyRow kKeys[] = {
    {"Action", "list", 0},
    {"Action", "get", 1},
    {"Action", "set", 2},
    {"Action", "reset", 3},
    {"Action", "state", 4},
    {"Action", "run", 5},
    {"Action", "found", 6},
    {"Action", "progress", 7},
    {"ActionMode", "invalid", 1},
    {"ActionMode", "preliminary", 2},
    {"ActionMode", "inconsistent", 4},
    {"ItemType", "SYN", 0},
    {"ItemType", "ACK", 1},
    {"BusCommand", "scan", 0},
    {"BusCommand", "construct", 1},
    {"BusCommand", "extend", 2},
    {"BusScope", "all", 0},
    {"BusScope", "dali1", 1},
    {"BusScope", "dali2", 2},
    {"OperationMode", "Auto", 0},
    {"OperationMode", "Winter", 1},
    {"OperationMode", "Summer", 2},
    {"ThermalMode", "None", 0},
    {"ThermalMode", "Ventilation", 1},
    {"ThermalMode", "Heating", 2},
    {"ThermalMode", "Cooling", 3},
    {"FanSpeed", "Low", 0},
    {"FanSpeed", "Medium", 1},
    {"FanSpeed", "High", 2},
    {"RunStatus", "None", 0},
    {"RunStatus", "Stopped", 1},
    {"RunStatus", "Working", 2},
    {"RunStatus", "Blocked", 3},
    {"WAHStatus", "None", 0},
    {"WAHStatus", "Stopped", 1},
    {"WAHStatus", "Working", 2},
    {"WAHStatus", "Warming", 3},
    {"WAHStatus", "Standby", 4},
    {"WACStatus", "None", 0},
    {"WACStatus", "Stopped", 1},
    {"WACStatus", "Working", 2},
    {"WACStatus", "Standby", 3},
    {"MotionFlapCommand", "Open", 0},
    {"MotionFlapCommand", "Close", 1},
    {"MotionFlapState", "Stopped", 0},
    {"MotionFlapState", "Opening", 1},
    {"MotionFlapState", "Closing", 2},
    {"AlertCommand", "Reset", 0},
    {"AlertCommand", "Alarm", 1},
    {"AlertCommand", "Accept", 2},
    {"AlertStatus", "Normal", 0},
    {"AlertStatus", "Alarmed", 1},
    {"AlertStatus", "Accepted", 2},
    {"AlertStatus", "Unaccepted", 3},
    {"MeetingRoomEquipment", "TV", 1},
    {"MeetingRoomEquipment", "VideoRenderer", 2},
    {"MeetingRoomEquipment", "Screen", 4},
    {"MeetingRoomEquipment", "VideoBoard", 8},
    {"MeetingRoomEquipment", "TouthScreen", 16},
    {"MeetingRoomEquipment", "MarkerBoard", 32},
    {"MeetingRoomEquipment", "AudioRenderer", 64},
    {"MeetingRoomEquipment", "WebCamera", 128},
    {"MeetingRoomEquipment", "SmartLight", 512},
    {"FadeTime", "ft0", 0},
    {"FadeTime", "ft7", 1},
    {"FadeTime", "ft10", 2},
    {"FadeTime", "ft14", 3},
    {"FadeTime", "ft20", 4},
    {"FadeTime", "ft28", 5},
    {"FadeTime", "ft40", 6},
    {"FadeTime", "ft57", 7},
    {"FadeTime", "ft80", 8},
    {"FadeTime", "ft113", 9},
    {"FadeTime", "ft160", 10},
    {"FadeTime", "ft226", 11},
    {"FadeTime", "ft320", 12},
    {"FadeTime", "ft453", 13},
    {"FadeTime", "ft640", 14},
    {"FadeTime", "ft905", 15},
    {"FadeRate", "fr28", 0},
    {"FadeRate", "fr40", 1},
    {"FadeRate", "fr56", 2},
    {"FadeRate", "fr79", 3},
    {"FadeRate", "fr112", 4},
    {"FadeRate", "fr158", 5},
    {"FadeRate", "fr224", 6},
    {"FadeRate", "fr316", 7},
    {"FadeRate", "fr447", 8},
    {"FadeRate", "fr633", 9},
    {"FadeRate", "fr894", 10},
    {"FadeRate", "fr1270", 11},
    {"FadeRate", "fr1790", 12},
    {"FadeRate", "fr2530", 13},
    {"FadeRate", "fr3580", 14},
    {"DMCurve", "Logarithmic", 0},
    {"DMCurve", "Linear", 1},
    {"ELMode", "Rest", 0},
    {"ELMode", "Normal", 1},
    {"ELMode", "Emergency", 2},
    {"ELMode", "ExtendedEmergency", 3},
    {"ELMode", "FunctionTest", 4},
    {"ELMode", "DurationTest", 5},
    {"CLMode", "Threshold", 0},
    {"CLMode", "Constant", 1},
    {"CLTuningSpeed", "ts10Hz", 0},
    {"CLTuningSpeed", "ts5Hz", 1},
    {"CLTuningSpeed", "ts4Hz", 2},
    {"CLTuningSpeed", "ts2Hz", 3},
    {"CLTuningSpeed", "ts1Hz", 4},
    {"CLTuningSpeed", "ts1div2Hz", 5},
    {"CLTuningSpeed", "ts1div3Hz", 6},
    {"CLTuningSpeed", "ts1div5Hz", 7},
    {"CPDelay", "d30s", 0},
    {"CPDelay", "d1m", 1},
    {"CPDelay", "d2m", 2},
    {"CPDelay", "d5m", 3},
    {"CPDelay", "d10m", 4},
    {"CPDelay", "d15m", 5},
    {"CPDelay", "d30m", 6},
    {"CPDelay", "d60m", 7},
    {"PBEvent", "ButtonReleased", 0},
    {"PBEvent", "ButtonPressed", 1},
    {"PBEvent", "ShortPress", 2},
    {"PBEvent", "DoublePress", 3},
    {"PBEvent", "LongPressStart", 4},
    {"PBEvent", "LongPressRepeat", 5},
    {"PBEvent", "LongPressStop", 6},
    {"PBEvent", "ButtonFree", 7},
    {"PBEvent", "ButtonStuck", 8},
    {"EventScheme", "esIndexAndType", 0},
    {"EventScheme", "esAddressAndType", 1},
    {"EventScheme", "esAddressAndIndex", 2},
    {"EventScheme", "esLowestGroupAndType", 3},
    {"EventScheme", "esPrimaryGroupAndType", 4},
    {"ELEmergencyStatus", "inhibitMode", 1},
    {"ELEmergencyStatus", "functionTestDoneAndResultValid", 2},
    {"ELEmergencyStatus", "durationTestDoneAndResultValid", 4},
    {"ELEmergencyStatus", "batteryFullyCharged", 8},
    {"ELEmergencyStatus", "functionTestPending", 16},
    {"ELEmergencyStatus", "durationTestPending", 32},
    {"ELEmergencyStatus", "identificationActive", 64},
    {"ELEmergencyStatus", "physicallySelected", 128},
    {"ELHardwiredSettings", "hardwiredInhibit", 1},
    {"ELHardwiredSettings", "hardwiredSwitchOn", 2},
    {"ELFailureStatus", "circuitFailure", 1},
    {"ELFailureStatus", "batteryDurationFailure", 2},
    {"ELFailureStatus", "batteryFailure", 4},
    {"ELFailureStatus", "emergencyLampFailure", 8},
    {"ELFailureStatus", "functionTestMaxDelayExceeded", 16},
    {"ELFailureStatus", "durationTestMaxDelayExceeded", 32},
    {"ELFailureStatus", "functionTestFailed", 64},
    {"ELFailureStatus", "durationTestFailed", 128},
    {"LSEventFilter", "illuminanceLevelEvents", 1},
    {"PSEventFilter", "occupiedEvents", 1},
    {"PSEventFilter", "vacantEvents", 2},
    {"PSEventFilter", "repeatEvents", 4},
    {"PSEventFilter", "movementEvents", 8},
    {"PSEventFilter", "noMovementEvents", 16},
    {"BtnEventFilter", "buttonReleasedEvents", 1},
    {"BtnEventFilter", "buttonPressedEvents", 2},
    {"BtnEventFilter", "shortPressEvents", 4},
    {"BtnEventFilter", "doublePressEvents", 8},
    {"BtnEventFilter", "longPressStartEvents", 16},
    {"BtnEventFilter", "longPressRepeatEvents", 32},
    {"BtnEventFilter", "longPressStopEvents", 64},
    {"BtnEventFilter", "buttonStuckFreeEvents", 128},
    {"TuningType", "Combo", 0},
    {"TuningType", "Presence", 1},
    {"TuningType", "Luminosity", 2},
    {"TuningType", "Idle", 3},
    {"OccupancyAction", "LastLevel", 0},
    {"OccupancyAction", "MaxLevel", 1},
    {"OccupancyAction", "Level", 2},
    {"OccupancyAction", "Scene", 3},
    {"VacancyAction", "MinLevel", 0},
    {"VacancyAction", "Level", 1},
    {"VacancyAction", "Scene", 2},
    {"VacancyAction", "Off", 3},
    {"Profiles", "Profile1", 0},
    {"Profiles", "Profile2", 1},
    {"Profiles", "Profile3", 2},
    {"Profiles", "Profile4", 3},
    {"Profiles", "Profile5", 4},
    {"EmergencyMode", "Rest", 0},
    {"EmergencyMode", "Normal", 1},
    {"EmergencyMode", "Inhibit", 2},
    {"EmergencyMode", "HardwiredInhibit", 3},
    {"EmergencyMode", "Emergency", 4},
    {"EmergencyMode", "ExtendedEmergency", 5},
    {"EmergencyMode", "FunctionTest", 6},
    {"EmergencyMode", "DurationTest", 7},
    {"EmergencyMode", "Unknown", 8},
    {"MotionShadingCommand", "Stop", 0},
    {"MotionShadingCommand", "Open", 1},
    {"MotionShadingCommand", "Close", 2},
    {"MotionShadingState", "Stopped", 0},
    {"MotionShadingState", "Opening", 1},
    {"MotionShadingState", "Closing", 2},
    {"RotationShadingCommand", "Stop", 0},
    {"RotationShadingCommand", "CW", 1},
    {"RotationShadingCommand", "CCW", 2},
    {"RotationShadingState", "Stopped", 0},
    {"RotationShadingState", "CW", 1},
    {"RotationShadingState", "CCW", 2},
};

// Finds the meta-object by a linear search and takes its enumeration called "Enum". If the scope
// has none, indexOfEnumerator() gives -1 and enumerator() returns an invalid QMetaEnum, so the
// caller sees the same result as for an unknown name.
QMetaEnum enumOf(const char* name)
{
    for (const EnumMeta& e : kEnums)
        if (qstrcmp(e.name, name) == 0)
            return e.meta->enumerator(e.meta->indexOfEnumerator("Enum"));
    // An invalid QMetaEnum stands for "no such name"; callers test it with isValid().
    return QMetaEnum();
}

} // namespace

// Qt Test runs a slot ending in _data first and then calls the slot of the same name once for each
// row it added.
class TestPacketEnums : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keysAndValues();
    void scopes();
    void qmlValues_data();
    void qmlValues();
    void qmlUncreatable_data();
    void qmlUncreatable();

private:
    // Takes a whole QML object declaration, not a bare expression, and sets error only when no
    // object could be created.
    QVariant evaluate(const QByteArray& expression, QString* error);
};

// Qt Test calls this slot once, before the other tests. Without the registration the snippets
// could not use the packet types that they expect from the Orvel import.
void TestPacketEnums::initTestCase()
{
    registerPacketQmlTypes();
}

// Compares in both directions. The first loop proves that each row matches the key at its index,
// and the second that no enumeration has keys beyond its rows.
void TestPacketEnums::keysAndValues()
{
    // The fixed totals catch an entry or row that was removed or added by accident; they have to
    // change together with the tables.
    QCOMPARE(int(sizeof(kEnums) / sizeof(kEnums[0])), 40);
    QCOMPARE(int(sizeof(kKeys) / sizeof(kKeys[0])), 204);
    // Number of rows met so far for each enumeration, which is also the index of the next key to
    // expect.
    QHash<QString, int> seen;
    for (const KeyRow& row : kKeys) {
        const QMetaEnum m = enumOf(row.enumeration);
        // Fails with the enumeration's name when a row refers to something that is not in kEnums
        // or has no "Enum".
        QVERIFY2(m.isValid(), row.enumeration);
        // A name not yet in the hash gives 0. For FanSpeed the rows Low, Medium and High therefore
        // get indexes 0, 1 and 2, and the count ends at 3. Rows of one enumeration must keep their
        // order but need not be adjacent.
        const int index = seen.value(QString::fromLatin1(row.enumeration));
        seen[QString::fromLatin1(row.enumeration)] = index + 1;
        // Wrapping both sides in QByteArray compares the text and not the pointers. A row too many
        // gets a null key from Qt, which becomes an empty array and fails here.
        QCOMPARE(QByteArray(m.key(index)), QByteArray(row.key));
        QCOMPARE(m.value(index), row.value);
    }
    // After the first loop the counts are final. FanSpeed has to report exactly 3 keys; an
    // enumeration listed in kEnums without any rows counts as 0 and fails as soon as it has a key.
    for (const EnumMeta& e : kEnums) {
        const QMetaEnum m = enumOf(e.name);
        QCOMPARE(m.keyCount(), seen.value(QString::fromLatin1(e.name)));
        // Holds also for those whose values are single bits, such as PSEventFilter with 1, 2, 4, 8
        // and 16: they are registered as plain enumerations, not as flags.
        QVERIFY(!m.isFlag());
    }
}

// Looks the enumerations up through their C++ type instead of the tables, which proves that
// fromType() works for them and that the scope carries the full namespace.
void TestPacketEnums::scopes()
{
    QCOMPARE(QByteArray(QMetaEnum::fromType<FanSpeed::Enum>().scope()),
             QByteArray("Vesk::Orvel::Rozodu::FanSpeed"));
    QCOMPARE(QByteArray(QMetaEnum::fromType<CPDelay::Enum>().scope()),
             QByteArray("Vesk::Orvel::Rozodu::CPDelay"));
    // The values jump from 128 for WebCamera to 512 for SmartLight. 256 must stay without a key,
    // so valueToKey() returns null, which compares equal to an empty array.
    QCOMPARE(QByteArray(QMetaEnum::fromType<MeetingRoomEquipment::Enum>().valueToKey(256)), QByteArray());
}

// Puts the imports in front of the given object declaration, creates the object and returns its
// "result" property. On failure it returns an invalid QVariant and stores the engine's messages in
// error. On success error is left untouched, so the caller has to pass in an empty string.
QVariant TestPacketEnums::evaluate(const QByteArray& body, QString* error)
{
    // The order of the locals matters: they are destroyed in reverse, so the object goes first,
    // then the component, and the engine they depend on last.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\nimport Orvel 1.0\n" + body, QUrl(QStringLiteral("qrc:/probe.qml")));
    // create() hands ownership to the caller, and the scoped pointer deletes the object on return.
    // A snippet that does not compile yields null.
    QScopedPointer<QObject> object(component.create());
    if (!object) {
        *error = component.errorString();
        return QVariant();
    }
    // The value is copied into the returned QVariant before the object is deleted.
    return object->property("result");
}

// Each row is a boolean QML expression that must be true. The strict comparison rules out type
// conversion, so a key that resolves to undefined makes the row fail.
void TestPacketEnums::qmlValues_data()
{
    QTest::addColumn<QByteArray>("expression");
    // Qt 5.15 resolves Type.key only for keys that start with an upper-case letter, so the
    // lower-case keys of the flag vocabularies cannot be named from QML (their values can be used).
    QTest::newRow("fan speed high") << QByteArray("FanSpeed.High === 2");
    // Checks the value that follows the gap at 256.
    QTest::newRow("equipment smart light") << QByteArray("MeetingRoomEquipment.SmartLight === 512");
    QTest::newRow("shading ccw") << QByteArray("RotationShadingState.CCW === 2");
    QTest::newRow("emergency unknown") << QByteArray("EmergencyMode.Unknown === 8");
    QTest::newRow("alert accept") << QByteArray("AlertCommand.Accept === 2 && AlertStatus.Unaccepted === 3");
    QTest::newRow("profiles") << QByteArray("Profiles.Profile5 === 4 && TuningType.Idle === 3");
    // Standby differs between the two status types: WAHStatus has Warming at 3 and so puts Standby
    // at 4, while WACStatus has it at 3.
    QTest::newRow("air") << QByteArray("OperationMode.Summer === 2 && ThermalMode.Cooling === 3 && RunStatus.Blocked === 3"
                                       " && WAHStatus.Standby === 4 && WACStatus.Standby === 3");
    QTest::newRow("flaps") << QByteArray("MotionFlapCommand.Close === 1 && MotionFlapState.Closing === 2");
    // Scene is 3 for OccupancyAction but 2 for VacancyAction, where 3 means Off, so the numbers of
    // the two cannot be swapped.
    QTest::newRow("area") << QByteArray("OccupancyAction.Scene === 3 && VacancyAction.Off === 3");
    // Close is 2 here and 1 in MotionFlapCommand, because the shading commands begin with Stop at
    // 0.
    QTest::newRow("shading") << QByteArray("MotionShadingCommand.Close === 2 && MotionShadingState.Opening === 1"
                                           " && RotationShadingCommand.CW === 1");
}

void TestPacketEnums::qmlValues()
{
    QFETCH(QByteArray, expression);
    QString error;
    // The expression becomes the binding of a bool property. If its evaluation fails at run time
    // the property keeps its default, false, and the comparison below reports it.
    const QVariant result = evaluate("QtObject { property bool result: " + expression + " }", &error);
    // Checked before the value, so that a snippet that does not compile is reported with the
    // engine's own message and not as an invalid QVariant.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(result, QVariant(true));
}

// Lists types that a snippet must not be able to instantiate, with a part of the error expected
// for each.
void TestPacketEnums::qmlUncreatable_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("message");
    QTest::newRow("fan speed") << QByteArray("FanSpeed") << "It's enum";
    QTest::newRow("equipment") << QByteArray("MeetingRoomEquipment") << "It's enum";
    // These two give their own name in the refusal, unlike the shared text of the rows above, so
    // the wording is checked per type.
    QTest::newRow("failure") << QByteArray("ELFailureStatus") << "ELFailureStatus uncreatable";
    QTest::newRow("button filter") << QByteArray("BtnEventFilter") << "BtnEventFilter uncreatable";
    // From here on the name itself is unknown to QML, which is a different failure from a known
    // type that refuses creation.
    QTest::newRow("fade time") << QByteArray("FadeTime") << "FadeTime is not a type";
    QTest::newRow("action") << QByteArray("Action") << "Action is not a type";
    QTest::newRow("cp delay") << QByteArray("CPDelay") << "CPDelay is not a type";
}

// Passes when the engine refuses the type for the expected reason. If the type became creatable,
// error would stay empty and the check would fail.
void TestPacketEnums::qmlUncreatable()
{
    QFETCH(QByteArray, type);
    QFETCH(QString, message);
    QString error;
    // The braces after the type name ask for an instance, where qmlValues() only reads keys. The
    // returned value is of no use here, since the outcome lies in error.
    evaluate("QtObject { property var result: " + type + " {} }", &error);
    // Searches for a part of the text, because errorString() also adds the URL and position of the
    // error.
    QVERIFY2(error.contains(message), qPrintable(error));
}

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// moc code has to be included after it.
BELVO_TEST_MAIN(TestPacketEnums)
#include "tst_packetenums.moc"
