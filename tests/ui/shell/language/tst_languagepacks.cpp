/*
 * Checks the base language pack and the English one, both created once as QML objects in a shared
 * engine and only read after that. The shell has to be prepared before the packs are made, because
 * their maps are keyed by its enumerations. The text properties the base declares serve as the
 * list of keys, against which the tests compare counts, values, dictionaries, maps and English
 * texts. Small helpers first turn properties and JavaScript objects into Qt containers, so the
 * tests can compare plain strings and numbers.
 */
#include "model/ZirEnums.h"
#include "support/TestMain.h"

#include "PackFixture.h"

#include <QCryptographicHash>
#include <QJSValue>
#include <QJSValueIterator>
#include <QMap>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QQuickItem>

#include <algorithm>

namespace Zir = Vesk::Orvel::Zir;

namespace {

// The text properties a pack declares on top of its Item, but its locale: the language keys.
QStringList packKeys(const QObject& pack)
{
    QStringList keys;
    const QMetaObject* meta = pack.metaObject();
    // Starts behind the properties of QQuickItem itself; otherwise its own strings, objectName and
    // state, would be counted as language keys. Properties of a derived pack come after those of
    // its base, so the loop covers both.
    for (int i = QQuickItem::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        // Only strings pass: the dictionaries and maps are held in properties of another type and
        // have tests of their own.
        if (p.userType() == QMetaType::QString && qstrcmp(p.name(), "locale") != 0)
            keys << QString::fromLatin1(p.name());
    }
    return keys;
}

// A key the pack does not have also reads as an empty string. A caller that must tell the two
// apart has to look the key up in packKeys, as englishTexts does.
QString text(const QObject& pack, const QString& key)
{
    return pack.property(key.toLatin1().constData()).toString();
}

// What the base pack holds for a key: the key, nothing, another key's text, the key with the
// spacing of a phrase, or a help page.
QString kindOf(const QString& key, const QString& value, const QStringList& keys)
{
    // The order of the checks matters. A plain key also equals its own trimmed text, so the exact
    // match must come before the one for spacing.
    if (value == key)
        return QStringLiteral("key itself");
    if (value.isEmpty())
        return QStringLiteral("empty");
    // "subjCoworkingFreeIn " with its blank at the end lands here: it differs from the key but is
    // equal to it once trimmed.
    if (value.trimmed() == key)
        return QStringLiteral("spaced");
    if (value.startsWith(QLatin1String("qrc:/help/en/")))
        return QStringLiteral("help page");
    // In the base a key's text is mostly its own name, so a property bound to another key shows
    // that key's name. "barEmergencyTableModeRest" as the value of
    // "enumProviderDaliLightingEmergencyModeRest" is such a case.
    if (keys.contains(value))
        return QStringLiteral("binding");
    // No key of the base may end here; baseValues expects a count of zero for this kind.
    return QStringLiteral("other");
}

// A QML property that holds a JavaScript object reads as a QJSValue. A name the pack lacks gives
// an undefined value, which then fails the comparisons of the callers.
QJSValue jsProperty(const QObject& pack, const char* name)
{
    return pack.property(name).value<QJSValue>();
}

// A JavaScript Map as (key, value) pairs in insertion order.
QList<QPair<int, QString>> mapEntries(QQmlEngine& engine, const QJSValue& map)
{
    QList<QPair<int, QString>> entries;
    // The entries of a Map are not properties, so QJSValueIterator would not find them. A small
    // script copies them into an array of pairs, and it has to run in the engine the map comes
    // from.
    const QJSValue array = engine.evaluate(QStringLiteral("(function (m) { return Array.from(m.entries()); })")).call({map});
    // If the script fails, for instance on an undefined map, the result has no length; that
    // converts to 0, the list stays empty and the count in maps fails.
    const int n = array.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < n; ++i) {
        const QJSValue pair = array.property(quint32(i));
        // The keys are enumeration values, so they are read as numbers; maps turns them back into
        // names.
        entries << qMakePair(pair.property(0).toInt(), pair.property(1).toString());
    }
    return entries;
}

// For plain objects, whose entries are ordinary properties. QMap sorts by key, so the keys and
// values come out in the alphabetical order of the names, however the pack wrote them; the rows of
// dictionaries_data are listed in that order.
QMap<QString, QString> dictionary(const QJSValue& object)
{
    QMap<QString, QString> entries;
    QJSValueIterator it(object);
    while (it.hasNext()) {
        it.next();
        entries.insert(it.name(), it.value().toString());
    }
    return entries;
}

// The names come in the order of declaration and include Unknown, which a caller has to skip when
// it does not want it.
QStringList enumeratorNames(const QMetaEnum& e)
{
    QStringList names;
    for (int i = 0; i < e.keyCount(); ++i)
        names << QString::fromLatin1(e.key(i));
    return names;
}

// The family word of each duvovodaz type as the English family bars show it.
QString familyWord(const QString& type)
{
    // Alarm and Handling are the two types whose word differs from the enumerator. The others are
    // used as they stand, so Gas reads "Gas".
    if (type == QLatin1String("Alarm"))
        return QStringLiteral("Alarms");
    if (type == QLatin1String("Handling"))
        return QStringLiteral("Video surveillance");
    return type;
}

} // namespace

