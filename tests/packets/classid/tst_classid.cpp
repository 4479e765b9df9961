/*
 * Checks the class id enumeration, the key table beside it, the rules that sort ids into kinds,
 * the path lookup and the text form of reply keys. An id is a decimal number made of two-digit
 * fields: from the right function, device and family, with the group in front. Several tests walk
 * the whole meta-enumeration and compare the rules with names or digits, while data rows cover
 * chosen ids and pairs. The helpers turn key names into ids, so expected results can be written as
 * names.
 */
#include "packets/classid/ClassId.h"
#include "packets/classid/ClassIdRules.h"
#include "packets/classid/ClassIdTable.h"

#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QMetaEnum>
#include <QSet>

using namespace Vesk::Orvel::Rozodu;

// Lets a vector of ids be a test data column and be read back with QFETCH. It has to stand outside
// any namespace and before the first use of the type.
Q_DECLARE_METATYPE(QVector<ClassId::Enum>)

namespace {

QMetaEnum meta()
{
    return QMetaEnum::fromType<ClassId::Enum>();
}

// Stops the whole run on a misspelt key. Without the check, keyToValue() would hand back -1, and
// the mistake would look like an id in the expected data.
ClassId::Enum cls(const char* key)
{
    bool ok = false;
    const int v = meta().keyToValue(key, &ok);
    if (!ok)
        qFatal("no class id %s", key);
    return ClassId::Enum(v);
}

// Keeps the order of the keys, since a path is compared element by element from the group
// downwards.
QVector<ClassId::Enum> pathOf(std::initializer_list<const char*> keys)
{
    QVector<ClassId::Enum> out;
    for (const char* k : keys)
        out.append(cls(k));
    return out;
}

// Order is lost and repeated names collapse here, which is why predicates() also checks the size
// of its longer lists.
QSet<QString> names(std::initializer_list<const char*> keys)
{
    QSet<QString> out;
    for (const char* k : keys)
        out.insert(QString::fromLatin1(k));
    return out;
}

// Values that sit in the numbering scheme but name nothing.
const int kUnnamed[] = {-1, 1, 1010205, 1010299, 1121001, 1121100, 1130000, 2010005, 3000003,
                        31000001, 32000002, 32090011, 32150000, 101010201, 2147483647};

} // namespace

class TestClassId : public QObject
{
    Q_OBJECT

private slots:
    void counts();
    void tableMatchesEnumeration();
    void sampleRows_data();
    void sampleRows();
    void sharedValue();
    void silentLookup();
    void path_data();
    void path();
    void predicates();
    void pairPredicates_data();
    void pairPredicates();
    void replyKeyEncode_data();
    void replyKeyEncode();
    void replyKeyDecode_data();
    void replyKeyDecode();
};

// Sorts every key by the lowest field that is not zero and pins the totals, which add up to the
// 875 keys. Adding or removing a key means changing the key count and the total of its kind.
void TestClassId::counts()
{
    const QMetaEnum m = meta();
    QCOMPARE(m.keyCount(), 875);
    QCOMPARE(QString::fromLatin1(m.scope()), QStringLiteral("Vesk::Orvel::Rozodu::ClassId"));
    int functions = 0, devices = 0, subsystemsAtDevice = 0, families = 0, groups = 0;
    QSet<int> groupValues;
    for (int i = 0; i < m.keyCount(); ++i) {
        const int v = m.value(i);
        const QString key = QString::fromLatin1(m.key(i));
        // One underscore at most, as it separates the owner from the function. predicates() splits
        // keys there, and reply keys put a slash in its place.
        QVERIFY2(key.count(QLatin1Char('_')) <= 1, qPrintable(key));
        QVERIFY2(hasClassIdKey(ClassId::Enum(v)), qPrintable(key));
        // DimmingLight_On is 1010201: the last two digits are 01, so it is a function. Its device
        // is 1010200, with 02 in the next field, and the family is 1010000. The fields must be
        // tested from the right, because a function also has the higher ones filled.
        if (v % 100 != 0) {
            ++functions;
            QVERIFY2(key.contains(QLatin1Char('_')), qPrintable(key));
        } else if ((v / 100) % 100 != 0) {
            // Some subsystems are numbered at device level. Heating is 1121000: 11210 % 100 is 10,
            // which would otherwise count as a device.
            if (isDuvovodaz(ClassId::Enum(v)))
                ++subsystemsAtDevice;
            else
                ++devices;
        } else if ((v / 10000) % 100 != 0) {
            ++families;
        } else {
            ++groups;
            groupValues.insert(v);
        }
    }
    QCOMPARE(functions, 745);
    QCOMPARE(devices, 97);
    QCOMPARE(subsystemsAtDevice, 4);
    QCOMPARE(families, 21);
    QCOMPARE(groups, 8);
    // One less than the eight group keys, because AppServer and Ferro have the same value.
    QCOMPARE(groupValues.size(), 7);
}

