/*
 * Fills model entities from small JSON records and checks the typed attributes together with the
 * log messages the filling produces. A test opens a MessageCapture, fills an entity from an object
 * with type, id, key and attributes, asks attributesAs for the concrete class and compares getters
 * and captured texts. The capture has to exist before fill runs, because the messages are emitted
 * while the record is read. everyClass is driven by the kRows table, while the other tests write
 * out single edge cases such as bad numbers, nulls and missing keys.
 */
#include <QHostAddress>
#include <QJsonObject>

#include "model/Duvovodaz.h"
#include "model/Enginery.h"
#include "model/Manager.h"
#include "model/Provider.h"
#include "model/Server.h"
#include "model/ZirRead.h"
#include "model/attributes/AllAttributes.h"
#include "support/JsonText.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Zir;

using BelvoTest::parseObject;

namespace {

#include "AttributesRows.inc"

// An entity of the kind whose type selects the class, filled with the attributes object.
struct AnyEntity
{
    Server server;
    Manager manager;
    Provider provider;
    Enginery enginery;
    Duvovodaz duvovodaz;

    // The result refers to a member of this object, not to a copy, so the AnyEntity must outlive
    // whatever inspects it. The id and key are well formed, which leaves the type and the
    // attributes as the parts a row varies.
    const Entity& fill(EntityType::Enum kind, const QString& type, const QJsonObject& attributes)
    {
        const QJsonObject object{{"type", type}, {"id", 1}, {"key", "{00000000-0000-0000-0000-000000000001}"},
                                 {"attributes", attributes}};
        switch (kind) {
        case EntityType::Server: server.fill(object); return server;
        case EntityType::Manager: manager.fill(object); return manager;
        case EntityType::Provider: provider.fill(object); return provider;
        case EntityType::Enginery: enginery.fill(object); return enginery;
        // A kind outside the four cases above is filled as a Duvovodaz, so a table row for some
        // further kind would be checked against the wrong class until it gets its own member and
        // case.
        default: duvovodaz.fill(object); return duvovodaz;
        }
    }
};

} // namespace

class tst_ZirAttributes : public QObject
{
    Q_OBJECT

private slots:
    void everyClass_data();
    void everyClass();
    void numbersOutOfRange_data();
    void numbersOutOfRange();
    void unknownFlagNamesAreSkipped();
    void climatePresences();
    void daliBinding_data();
    void daliBinding();
    void camerasMissingKeys();
    void nullElementsKeptAndSkippedByTags();
    void optionalRegistersAndConverters();
};

void tst_ZirAttributes::everyClass_data()
{
    QTest::addColumn<int>("row");
    // The table carries just the index, so AttributesRow needs no meta type. The class name
    // becomes the row's label in the test output.
    for (int i = 0; i < int(std::size(kRows)); ++i)
        QTest::newRow(kRows[i].className) << i;
}

// Runs a row twice, first with its full attributes and then with an empty object; the flag given
// to check tells the two apart. The separate blocks give each pass a fresh capture and fresh
// entities, so nothing from the first can satisfy the second.
void tst_ZirAttributes::everyClass()
{
    QFETCH(int, row);
    const AttributesRow& r = kRows[row];
    {
        BelvoTest::MessageCapture cap;
        AnyEntity entity;
        r.check(entity.fill(r.kind, r.type, parseObject(r.full)), true);
        // The vector constructor repeats the text badIds times: 2 expects exactly two such
        // messages and no other critical one, 0 expects an empty list.
        QCOMPARE(cap.texts(QtCriticalMsg), QStringList(QVector<QString>(r.badIds, "invalid type of qint32").toList()));
        QCOMPARE(cap.texts(QtWarningMsg), QStringList());
    }
    {
        BelvoTest::MessageCapture cap;
        AnyEntity entity;
        r.check(entity.fill(r.kind, r.type, QJsonObject()), false);
        // With no attributes at all, one message is due for each required key, so the count must
        // be raised when a class gains a required key.
        QCOMPARE(cap.texts(QtCriticalMsg), QStringList(QVector<QString>(r.required, "not exists").toList()));
    }
}

// Each row spoils one number and keeps the neighbouring keys valid, so exactly one message is due.
// The bad values are too large for the type (70000 in 16 bits, 300 in 8), negative for an unsigned
// field, or fractional.
void tst_ZirAttributes::numbersOutOfRange_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("message");
    QTest::newRow("port 70000") << "Teletask" << R"({"ip": "127.0.0.1", "port": 70000})" << "invalid type of quint16";
    QTest::newRow("port 1.5") << "Teletask" << R"({"ip": "127.0.0.1", "port": 1.5})" << "invalid type of quint16";
    QTest::newRow("port -1") << "Teletask" << R"({"ip": "127.0.0.1", "port": -1})" << "invalid type of quint16";
    QTest::newRow("pollRate -5") << "Dali" << R"({"bus": "b", "pollRate": -5})" << "invalid type of quint32";
    QTest::newRow("pollRate 1.5") << "Dali" << R"({"bus": "b", "pollRate": 1.5})" << "invalid type of quint32";
    QTest::newRow("channel 300") << "KestraDali" << R"({"class": 1, "module": 1, "channel": 300, "interface": 1, "pollRate": 1})" << "invalid type of quint8";
}