// The two packs are shared by all tests and never written to, so the tests could run in any order
// between initTestCase and cleanupTestCase.
class TestLanguagePacks : public QObject
{
    Q_OBJECT

    QQmlEngine m_engine;
    // Declared after the engine, so they would be destroyed before it even if cleanupTestCase had
    // not run.
    std::unique_ptr<QObject> m_base;
    std::unique_ptr<QObject> m_english;

private slots:
    void initTestCase()
    {
        // Comes before the first pack: without the registered module and the resources, the pack
        // files could be neither found nor resolved.
        LanguageTest::prepareShell();
        m_base = LanguageTest::createPack(m_engine, QStringLiteral("Base"));
        m_english = LanguageTest::createPack(m_engine, QStringLiteral("EN"));
        // A pack that could not be created is null and its error is already in the log; failing
        // here keeps the tests from reading through a null pointer.
        QVERIFY(m_base);
        QVERIFY(m_english);
    }

    // Lets the packs go while the engine they were created in is still alive.
    void cleanupTestCase()
    {
        m_english.reset();
        m_base.reset();
    }

    void baseKeySet()
    {
        QStringList keys = packKeys(*m_base);
        // The count comes before the digest because it says more when it fails: it shows how many
        // keys came or went, while the digest shows only that something changed.
        QCOMPARE(keys.size(), 1131);
        // packKeys leaves the locale out of the keys, so it is checked separately here.
        QCOMPARE(m_base->property("locale").toString(), QStringLiteral("en_EN"));
        // Any key renamed, added or lost changes the digest of the sorted set.
        std::sort(keys.begin(), keys.end());
        // The digest is taken over the names alone, joined by line breaks. Since they are sorted
        // first, moving a property within the pack changes nothing, but renaming one does, even
        // though the count stays the same.
        QCOMPARE(QCryptographicHash::hash(keys.join(QLatin1Char('\n')).toLatin1(), QCryptographicHash::Sha1).toHex(),
                 QByteArray("0c84dd9ed6c46bad480ce396614badfb1a384038"));
        // English declares nothing of its own: a key it adds would be missing from every base.
        QCOMPARE(packKeys(*m_english).size(), 1131);
    }

    // Each row gives a kind from kindOf, the number of keys of that kind and some samples. The
    // counts add up to the whole set: 1041 + 59 + 11 + 6 + 14 + 0 = 1131. A key that moves from
    // one kind to another therefore breaks two rows, and a new key needs its kind's count raised
    // as well as the total in baseKeySet.
    void baseValues_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("samples");  // key, value, key, value, ...