// The plain table behind the key lookups and the meta-enumeration are kept by hand in two files:
// a row added, dropped, renamed, renumbered or moved in one of them only shows here.
void TestClassId::tableMatchesEnumeration()
{
    const QMetaEnum m = meta();
    // Comes before the loop, which indexes the table by the key count of the enumeration: a
    // failure here ends the test, so a shorter table is not read past its end.
    QCOMPARE(ClassIdTable::count, m.keyCount());
    for (int i = 0; i < m.keyCount(); ++i) {
        const ClassIdTable::Entry& row = ClassIdTable::entries[i];
        // Key and value are joined into one text, so a single comparison covers both and the
        // failure message shows the two rows side by side.
        const QString table = QStringLiteral("%1 = %2").arg(QLatin1String(row.key)).arg(row.value);
        const QString enumeration = QStringLiteral("%1 = %2").arg(QLatin1String(m.key(i))).arg(m.value(i));
        QVERIFY2(table == enumeration,
                 qPrintable(QStringLiteral("row %1: table %2, enumeration %3").arg(i).arg(table, enumeration)));
    }
}

void TestClassId::sampleRows_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    QTest::newRow("dimming on") << "DimmingLight_On" << 1010201;
    QTest::newRow("combi presence delay") << "KestraDaliCombiPresence_Delay" << 31090415;
    QTest::newRow("until next duration test") << "DaliEmergency_UntilNextDurationTest" << 32091099;
    QTest::newRow("server hash") << "AppServer_Hash" << 32000001;
    // Zero is a real id with a key, so a lookup cannot be judged by its value alone; the ok flag
    // decides.
    QTest::newRow("unknown") << "Unknown" << 0;
    QTest::newRow("history journal") << "History_Journal" << 3000002;
    QTest::newRow("sopra properties") << "Sopra_Properties" << 31000041;
    QTest::newRow("incubator active") << "Incubator_Active" << 2010004;
    QTest::newRow("heating") << "Heating" << 1121000;
    QTest::newRow("gas") << "Gas" << 1124000;
    QTest::newRow("lighting area levels") << "LightingArea_VacancySceneLevels" << 1010784;
    QTest::newRow("input device raw event") << "DaliPushButton_RawEvent" << 32090861;
    QTest::newRow("kestra tunable coolest") << "KestraDaliTunableWhite_Coolest" << 31090598;
    QTest::newRow("vintra dimmer version") << "VintraDimmer_Version" << 31080111;
    QTest::newRow("ubro temp max") << "UbroDimmer_TempMax" << 32100123;
    QTest::newRow("kestra relay group") << "KestraRelayGroup" << 32140200;
    QTest::newRow("dali bus") << "Dali_Bus" << 32090001;
    QTest::newRow("climate chart") << "Climate_Chart" << 1050013;
    QTest::newRow("editor forms") << "Editor_Forms" << 1120703;
}

// Goes from key to value and back, through both the lookup functions and Qt's meta-enumeration. A
// row for Ferro would fail on the way back, as its value is named AppServer; sharedValue() covers
// that.
void TestClassId::sampleRows()
{
    QFETCH(QString, key);
    QFETCH(int, value);
    bool ok = false;
    QCOMPARE(meta().keyToValue(key.toLatin1(), &ok), value);
    QVERIFY(ok);
    QCOMPARE(int(classIdFromKey(key, &ok)), value);
    QVERIFY(ok);
    QCOMPARE(classIdKey(ClassId::Enum(value)), key);
    QCOMPARE(QString::fromLatin1(meta().valueToKey(value)), key);
}

// Both names lead to 32000000, but the value leads back to AppServer alone, in the lookup and in
// the meta-enumeration alike. Changing which name comes first would change the text made from this
// id.
void TestClassId::sharedValue()
{
    QCOMPARE(int(ClassId::Ferro), 32000000);
    QCOMPARE(classIdKey(ClassId::Enum(32000000)), QStringLiteral("AppServer"));
    QCOMPARE(QString::fromLatin1(meta().valueToKey(32000000)), QStringLiteral("AppServer"));
    bool ok = false;
    QCOMPARE(int(classIdFromKey(QStringLiteral("Ferro"), &ok)), 32000000);
    QVERIFY(ok);
    QCOMPARE(classIdKey(ClassId::Enum(0)), QStringLiteral("Unknown"));
}