// A refused number leaves the field at 0 instead of wrapping: 70000 cut to 16 bits would read
// 4464, and 300 cut to 8 bits would read 44. attributesAs gives null for another class, so a row
// runs just the checks that fit its manager.
void tst_ZirAttributes::numbersOutOfRange()
{
    QFETCH(QString, type);
    QFETCH(QString, attributes);
    QFETCH(QString, message);
    BelvoTest::MessageCapture cap;
    Manager manager;
    manager.fill(QJsonObject{{"type", type}, {"id", 1}, {"key", "{00000000-0000-0000-0000-000000000001}"},
                             {"attributes", parseObject(attributes.toUtf8())}});
    QCOMPARE(cap.texts(QtCriticalMsg), QStringList(message));
    if (const auto* ip = manager.attributesAs<DefaultMgrAttributes>())
        QCOMPARE(int(ip->get_port()), 0);
    if (const auto* mqtt = manager.attributesAs<DefaultMqttMgrAttributes>())
        QCOMPARE(mqtt->get_pollRate(), 0u);
    if (const auto* kestra = manager.attributesAs<KestraDaliMgrAttributes>())
        QCOMPARE(int(kestra->get_channel()), 0);

    cap.clear();
    Server server;
    // 8589934592 is 2 to the power 33, whose low 32 bits are all zero. A plain cut to 32 bits
    // would give id 0 as well, so it is the message that proves the number was refused.
    server.fill(parseObject(R"({"type": "Ferro", "id": 8589934592, "key": "{00000000-0000-0000-0000-000000000001}"})"));
    QCOMPARE(server.get_id(), 0);
    QCOMPARE(cap.texts(QtCriticalMsg), QStringList("invalid type of qint32"));
}

// The names in a list are joined into one flag value, and an entry that names no flag adds no bit,
// so Auto alone remains. The check uses contains because it does not fix what else is logged for
// the number 4.
void tst_ZirAttributes::unknownFlagNamesAreSkipped()
{
    BelvoTest::MessageCapture cap;
    Enginery enginery;
    enginery.fill(parseObject(R"({"type": "Thermoregulator", "id": 1, "key": "{00000000-0000-0000-0000-000000000001}",
        "attributes": {"modes": ["Auto", "Bogus", 4], "presets": null}})"));
    const auto* thermo = enginery.attributesAs<ThermoregulatorAttributes>();
    QVERIFY(thermo);
    QCOMPARE(int(thermo->get_modes()), int(Mode::Auto));
    QCOMPARE(int(thermo->get_presets()), 0);
    QVERIFY(cap.texts(QtCriticalMsg).contains("unknown key Bogus of Vesk::Orvel::Zir::Mode"));
}

void tst_ZirAttributes::climatePresences()
{
    BelvoTest::MessageCapture cap;
    Duvovodaz climate;
    climate.fill(parseObject(R"({"type": "Climate", "id": 1, "key": "{00000000-0000-0000-0000-000000000001}",
        "attributes": {"fan": {}, "temperatureSensor": null, "thermoregulator": {"modes": ["Cooling"]}}})"));
    const auto* attributes = climate.attributesAs<ClimateAttributes>();
    QVERIFY(attributes);
    QVERIFY(attributes->get_fan());
    QVERIFY(!attributes->get_heatedFloor()); // missing: reported, left out
    QVERIFY(!attributes->get_temperatureSensor());
    QVERIFY(attributes->get_thermoregulator());
    QCOMPARE(int(attributes->get_thermoregulator()->get_modes()), int(Mode::Cooling));
    // One message in all, for the absent heatedFloor. An explicit null leaves the part out
    // silently, and an empty object still creates it, as the fan shows.
    QCOMPARE(cap.texts(QtCriticalMsg), QStringList("not exists"));
}

// The binding decides which number is required: Group needs group, Device needs device, and
// Broadcast, the default, needs neither. A number that is not required is still read, so group 3
// survives under Device while the absent device is counted as missing.
void tst_ZirAttributes::daliBinding_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<int>("binding");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("missing");
    QTest::newRow("empty") << "{}" << int(BusBinding::Broadcast) << 0 << 0 << 0;
    QTest::newRow("group without number") << R"({"binding": "Group"})" << int(BusBinding::Group) << 0 << 0 << 1;
    QTest::newRow("device without address") << R"({"binding": "Device", "group": 3})" << int(BusBinding::Device) << 3 << 0 << 1;
    QTest::newRow("device") << R"({"binding": "Device", "device": 63})" << int(BusBinding::Device) << 0 << 63 << 0;
}