        QTest::newRow("key itself") << "key itself" << 1041 << QStringList{
            "applicationModeDemo", "applicationModeDemo",
            "barEmergencyTableMode", "barEmergencyTableMode",
            "enumProviderDaliLightingFadeTime905", "enumProviderDaliLightingFadeTime905",
            "barIntroPage10Caption", "barIntroPage10Caption",
            "mc", "mc"};
        // These keys have no text in the base, so englishCoversEveryKeyTheBaseFills does not ask
        // for an English one.
        QTest::newRow("empty") << "empty" << 59 << QStringList{
            "enumManagerTypeEib", "",
            "enumTeletaskProviderTypeThermoregulator", "",
            "enumCoolMasterNetProviderTypeThermosensor", "",
            "enumZwayProviderTypeSensorAlarm", ""};
        // The value given for each sample is the name of the key it is bound to;
        // englishBindingsFollowTheirKeys checks that such a link still holds in English.
        QTest::newRow("binding") << "binding" << 11 << QStringList{
            "enumProviderDaliLightingEmergencyModeRest", "barEmergencyTableModeRest",
            "enumProviderDaliLightingEmergencyModeDurationTest", "barEmergencyTableModeDurationTest",
            "barEntityPropertyProviderDaliLightingPhMinLevelLabel", "engineryLightingDaliPhysicalMinLevelLabel",
            "barEntityPropertyProviderUbroDimmerAltitude", "barInspectorUbroAltitude"};
        // All six keys of this kind are listed. Two have the blank in front and four at the end;
        // englishTexts expects the same blanks around the English words.
        QTest::newRow("spaced") << "spaced" << 6 << QStringList{
            "engineryCoworkingResAppendResource", " engineryCoworkingResAppendResource",
            "subjCoworkingminutes", " subjCoworkingminutes",
            "subjCoworkingFreeIn", "subjCoworkingFreeIn ",
            "subjCoworkingFreeFor", "subjCoworkingFreeFor ",
            "subjCoworkingInvalid", "subjCoworkingInvalid ",
            "subjCoworkingFreeUntil", "subjCoworkingFreeUntil "};
        // Six of the fourteen pages are sampled. The English pack keeps these addresses, as two
        // rows of englishTexts show.
        QTest::newRow("help page") << "help page" << 14 << QStringList{
            "barHelpTabInformationUrl", "qrc:/help/en/Info.qml",
            "barHelpTabNavigationUrl", "qrc:/help/en/Nav.qml",
            "barHelpTabSidebarsUrl", "qrc:/help/en/Panels.qml",
            "barHelpTabPreferencesUrl", "qrc:/help/en/Settings.qml",
            "barHelpTabInformationBelvoUrl", "qrc:/help/en/Info_belvo.qml",
            "barHelpTabLightingBelvoUrl", "qrc:/help/en/Lighting_belvo.qml"};
        // Catches what fits no other kind, such as a finished phrase typed into the base in place
        // of the key.
        QTest::newRow("other") << "other" << 0 << QStringList{};
    }

    void baseValues()
    {
        QFETCH(QString, kind);
        QFETCH(int, count);
        QFETCH(QStringList, samples);

        const QStringList keys = packKeys(*m_base);
        // Sorted anew for each row from the full key list, so that a row can be run alone.
        QStringList ofKind;
        for (const QString& key : keys) {
            if (kindOf(key, text(*m_base, key), keys) == kind)
                ofKind << key;
        }
        // On a failure the message gives the count found and the first twenty keys of the kind,
        // which is often enough to spot the one that moved.
        QVERIFY2(ofKind.size() == count, qPrintable(QString::number(ofKind.size()) + QLatin1Char(' ')
                                                     + ofKind.mid(0, 20).join(QLatin1Char(' '))));
        // The samples are read in pairs; the bound drops a last key without a value instead of
        // reading past the end.
        for (int i = 0; i + 1 < samples.size(); i += 2) {
            // Asked first, so that a sample that is misspelt or has changed its kind is named in
            // the message before its text is compared.
            QVERIFY2(ofKind.contains(samples[i]), qPrintable(samples[i]));
            QCOMPARE(text(*m_base, samples[i]), samples[i + 1]);
        }
    }

    // A row names the property, its enumerators, the start of the keys the base uses, and the
    // English words in the order of the enumerators. The enumerators must be in alphabetical
    // order, as dictionary returns them.
    void dictionaries_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QStringList>("enumerators");
        QTest::addColumn<QString>("baseKeyPrefix");
        QTest::addColumn<QStringList>("english");

        // Traced for the first enumerator: Combo holds "enumEngineryLightingAreaTuningTypeCombo"
        // in the base and "Combined" in English.
        QTest::newRow("tuning type") << QByteArray("zirEngineryLightingAreaTuningTypeEnum")
            << QStringList{"Combo", "Idle", "Luminosity", "Presence"} << "enumEngineryLightingAreaTuningType"
            << QStringList{"Combined", "Idle", "Luminosity", "Presence"};
        // Here and in the next row the keys begin with the name of the property without its final
        // "Enum", unlike the row above, so the start has to be given for each row.
        QTest::newRow("occupancy action") << QByteArray("zirEngineryLightingAreaOccupancyActionEnum")
            << QStringList{"LastLevel", "Level", "MaxLevel", "Scene"} << "zirEngineryLightingAreaOccupancyAction"
            << QStringList{"Last level", "Level", "Maximum level", "Scene"};
        QTest::newRow("vacancy action") << QByteArray("zirEngineryLightingAreaVacancyActionEnum")
            << QStringList{"Level", "MinLevel", "Off", "Scene"} << "zirEngineryLightingAreaVacancyAction"
            << QStringList{"Level", "Minimum level", "Off", "Scene"};
    }

    void dictionaries()
    {
        QFETCH(QByteArray, name);
        QFETCH(QStringList, enumerators);
        QFETCH(QString, baseKeyPrefix);
        QFETCH(QStringList, english);

        const QMap<QString, QString> base = dictionary(jsProperty(*m_base, name));
        // Compares the whole list, so an enumerator too many fails just as a missing one does.
        QCOMPARE(base.keys(), enumerators);
        const QStringList keys = packKeys(*m_base);
        for (const QString& e : enumerators) {
            // In the base an entry is the name of a language key, not a phrase.
            QCOMPARE(base.value(e), baseKeyPrefix + e);
            // The entry must also be a key the pack really declares; a correct-looking name alone
            // would leave nothing to translate.
            QVERIFY2(keys.contains(base.value(e)), qPrintable(base.value(e)));
        }
        // The values come in the order of their enumerators, which ties each English word to its
        // place in the row: for the vacancy action the second is MinLevel and so "Minimum level".
        QCOMPARE(dictionary(jsProperty(*m_english, name)).values(), english);
    }

    // The samples hold an enumerator and its expected name by turns. Both packs must have the same
    // number of entries: 52 for engineries and 17 for subgineries.
    void maps_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("english");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("samples");  // enumerator, name, ...; an empty name: absent

        // The types that must not appear in the engineries map at all. They are added to the
        // samples of both packs with an empty name, which maps reads as "absent".
        const QStringList notShown{"Door", "Turnstile", "AudioRenderer", "VideoRenderer", "Camera", "DoorPhone",
            "MeetingRoom", "Workplace", "Portal", "Dashboard", "Panel", "Pool", "Screen", "Stove", "InflowAirPipe",
            "OutflowAirPipe", "InflowAirFilter", "OutflowAirFilter", "MotionSensor", "PushSensor"};
        // RgbLight and RgbwLight are sampled because their names in the base differ from the
        // enumerators in their capitals.
        QStringList baseEngineries{"SwitchingLight", "SwitchingLight", "RgbLight", "RGBLight",
            "RgbwLight", "RGBWLight", "Scenario", "Scenario", "CapillaryThermostat", "CapillaryThermostat",
            "Editor", "Editor", "Unknown", "Unknown"};
        // Two sensor types share the name "Thermo sensor", so a name in this map does not lead
        // back to a single type.
        QStringList englishEngineries{"SwitchingLight", "Switching light", "RgbLight", "RGB light",
            "DuctTemperatureSensor", "Thermo sensor", "ImmersionTemperatureSensor", "Thermo sensor",
            "LeakageSensor", "Leakage sensor", "Unknown", "Unknown type"};
        for (const QString& type : notShown) {
            baseEngineries << type << QString();
            englishEngineries << type << QString();
        }
        QTest::newRow("engineries, base") << QByteArray("engineries") << false << 52 << baseEngineries;
        QTest::newRow("engineries, English") << QByteArray("engineries") << true << 52 << englishEngineries;
        QTest::newRow("subgineries, base") << QByteArray("subgineries") << false << 17
            << QStringList{"Lighting", "Lighting", "Handling", "Handling", "Gas", "Gas", "Unknown", "Unknown"};
        QTest::newRow("subgineries, English") << QByteArray("subgineries") << true << 17
            << QStringList{"Lighting", "Lighting", "Handling", "Handling", "Gas", "Gas", "Unknown", "Unknown type"};
    }

    // Turns the numeric keys of the map back into enumerator names, checks each entry on the way
    // and then compares the samples by name. The rows thus stay readable and do not depend on the
    // numbers behind the enumerators.
    void maps()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, english);
        QFETCH(int, count);
        QFETCH(QStringList, samples);

        // Each of the two maps is keyed by its own enumeration; with the wrong one the numbers
        // would yield other names or none.
        const QMetaEnum type = name == "engineries" ? QMetaEnum::fromType<Zir::EngineryType::Enum>()
                                                    : QMetaEnum::fromType<Zir::DuvovodazType::Enum>();
        const QJSValue map = jsProperty(english ? *m_english : *m_base, name);
        const QList<QPair<int, QString>> entries = mapEntries(m_engine, map);
        QCOMPARE(entries.size(), count);

        QMap<QString, QString> byName;
        for (const auto& entry : entries) {
            const char* enumerator = type.valueToKey(entry.first);
            // valueToKey returns null for a number the enumeration does not have, so a stale or
            // mistyped key stops here with its number in the message.
            QVERIFY2(enumerator, qPrintable(QString::number(entry.first)));
            // Inserting the same name again would silently replace the first entry, so a repeat is
            // rejected beforehand.
            QVERIFY2(!byName.contains(QLatin1String(enumerator)), enumerator);
            byName.insert(QLatin1String(enumerator), entry.second);
            // With empty names ruled out here, an empty string in the samples is free to mean that
            // the type is absent.
            QVERIFY(!entry.second.isEmpty());
        }
        // This map has to name each enumerator. The engineries map leaves some out on purpose, so
        // the check does not apply to it.
        if (name == "subgineries")
            QCOMPARE(QStringList(byName.keys()).size(), enumeratorNames(type).size());
        for (int i = 0; i + 1 < samples.size(); i += 2) {
            // Absence is tested with contains, because value returns an empty string for a missing
            // name and could not show the difference.
            if (samples[i + 1].isEmpty())
                QVERIFY2(!byName.contains(samples[i]), qPrintable(samples[i]));
            else
                QCOMPARE(byName.value(samples[i]), samples[i + 1]);
        }
        // The base names the types by their enumerators, but for the two colour lights.
        if (!english && name == "engineries") {
            // The prefix "Rgb" leaves out RgbLight and RgbwLight, whose names are fixed by the
            // samples. For the others a changed name in the base fails here without needing a
            // sample.
            for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
                if (!it.key().startsWith(QLatin1String("Rgb")))
                    QCOMPARE(it.value(), it.key());
            }
        }
    }

    // Holds the expected English text for a chosen set of keys and adds rows built from the family
    // types. The key doubles as the name of the row, so a failure or a run of a single row refers
    // to it directly.
    void englishTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("english");

        // The texts are the raw ones of the pack: places such as %1, line breaks and bold tags are
        // expected unfilled and unrendered. Blanks at the start or end and odd spellings count as
        // well, since the comparison is exact. A wording changed in the pack has to be changed
        // here too.
        const QList<QPair<const char*, const char*>> rows{
            {"applicationModeDemo", "Demo mode on"},
            {"applicationModeNormal", "Demo mode off"},
            {"applicationModeConfigOn", "Configuration Mode"},
            {"applicationModeConfigOff", "User Mode"},
            {"applicationDevOn", "Development mode on"},
            {"applicationDevOff", "Development mode off"},
            {"applicationMessageProjectLoading", "Loading project"},
            {"applicationMessageLoadingCancelled", "Project loading cancelled"},
            {"applicationMessageProjectLoaded", "Project successfully loaded"},
            {"applicationErrorCloudCode", "The project code is wrong: BELVO Cloud has no project with this code"},
            {"applicationErrorProjectFilePath", "Project file is not found"},
            {"applicationErrorProjectFileVersion", "Wrong format or version of project file format"},
            {"applicationErrorClientAccessDenied", "Client access denied"},
            {"applicationErrorServerPassword", "Invalid server password"},
            {"applicationErrorProjectFailed", "Failed to load project"},
            {"applicationErrorNoServer", "Server unreachable"},
            {"applicationErrorNoNet", "No network"},
            {"applicationWarningServerUpdate", "Warning!\nServer version: v%1\nClient version: v%2\n"
                                               "Server must be updated to v%2\nContact our support: %3"},
            {"applicationWarningClientUpdate", "Warning!\nServer version: v%1\nClient version: v%2\n"
                                               "Client must be updated to v%1\nContact our support: %3"},
            {"mailSubject", "Chart data"},
            {"mailBody", "Chart data"},
            {"mailEmptyData", "No data"},
            {"commonOnOff", "On/Off"},
            {"barEventsFireSensor", "Sensor is triggered"},
            {"barEventsIntruderSensor", "Sensor is triggered"},
            {"barEventsLeakageSensor", "Sensor is triggered"},
            {"barEventsEngineryDoorPhoneEventIncomingCall", "Call"},
            {"barEventsEngineryDoorPhoneEventMissedCall", "Missed call"},
            {"barEventsFailure", "Falure"},
            {"barEventsNoInputVoltage", "No input voltage"},
            {"barEventsNoPressureDrop", "No pressure drop"},
            {"barEventsFreezingThreat", "Device is about to freezing"},
            {"barEventsOverheat", "Device is overheat"},
            {"barEventsDirty", "Device is dirty"},
            {"barEventsPasswordExpirationWarning", "Password will expired at"},
            {"applicationSkinDefault", "Standard"},
            {"applicationSkinLight", "Light"},
            {"applicationSkinWhite", "White"},
            {"applicationSkinFendo", "Fendo"},
            {"applicationSkinDrin", "DRIN"},
            {"applicationSkinWex", "Wex"},
            {"applicationProjectLoadingTypeIoT", "Server"},
            {"applicationProjectLoadingTypeEmbedded", "Demo"},
            {"applicationProjectLoadingTypeServer", "Sopra Server"},
            {"applicationProjectLoadingTypeFile", "File"},
            {"applicationProjectLoadingTypeAuth", "Auth"},
            {"applicationProjectLoadingTypeCloud", "BELVO Cloud"},
            {"applicationProjectEmbeddedProjectMarwen1", "House"},
            {"applicationProjectEmbeddedProjectMarwen2", "Dream House"},
            {"applicationProjectEmbeddedProjectMarwen3", "College"},
            {"applicationProjectEmbeddedProjectMarwen4", "Residence"},
            {"applicationProjectEmbeddedProjectMarwen5", "Office"},
            {"applicationProjectEmbeddedProjectMarwen6", "Warehouse"},
            {"applicationProjectEmbeddedProjectBelvo1", "Office"},
            {"applicationProjectEmbeddedProjectBelvo2", "School"},
            {"applicationProjectEmbeddedProjectBelvo3", "Factory"},
            {"applicationProjectEmbeddedProjectBelvo4", "Warehouse"},
            {"applicationProjectEmbeddedProjectBelvo5", "Park"},
            {"applicationProjectEmbeddedProjectBelvo6", "Architectural lighting"},
            {"applicationProjectEmbeddedProjectWEX1", "Office"},
            {"applicationProjectEmbeddedProjectWEX2", "Station"},
            {"applicationProjectEmbeddedProjectWEX3", "Depot"},
            // English keeps the help pages of the base.
            {"barHelpTabInformationUrl", "qrc:/help/en/Info.qml"},
            {"barHelpTabSidebarsBelvoUrl", "qrc:/help/en/Panels_belvo.qml"},
            // The coworking phrases keep their spacing.
            {"engineryCoworkingResAppendResource", " Append resource"},
            {"subjCoworkingminutes", " minutes"},
            {"subjCoworkingFreeIn", "Free in "},
            {"subjCoworkingFreeFor", "Free for "},
            {"subjCoworkingInvalid", "Not available "},
            {"subjCoworkingFreeUntil", "Free until "},
            // The coworking table's, booking bar's and booking dialogs' words.
            {"barCWTableCaption", "Coworking table"},
            {"barCWTableRemainsTime", "Remaining time to status change"},
            {"barCWTableCapacity", "Capacity"},
            {"barCWTableNavigate", "Navigate"},
            {"enumEngineryCoworkingResStatusFree", "free"},
            {"enumEngineryCoworkingResStatusTentative", "tentative"},
            {"enumEngineryCoworkingResStatusBusy", "busy"},
            {"enumEngineryCoworkingResStatusNoData", "no data"},
            {"enumEngineryCoworkingResStatusUnknown", "unknown"},
            {"engineryCoworkingResFreeFrom", "<small>from</small> %1"},
            {"engineryCoworkingResActionOccupy", "Occupy"},
            {"engineryCoworkingResActionFree", "Free"},
            {"engineryCoworkingResWait", "Wait"},
            {"engineryCoworkingResSegmentDuration", "from %1 to %2"},
            {"engineryCoworkingConfirmFreeMeeting", "Free meeting?"},
            {"barMeetingInfoAttendees", "Participants"},
            {"subjCoworkingParticipantSearch", "Participant search"},
            // The shading bar's captions.
            {"barShadingCaption", "Shading"},
            {"barShadingClosePosition", "Close position"},
            {"barShadingLamellaeAngle", "Lamellae angle"},
            // The entity inspector's caption, tabs and rows.
            {"barEntityTitle", "Project properties"},
            {"barEntityPropertiesTabInfoTitle", "Info"},
            {"barEntityPropertiesTabProvidersTitle", "Providers"},
            {"barInspectorType", "Type"},
            {"barInspectorName", "Name"},
            {"barInspectorId", "Id"},
            {"barInspectorLabelEngineryLightingAreaOn", "On"},
            {"barInspectorLabelEngineryLightingAreaMakeCurrentProfile", "Make current"},
            {"barInspectorLabelEngineryLightingAreaHysteresis", "Hysteresis, %"},
            {"barInspectorLabelEngineryLightingAreaTuningSpeed", "TuningSpeed, ms"},
            {"barInspectorLabelEngineryLightingAreaHoldTime", "HoldTime, s"},
            // The DALI gear page and its identity rows.
            {"barInspectorDaliTypes", "Types"},
            {"barInspectorDaliGtin", "Gtin"},
            {"barInspectorDaliGtinOem", "Gtin Oem"},
            {"barInspectorDaliSerial", "Serial"},
            {"barInspectorDaliSerialOem", "Serial Oem"},
            {"barInspectorDaliFirmwareVersion", "Firmware Version"},
            {"barInspectorDaliHardwareVersion", "Hardware Version"},
            {"barInspectorDaliGroup", "DALI Group"},
            {"barInspectorDaliBroadcast", "DALI Broadcast"},
            {"barInspectorDaliAddress", "DALI Address"},
            // The DALI manager page's Bus tab.
            {"barEntityPropertiesTabBusTitle", "Bus"},
            {"barEntityInspectorLabelScan", "Scan"},
            {"barEntityInspectorLabelConstruct", "Construct"},
            {"barEntityInspectorLabelExtend", "Extend"},
            {"barEntityInspectorLabelAll", "Dali1 and Dali2"},
            {"barEntityInspectorLabelRun", "Run"},
            {"barEntityInspectorLabelGet", "Get"},
            {"barEntityInspectorLabelIntersect", "Intersecting addresses"},
            {"barEntityInspectorConfirm", "Do you wish to start <b>%1</b> of <b>%2</b>?"},
            {"barEntityPropertiesTabCommonTitle", "Common"},
            {"barEntityPropertiesTabColorTitle", "Color"},
            {"barEntityPropertyProviderDaliLightingFadeRateLabel", "Fade Rate, steps/s"},
            {"barEntityPropertyProviderDaliLightingDimmingCurveLabel", "Dimming Curve"},
            {"barEntityPropertyProviderDaliLightingPowerLevelLabel", "PowerOn level"},
            {"engineryLightingDaliPhysicalMinLevelLabel", "Min physical Level"},
            {"barEntityPropertyProviderDaliEmergencyChargeLevel", "Charge level"},
            {"barEntityPropertyProviderDaliEmergencyEmergencyMode", "Emergency Mode"},
            {"barEntityPropertyProviderDaliEmergencyEmergencyMinLevel", "Emergency min level"},
            {"barEntityPropertyProviderDaliEmergencyEmergencyMaxLevel", "Emergency max level"},
            {"barEntityPropertyProviderDaliEmergencyDaysBetweenFunctionTest", "Function test interval, days"},
            {"barEntityPropertyProviderDaliEmergencyWeeksBetweenDurationTest", "Duration test interval, weeks"},
            {"barEntityPropertyProviderDaliEmergencyEmergencyStatus", "Emergency Status"},
            {"barEntityPropertyProviderDaliEmergencyHardwiredSettings", "Hardwired Settings"},
            {"barEntityPropertyProviderDaliEmergencyFailureStatus", "Failure Status"},
            {"barEntityPropertyProviderDaliEmergencyDurationTestResult", "Duration test result, s"},
            {"barEntityPropertyProviderDaliEmergencyRatedDuration", "Rated Duration, s"},
            {"barEntityPropertyProviderDaliEmergencyUntilNextFunctionTest", "Until next Function test, s"},
            {"barEntityPropertyProviderDaliEmergencyUntilNextDurationTest", "Until next Duration test, s"},
            {"barEntityPropertyProviderDaliTunableCurrentTmp", "Current temperature, K"},
            {"barEntityPropertyProviderDaliTunableWarmestTmp", "Lower color temperature level, K"},
            {"barEntityPropertyProviderDaliTunableCoolestTmp", "Upper color temperature level, K"},
            {"barEntityPropertyProviderDaliRgbwafChannelsCount", "Number of color channels"},
            // The manager pages' rows and the mail manager's members tab.
            {"barInspectorBusTopic", "Bus Topic"},
            {"barInspectorPollRate", "Poll Rate"},
            {"barInspectorEwsLogin", "Login"},
            {"barInspectorEwsDomain", "Domain"},
            {"barInspectorEwsTimeZone", "Time Zone"},
            {"barInspectorEwsDistributionGroup", "Distribution Group"},
            {"barInspectorUbroLogin", "Login"},
            {"barInspectorUbroSsl", "Use SSL"},
            {"barInspectorUbroUpLink", "Packets Topic"},
            {"barInspectorUbroDownLink", "Commands Topic"},
            {"barInspectorAnimeoUrl", "URL"},
            {"barInspectorAnimeoLogin", "Login"},
            {"barInspectorModbusDelayTime", "Delay Time"},
            {"barInspectorModbusErrorCheck", "Error Check"},
            {"barInspectorModbusSingleRegisterPoll", "Single Register Poll"},
            {"barEntityPropertiesTabDistributionGroupTitle", "Distribution Group"},
            // The gateway, bus and street-light provider pages.
            {"barInspectorEwsResAlias", "Alias"},
            {"barInspectorKnxStateAddress", "State Address"},
            {"barInspectorKnxControlAddress", "Control Address"},
            {"barInspectorKnxStopAddress", "Stop Address"},
            {"barInspectorAnimeoOidAddress", "OID Address"},
            {"barInspectorModbusGenericDevice", "Device"},
            {"barInspectorModbusGenericEUnit", "Enginery Unit"},
            {"barEntityPropertiesTabEUnitsTitle", "Enginery Units"},
            {"barEntityPropertiesTabResolvedNamesTitle", "Resolved names"},
            {"barEntityPropertiesTabRegistersTitle", "Registers"},
            {"barInspectorKestraIORelay", "Relay"},
            {"barInspectorKestraIOGroup", "Group"},
            {"barInspectorUbroTime", "Time"},
            {"barInspectorUbroOperTime", "Operation Time, s"},
            {"barInspectorUbroLatitude", "Latitude, \u00b0"},
            {"barInspectorUbroLongitude", "Longitude, \u00b0"},
            {"barInspectorUbroAltitude", "UbroAltitude, M"},
            {"barInspectorUbroTilt", "Tilt, \u00b0"},
            {"barInspectorUbroIllumination", "Illumination, Lx"},
            {"barInspectorUbroTemp", "Temperature, \u00b0C"},
            {"barInspectorUbroTempMin", "Temperature Min, \u00b0C"},
            {"barInspectorUbroTempMax", "Temperature Max, \u00b0C"},
            {"barInspectorUbroEuiAddress", "EUI64 Address"},
            {"barEntityPropertiesTabProfilesTitle", "Profiles"},
            // The meeting-room accounts of the preferences, whose list buttons the project tab shares.
            {"barPreferencesTabProjectButtonAddProjectCode", "Add"},
            {"barPreferencesTabProjectButtonEditProjectCode", "Edit"},
            {"barPreferencesTabProjectButtonDeleteProjectCode", "Delete"},
            {"barPreferencesTabEngineryEwsActionValidate", "Validate"},
            {"barEWSAccountImpersonateCaption", "Impersonate delegate account"},
            {"barEWSAccountHostCaption", "Host"},
            // The DALI-2 instance and combined sensor pages.
            {"barEntityPropertyProviderDali2InstanceOperationModeLabel", "Operation Mode"},
            {"barEntityPropertyProviderDali2InstanceCurrentPresenceLabel", "Presence"},
            {"barEntityPropertyProviderDali2InstanceLastEventLabel", "Event"},
            {"barEntityPropertyProviderDali2InstanceEventSchemeLabel", "Event Scheme"},
            {"barEntityPropertyProviderDali2InstanceEventPriorityLabel", "Event Priority"},
            {"barEntityPropertyProviderDali2InstanceDeadTimeLabel", "Dead Time, s"},
            {"barEntityPropertyProviderDali2InstanceHoldTimeLabel", "Hold Time, s"},
            {"barEntityPropertyProviderDali2InstanceReportTimeLabel", "Report Time, s"},
            {"barEntityPropertyProviderDali2InstanceHysteresisLabel", "Hysteresis, %"},
            {"barEntityPropertyProviderDali2InstanceShortTimeMinLabel", "Short Time (Min)"},
            {"barEntityPropertyProviderDali2InstanceShortTimeLabel", "Short Time"},
            {"barEntityPropertyProviderDali2InstanceDoubleTimeMinLabel", "Double Time (Min)"},
            {"barEntityPropertyProviderDali2InstanceDoubleTimeLabel", "Double Time"},
            {"barEntityPropertyProviderDali2InstanceRepeatTimeLabel", "Repeat Time"},
            {"barEntityPropertyProviderDali2InstanceStuckTimeLabel", "Stuck Time"},
            {"barEntityPropertyProviderDali2InstanceEventFilterLabel", "Event Filter"},
            {"sec", "s"},
            {"barEntityPropertyProviderDaliCombiSensTuningSpeedLabel", "TuningSpeed, Hz"},
            {"barEntityPropertyProviderDaliCombiSensTargetLuminosityLabel", "TargetLuminosity"},
            {"barEntityPropertyProviderDaliCombiSensDelayLabel", "Delay, min"},
            {"barEntityPropertyProviderDaliCombiSensTargetLevelLabel", "TargetLevel"},
            {"barEntityPropertyProviderDaliCombiSensTestTargetLabel", "TestTarget"},
        };
        for (const auto& row : rows)
            QTest::newRow(row.first) << QString::fromLatin1(row.first) << QString::fromUtf8(row.second);

        // The messages of the family bars: shown, hidden and shown alone.
        const QMetaEnum families = QMetaEnum::fromType<Zir::DuvovodazType::Enum>();
        // Taken from the enumeration, so a new family is tested without a new line here. With the
        // 17 enumerators that maps expects, leaving out Unknown gives 16 families and 48 rows.
        for (const QString& family : enumeratorNames(families)) {
            if (family == QLatin1String("Unknown"))
                continue;
            const QString word = familyWord(family);
            // Each state pairs the end of the key with what follows the family word; Expanded adds
            // nothing. The blank belongs to the suffix, so the word itself needs none.
            const QList<QPair<const char*, const char*>> states{
                {"Expanded", ""}, {"Collapsed", " hidden"}, {"Exclusive", " only"}};
            for (const auto& state : states) {
                // For Alarm and Collapsed the key is "barAlarmEventCollapsed" and the text "Alarms
                // hidden"; for Handling and Exclusive it is "barHandlingEventExclusive" and "Video
                // surveillance only". The key uses the enumerator, the text the family word.
                const QString key = QStringLiteral("bar%1Event%2").arg(family, QLatin1String(state.first));
                QTest::newRow(qPrintable(key)) << key << word + QLatin1String(state.second);
            }
        }
    }

    void englishTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, english);
        // Looked up in the base first: a misspelt key would otherwise read as an empty text, and
        // the failure would look like a missing translation.
        QVERIFY2(packKeys(*m_base).contains(key), qPrintable(key));
        QCOMPARE(text(*m_english, key), english);
    }

    // Goes through the whole key set, while englishTexts compares the wording of selected keys. It
    // finds a key that was added to the base and forgotten in English, without knowing what the
    // text should be.
    void englishCoversEveryKeyTheBaseFills()
    {
        // Keys whose English text is the key itself: none since "sec" reads "s".
        const QStringList sameInEnglish;
        // Collected and reported together, so one run lists all the keys that need attention.
        QStringList untranslated;
        for (const QString& key : packKeys(*m_base)) {
            // Where the base has no text, English is allowed to have none either.
            if (text(*m_base, key).isEmpty())
                continue;
            const QString english = text(*m_english, key);
            // An untranslated key shows its own name. Looking for the name inside the text, not
            // for equality, also catches the spaced ones: " subjCoworkingminutes" still contains
            // its key, while " minutes" does not. A help page's address does not contain its key
            // either, so it passes unchanged.
            const bool same = english.isEmpty() || english.contains(key);
            // Works in both directions: a key reported as untranslated must be on the list, and a
            // key on the list must really be the same in English. An entry that has since been
            // translated is therefore reported until it is taken off.
            if (same != sameInEnglish.contains(key))
                untranslated << key;
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char(' '))));
    }

    // Each row pairs a bound key with the key it takes its text from. The rows cover three groups
    // of bindings: the emergency modes, a DALI level label and a street-light property.
    void englishBindingsFollowTheirKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("target");
        QTest::newRow("emergency mode") << "enumProviderDaliLightingEmergencyModeFunctionTest" << "barEmergencyTableModeFunctionTest";
        QTest::newRow("physical minimum") << "barEntityPropertyProviderDaliLightingPhMinLevelLabel" << "engineryLightingDaliPhysicalMinLevelLabel";
        QTest::newRow("latitude") << "barEntityPropertyProviderUbroDimmerLatitude" << "barInspectorUbroLatitude";
    }

    void englishBindingsFollowTheirKeys()
    {
        QFETCH(QString, key);
        QFETCH(QString, target);
        // Without this check two untranslated keys could agree with each other and pass: the bound
        // key would show the target's name in both.
        QVERIFY(text(*m_english, target) != target);
        QCOMPARE(text(*m_english, key), text(*m_english, target));
    }
};

BELVO_TEST_MAIN(TestLanguagePacks)
#include "tst_languagepacks.moc"