// Failed lookups must report through their results and log nothing. Keys are case sensitive, an
// unknown one gives -1 with ok set to false, and a null ok pointer is accepted.
void TestClassId::silentLookup()
{
    BelvoTest::MessageCapture cap;
    bool ok = true;
    QCOMPARE(int(classIdFromKey(QStringLiteral("dimminglight_on"), &ok)), -1);
    QVERIFY(!ok);
    classIdFromKey(QString(), &ok);
    QVERIFY(!ok);
    classIdFromKey(QStringLiteral("DimmingLight_On"), nullptr);
    for (int v : kUnnamed) {
        // The result must be a null string, not just an empty one.
        QVERIFY(classIdKey(ClassId::Enum(v)).isNull());
        QVERIFY(!hasClassIdKey(ClassId::Enum(v)));
    }
    QVERIFY(cap.messages().isEmpty());
}

// The expected path also matters where ok is false: it holds the steps found before the lookup
// stopped. A function itself is not listed, so DimmingLight_On and DimmingLight give the same
// path.
void TestClassId::path_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("ferro");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QVector<ClassId::Enum>>("expected");
    const auto row = [](const char* key, bool ferro, bool ok, QVector<ClassId::Enum> expected) {
        // The suffix keeps row names apart when one key is used with both values of the flag.
        QTest::addRow("%s%s", key, ferro ? " ferro" : "") << key << ferro << ok << expected;
    };
    for (bool f : {false, true}) {
        row("DimmingLight_On", f, true, pathOf({"Equipment", "DimmingLight"}));
        row("DimmingLight", f, true, pathOf({"Equipment", "DimmingLight"}));
        row("History_Journal", f, true, pathOf({"History"}));
        row("Location", f, false, {});
        row("Incubator_Cycle", f, false, {});
        row("Hardware", f, false, {});
        row("Unknown", f, false, {});
        // With the flag set, the AppServer step between Hardware and the rest is left out.
        row("Sopra_Properties", f, true,
            f ? pathOf({"Hardware", "Sopra"}) : pathOf({"Hardware", "AppServer", "Sopra"}));
        // Group 1 is known but device 99 is not, so Equipment is already in the path when the
        // lookup fails.
        row("1019900", f, false, pathOf({"Equipment"}));
        row("32150001", f, false, f ? pathOf({"Hardware"}) : pathOf({"Hardware", "AppServer"}));
        // The number splits into group 32, family 09 and device 11. Dali is found for the family,
        // and the unnamed device ends the path there.
        row("32091100", f, false, f ? pathOf({"Hardware", "Dali"}) : pathOf({"Hardware", "AppServer", "Dali"}));
    }
    // An id that is itself the group still gets the group's leading step, so the name appears
    // twice.
    row("Equipment", false, true, pathOf({"Equipment", "Equipment"}));
    row("Lighting_On", false, true, pathOf({"Equipment", "Lighting"}));
    // For subsystems the flag changes the first step from Equipment to Location and keeps the
    // rest.
    row("Lighting_On", true, true, pathOf({"Location", "Lighting"}));
    row("Heating", false, true, pathOf({"Equipment", "Heating"}));
    row("Heating", true, true, pathOf({"Location", "Heating"}));
    row("DaliDimmer_FadeTime", false, true, pathOf({"Hardware", "AppServer", "Dali", "DaliDimmer"}));
    row("DaliDimmer_FadeTime", true, true, pathOf({"Hardware", "Dali", "DaliDimmer"}));
    row("Dali_Bus", false, true, pathOf({"Hardware", "AppServer", "Dali"}));
    row("Dali_Bus", true, true, pathOf({"Hardware", "Dali"}));
    // The first AppServer is the step that non-ferro hardware paths have, the second is the owner
    // of the function. The flag removes one of them.
    row("AppServer_Hash", false, true, pathOf({"Hardware", "AppServer", "AppServer"}));
    row("AppServer_Hash", true, true, pathOf({"Hardware", "AppServer"}));
    row("KestraDaliCombiPresence_Delay", false, true,
        pathOf({"Hardware", "AppServer", "KestraDali", "KestraDaliCombiPresence"}));
    row("KestraDaliCombiPresence_Delay", true, true, pathOf({"Hardware", "KestraDali", "KestraDaliCombiPresence"}));
}