void tst_ZirAttributes::daliBinding()
{
    QFETCH(QString, attributes);
    QFETCH(int, binding);
    QFETCH(int, group);
    QFETCH(int, device);
    QFETCH(int, missing);
    BelvoTest::MessageCapture cap;
    Provider provider;
    provider.fill(QJsonObject{{"type", "DaliPushButton"}, {"id", 1}, {"key", "{00000000-0000-0000-0000-000000000001}"},
                              {"attributes", parseObject(attributes.toUtf8())}});
    const auto* dali = provider.attributesAs<DefaultDali2PvdAttributes>();
    QVERIFY(dali);
    QCOMPARE(int(dali->get_binding()), binding);
    QCOMPARE(int(dali->get_group()), group);
    QCOMPARE(int(dali->get_device()), device);
    QVERIFY(!dali->has_instance());
    QCOMPARE(cap.count(QtCriticalMsg, "not exists"), missing);
}

// Both absent keys fall back to Auto, and each is reported, hence two equal texts in the list.
void tst_ZirAttributes::camerasMissingKeys()
{
    BelvoTest::MessageCapture cap;
    Enginery camera;
    camera.fill(parseObject(R"({"type": "Camera", "id": 1, "key": "{00000000-0000-0000-0000-000000000001}",
        "attributes": {"url": "rtsp://127.0.0.1/x"}})"));
    const auto* attributes = camera.attributesAs<CameraAttributes>();
    QVERIFY(attributes);
    QCOMPARE(attributes->get_codec(), CodecType::Auto);
    QCOMPARE(attributes->get_player(), PlayerType::Auto);
    QCOMPARE(cap.texts(QtCriticalMsg), QStringList({"not exists", "not exists"}));
}

// Null elements keep their place in a list, so indexes match the JSON, but they give no tag. An
// empty name is a real tag: three metrics, one of them null, give the set of "t" and the empty
// string. Surfaces are tagged by signature instead of name.
void tst_ZirAttributes::nullElementsKeptAndSkippedByTags()
{
    BelvoTest::MessageCapture cap;
    Enginery indicator;
    indicator.fill(parseObject(R"({"type": "Indicator", "id": 1, "key": "{00000000-0000-0000-0000-000000000001}",
        "attributes": {"metrics": [null, {"name": "t"}, {"name": ""}], "alarms": [{"name": "a"}, null],
                       "surfaces": [null, {"signature": "x"}]}})"));
    const auto* attributes = indicator.attributesAs<IndicatorAttributes>();
    QVERIFY(attributes);
    QCOMPARE(attributes->get_metrics().size(), 3);
    QVERIFY(!attributes->get_metrics()[0]);
    QCOMPARE(attributes->metricTags(), (QSet<QString>{"t", ""}));
    QCOMPARE(attributes->alarmTags(), QSet<QString>{"a"});
    QCOMPARE(attributes->surfaceTags(), QSet<QString>{"x"});
    QVERIFY(cap.messages().isEmpty());

    Enginery editor;
    editor.fill(parseObject(R"({"type": "Editor", "id": 2, "key": "{00000000-0000-0000-0000-000000000002}",
        "attributes": {"forms": [{"name": "f"}, null, {"name": "g"}]}})"));
    QCOMPARE(editor.attributesAs<EditorAttributes>()->get_forms().size(), 3);
    QCOMPARE(editor.attributesAs<EditorAttributes>()->formTags(), (QSet<QString>{"f", "g"}));
}

// A register that is null and one that is absent both make the has_ getter false. The capture is
// not cleared between the two providers, so the last check covers the messages of both fills.
void tst_ZirAttributes::optionalRegistersAndConverters()
{
    BelvoTest::MessageCapture cap;
    Provider modbus;
    modbus.fill(parseObject(R"({"type": "ModbusGeneric", "id": 1, "key": "{00000000-0000-0000-0000-000000000001}",
        "attributes": {"device": 1, "engineryUnit": "u", "reader": null, "writer": {"register": 9, "type": "Coil"}}})"));
    const auto* attributes = modbus.attributesAs<ModbusGenericAttributes>();
    QVERIFY(!attributes->has_reader());
    QVERIFY(attributes->has_writer());
    QCOMPARE(attributes->get_writer()->get_type(), ModbusRegisterType::Coil);
    QVERIFY(!attributes->get_writer()->has_valueType());

    Provider kestra;
    kestra.fill(parseObject(R"({"type": "KestraDIChannel", "id": 2, "key": "{00000000-0000-0000-0000-000000000002}",
        "attributes": {"channel": 2, "engineryUnits": [{"name": "a", "reader": {"conversion": "x"}}, null]}})"));
    const auto* io = kestra.attributesAs<KestraIOChannelAttributes>();
    QCOMPARE(io->get_engineryUnits().size(), 2);
    QVERIFY(io->get_engineryUnits()[0]->has_reader());
    QVERIFY(!io->get_engineryUnits()[0]->has_writer());
    QVERIFY(!io->get_engineryUnits()[1]);
    QVERIFY(cap.messages().isEmpty());
}

BELVO_TEST_MAIN(tst_ZirAttributes)
#include "tst_zirattributes.moc"