void TestClassId::path()
{
    QFETCH(QString, key);
    QFETCH(bool, ferro);
    QFETCH(bool, ok);
    QFETCH(QVector<ClassId::Enum>, expected);
    // Rows named by a number test values that have no key.
    bool found = false;
    ClassId::Enum c = classIdFromKey(key, &found);
    if (!found)
        c = ClassId::Enum(key.toInt(&found));
    // toInt() writes the same flag, so a row whose name is neither a key nor a number fails here
    // and is not tested as id 0.
    QVERIFY(found);
    QVector<ClassId::Enum> got;
    QCOMPARE(getClassIdsPath(c, got, ferro), ok);
    QCOMPARE(got, expected);
}

// Runs each key through the predicates and compares the answers with lists of names, so an id
// wrongly accepted shows as well as one wrongly refused. Where no list exists, the number of
// accepted keys is pinned. A new key may need an entry in a list and a new total.
void TestClassId::predicates()
{
    const QSet<QString> engineries = names(
        {"SwitchingLight", "DimmingLight", "RgbLight", "DynamicLight", "LightSensor", "PresenceSensor",
         "LightingArea", "TunableWhiteLight", "RgbwLight", "EmergencyUnit", "TemperatureSensor",
         "Thermoregulator", "HeatedFloor", "Fan", "Scenario", "IntruderSensor", "FireSensor",
         "LeakageSensor", "Shutter", "Curtain", "Blind", "Dashboard", "Portal", "Button", "Selector",
         "Indicator", "Regulator", "Editor"});
    const QSet<QString> subsystems = names(
        {"Lighting", "Access", "Multiroom", "Water", "Climate", "Handling", "Alarm", "Mechanics", "Air",
         "Coworking", "Shading", "Generics", "Heating", "Cooling", "Electricity", "Gas"});
    const QSet<QString> tagEntries = names(
        {"Dashboard_Surfaces", "Portal_Surfaces", "Button_Surfaces", "Selector_Surfaces",
         "Indicator_Surfaces", "Indicator_Metrics", "Indicator_Alarms", "Indicator_Charts",
         "Regulator_Surfaces", "Editor_Surfaces", "Editor_Forms"});
    // Not all subsystems have functions that count as subsystem entries; just those of these four
    // do.
    const QSet<QString> entryOwners = names({"Lighting", "Climate", "Alarm", "Shading"});
    QCOMPARE(engineries.size(), 28);
    QCOMPARE(subsystems.size(), 16);

    const QMetaEnum m = meta();
    int engineryEntries = 0, subsystemEntries = 0, servers = 0;
    QSet<QString> managers;
    for (int i = 0; i < m.keyCount(); ++i) {
        const auto c = ClassId::Enum(m.value(i));
        const QString key = QString::fromLatin1(m.key(i));
        const QString owner = key.section(QLatin1Char('_'), 0, 0);
        // Needed beside the owner test: for a key without an underscore the owner is the whole
        // key, so Lighting itself would pass as an entry.
        const bool function = key.contains(QLatin1Char('_'));
        QCOMPARE(isEnginery(c), engineries.contains(key));
        QCOMPARE(isDuvovodaz(c), subsystems.contains(key));
        QCOMPARE(isEngineryTagEntry(c), tagEntries.contains(key));
        QCOMPARE(isDuvovodazEntry(c), function && entryOwners.contains(owner));
        if (isEngineryEntry(c)) {
            ++engineryEntries;
            // A necessary condition, not a full definition. 1010201 meets it with group 1 and
            // device 02, while Climate_Chart, 1050013, has device 00 and belongs to the subsystem.
            // Panel_Location is refused below although it is a function.
            QVERIFY2(function && c / 1000000 == 1 && (c / 100) % 100 != 0, qPrintable(key));
        }
        subsystemEntries += isDuvovodazEntry(c);
        servers += isServer(c);
        if (isManager(c))
            managers.insert(key);
    }
    QCOMPARE(engineryEntries, 208);
    QCOMPARE(subsystemEntries, 28);
    QCOMPARE(servers, 2);   // AppServer and its alias Ferro
    QCOMPARE(managers, names({"Dali", "Ubro", "Knx"}));
    QVERIFY(isEngineryEntry(ClassId::VentilationUnit_On));
    QVERIFY(isEngineryEntry(ClassId::MeetingRoom_Capacity));
    QVERIFY(isEngineryEntry(ClassId::ColdWaterMeter_Volume));
    QVERIFY(!isEngineryEntry(ClassId::Panel_Location));
    QVERIFY(!isEngineryEntry(ClassId::Lighting_On));
    QVERIFY(!isEngineryEntry(ClassId::DimmingLight));
    // The functions of a device can be entries without the device being an enginery:
    // VentilationUnit_On is accepted above.
    QVERIFY(!isEnginery(ClassId::VentilationUnit));

    // Tries all ordered pairs, since a rule that is too wide would accept pairs that the chosen
    // rows of pairPredicates() do not contain. A new device under a manager changes the total.
    int providers = 0;
    for (int i = 0; i < m.keyCount(); ++i)
        for (int j = 0; j < m.keyCount(); ++j)
            if (isProvider(ClassId::Enum(m.value(i)), ClassId::Enum(m.value(j))))
                ++providers;
    QCOMPARE(providers, 13);

    // Fitting digits are not enough. 32090011 has the group and family of Dali, but no key, so the
    // rules must refuse it.
    for (int v : kUnnamed) {
        const auto c = ClassId::Enum(v);
        QVERIFY(!isEnginery(c) && !isDuvovodaz(c) && !isEngineryEntry(c) && !isDuvovodazEntry(c)
                && !isEngineryTagEntry(c) && !isServer(c) && !isManager(c));
        QVERIFY(!isProvider(ClassId::Dali, c) && !isProviderEntry(ClassId::DaliDimmer, c));
    }
}

// The first id is the manager or device, the second the id that may belong to it. A device belongs
// to a manager of its own family, a provider entry is a function of a managed device, and a
// manager entry is a function of the manager itself. No row here meets more than one of the three.
void TestClassId::pairPredicates_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("provider");
    QTest::addColumn<bool>("providerEntry");
    QTest::addColumn<bool>("managerEntry");
    QTest::newRow("dali dimmer") << "Dali" << "DaliDimmer" << true << false << false;
    QTest::newRow("dali emergency") << "Dali" << "DaliEmergency" << true << false << false;
    QTest::newRow("ubro dimmer") << "Ubro" << "UbroDimmer" << true << false << false;
    QTest::newRow("knx sensor") << "Knx" << "KnxTemperatureSensor" << true << false << false;
    // KestraDali is not a manager, so its devices are not providers, and the last row shows that
    // their functions are not provider entries either.
    QTest::newRow("kestra not managed") << "KestraDali" << "KestraDaliDimmer" << false << false << false;
    QTest::newRow("foreign family") << "Dali" << "KnxDimmer" << false << false << false;
    QTest::newRow("dali bus") << "Dali" << "Dali_Bus" << false << false << true;
    QTest::newRow("knx bus") << "Knx" << "Dali_Bus" << false << false << false;
    QTest::newRow("own function") << "DaliDimmer" << "DaliDimmer_FadeTime" << false << true << false;
    QTest::newRow("motor function") << "KnxMotor" << "KnxMotor_Motion" << false << true << false;
    QTest::newRow("ubro temp") << "UbroDimmer" << "UbroDimmer_Temp" << false << true << false;
    QTest::newRow("other device") << "DaliDimmer" << "DaliRelay_On" << false << false << false;
    QTest::newRow("device itself") << "DaliDimmer" << "DaliDimmer" << false << false << false;
    QTest::newRow("unmanaged provider") << "KestraDaliDimmer" << "KestraDaliDimmer_On" << false << false << false;
}

void TestClassId::pairPredicates()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, provider);
    QFETCH(bool, providerEntry);
    QFETCH(bool, managerEntry);
    bool ok1 = false, ok2 = false;
    const auto a = classIdFromKey(first, &ok1);
    const auto b = classIdFromKey(second, &ok2);
    QVERIFY(ok1 && ok2);
    QCOMPARE(isProvider(a, b), provider);
    QCOMPARE(isProviderEntry(a, b), providerEntry);
    QCOMPARE(isManagerEntry(a, b), managerEntry);
}

// The text is the id, a colon, then the key with a slash for its underscore, and the tag after
// another slash. A null tag adds nothing, while an empty one leaves a trailing slash.
void TestClassId::replyKeyEncode_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("decodes");
    QTest::newRow("no tag") << 17 << "DimmingLight_On" << QString() << "17:DimmingLight/On" << true;
    QTest::newRow("tag") << 17 << "DimmingLight_On" << "a" << "17:DimmingLight/On/a" << true;
    QTest::newRow("empty tag") << 17 << "DimmingLight_On" << "" << "17:DimmingLight/On/" << true;
    QTest::newRow("negative id") << -3 << "AppServer_Hash" << QString() << "-3:AppServer/Hash" << true;
    // Encoding accepts the last three rows, but decoding does not: the first has no function, and
    // a slash or colon inside a tag is not escaped and upsets the splitting.
    QTest::newRow("device class") << 4 << "DimmingLight" << QString() << "4:DimmingLight" << false;
    QTest::newRow("slash in tag") << 4 << "Indicator_Metrics" << "a/b" << "4:Indicator/Metrics/a/b" << false;
    QTest::newRow("colon in tag") << 4 << "Indicator_Metrics" << "a:b" << "4:Indicator/Metrics/a:b" << false;
}

void TestClassId::replyKeyEncode()
{
    QFETCH(int, id);
    QFETCH(QString, key);
    QFETCH(QString, tag);
    QFETCH(QString, text);
    QFETCH(bool, decodes);
    bool ok = false;
    const ClassId::Enum c = classIdFromKey(key, &ok);
    QVERIFY(ok);
    QCOMPARE(encodeReplyKey(id, c, tag), text);

    // The start values differ from the expected results, so an output that was not written can be
    // told apart.
    int gotId = 99;
    ClassId::Enum gotCls = ClassId::Unknown;
    QString gotTag = QStringLiteral("kept");
    QCOMPARE(decodeReplyKey(text, gotId, gotCls, gotTag), decodes);
    if (decodes) {
        QCOMPARE(gotId, id);
        QCOMPARE(gotCls, c);
        // Without a tag in the text, decoding leaves the caller's string as it was and does not
        // clear it.
        QCOMPARE(gotTag, tag.isNull() ? QStringLiteral("kept") : tag);
        // Checked separately because Qt treats a null and an empty string as equal.
        QCOMPARE(gotTag.isNull(), false);
    }
}

// The id, cls and tag columns give the outputs after failed decoding too, and so fix the order of
// the steps. Without exactly one colon nothing is written and the id stays 99. Next the id is
// stored, then the number of parts is checked, then the class is looked up.
void TestClassId::replyKeyDecode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("cls");
    QTest::addColumn<QString>("tag");
    const QString kept = QStringLiteral("kept");
    // The failed number conversion still stores 0 as the id, and the class is not touched.
    QTest::newRow("not a number") << "x:DimmingLight/On" << false << 0 << 0 << kept;
    QTest::newRow("unknown class") << "5:Dimming/On" << false << 5 << -1 << kept;
    QTest::newRow("no colon") << "DimmingLight/On" << false << 99 << 0 << kept;
    QTest::newRow("two colons") << "1:2:DimmingLight/On" << false << 99 << 0 << kept;
    QTest::newRow("four parts") << "1:Indicator/Metrics/a/b" << false << 1 << 0 << kept;
    QTest::newRow("empty") << "" << false << 99 << 0 << kept;
    // The lookup goes by name, not by value: Ferro equals AppServer, but Hash is known just under
    // the AppServer name, so the class becomes -1.
    QTest::newRow("alias without function") << "1:Ferro/Hash" << false << 1 << -1 << kept;
    QTest::newRow("plain") << "8:Dali/Bus" << true << 8 << int(ClassId::Dali_Bus) << kept;
    QTest::newRow("empty tag") << "8:Dali/Bus/" << true << 8 << int(ClassId::Dali_Bus) << "";
}

// Malformed text must be reported by the return value alone, without any logged message.
void TestClassId::replyKeyDecode()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, id);
    QFETCH(int, cls);
    QFETCH(QString, tag);
    BelvoTest::MessageCapture cap;
    int gotId = 99;
    ClassId::Enum gotCls = ClassId::Unknown;
    QString gotTag = QStringLiteral("kept");
    QCOMPARE(decodeReplyKey(text, gotId, gotCls, gotTag), ok);
    QCOMPARE(gotId, id);
    QCOMPARE(int(gotCls), cls);
    QCOMPARE(gotTag, tag);
    QCOMPARE(gotTag.isNull(), tag.isNull());
    QVERIFY(cap.messages().isEmpty());
}

BELVO_TEST_MAIN(TestClassId)
#include "tst_classid.moc"
