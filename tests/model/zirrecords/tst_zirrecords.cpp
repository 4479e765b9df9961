/*
 * Checks how the Zir records are built from small JSON objects and what they answer once filled.
 * The type of a record decides which attributes class it gets, so the tests pin the factory tables
 * first and then look at which class, or none, a filled record ends up with. Bad input to fill()
 * shows up as an empty member, or as a type of -1, together with logged messages, which a
 * MessageCapture created before the fill collects. The remaining tests cover the derived name and
 * Duvovodaz type, sharing between clones, the refusal of save(), and the enumerations as seen by
 * the Qt meta-object system and by QML.
 */
#include <QJsonObject>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlEngine>

#include "model/Duvovodaz.h"
#include "model/Enginery.h"
#include "model/Manager.h"
#include "model/Provider.h"
#include "model/Server.h"
#include "model/ZirQml.h"
#include "model/ZirRead.h"
#include "model/attributes/AllAttributes.h"
#include "model/attributes/AttributesFactory.h"
#include "support/JsonText.h"
#include "support/MessageCapture.h"
#include "support/Silence.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Zir;

using BelvoTest::parseObject;

namespace {

// Builds a record in one expression so that tests can keep it const. T needs a default constructor
// and a fill() that takes a QJsonObject, and it must be copyable or movable to be returned by
// value.
template<class T>
T filled(const QJsonObject& object)
{
    T record;
    record.fill(object);
    return record;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data is not
// a test itself: it supplies the rows for the slot of the same name without the suffix, which then
// runs once per row.
class tst_ZirRecords : public QObject
{
    Q_OBJECT

private slots:
    void factoryTables_data();
    void factoryTables();
    void noneTypeGivesNoRecordSilently_data();
    void noneTypeGivesNoRecordSilently();
    void entityFillOrder();
    void attributesNotObject();
    void missingAndUndefinedType();
    void duvovodazUndefinedType();
    void recipeDefaultsAndNullIngredients();
    void badIdListElementsStayEmpty();
    void saveRefuses();
    void entityName_data();
    void entityName();
    void duvovodazType_data();
    void duvovodazType();
    void cloneSharesAndDetaches();
    void enumScopes();
    void qmlEnumerations();
};

// Each row gives an entity kind, the number of rows its factory table must have, and how many of
// those have no attributes class. For Server that is 3 rows with 2 lacking a class, so exactly one
// type has attributes.
void tst_ZirRecords::factoryTables_data()
{
    // The values streamed into a row must have the type of the column, which is why the
    // enumerators are cast to int here and cast back in the test.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("none");
    QTest::newRow("server") << int(EntityType::Server) << 3 << 2;
    QTest::newRow("manager") << int(EntityType::Manager) << 25 << 3;
    QTest::newRow("provider") << int(EntityType::Provider) << 96 << 7;
    QTest::newRow("enginery") << int(EntityType::Enginery) << 72 << 49;
    QTest::newRow("duvovodaz") << int(EntityType::Duvovodaz) << 17 << 16;
    // A kind with an empty table: the loop in the test does not run at all, but the lookup with an
    // unknown type must still give null.
    QTest::newRow("location") << int(EntityType::Location) << 0 << 0;
}

// Walks a whole table and counts the rows without a maker, then compares the total with the
// expected number. Giving a type a class, or taking one away, therefore means changing the numbers
// in the data slot too.
void tst_ZirRecords::factoryTables()
{
    QFETCH(int, kind);
    QFETCH(int, count);
    QFETCH(int, none);
    const AttributesFactoryTable table = attributesFactory(EntityType::Enum(kind));
    QCOMPARE(table.count, count);
    int withoutClass = 0;
    for (int i = 0; i < table.count; ++i) {
        // The class name and the maker are either both set or both null; a row with only one of
        // them fails here.
        QCOMPARE(table.rows[i].className == nullptr, table.rows[i].make == nullptr);
        if (!table.rows[i].make) {
            ++withoutClass;
            // The lookup by type must agree with the table: a row without a maker gives a null
            // result.
            QVERIFY(!makeAttributesOf(EntityType::Enum(kind), table.rows[i].type));
        }
    }
    QCOMPARE(withoutClass, none);
    // A type outside the enumeration has no attributes either.
    QVERIFY(!makeAttributesOf(EntityType::Enum(kind), 1000));
}

// Mixes types that have no attributes class with types that do, for each of the five entity kinds.
// The rows that name a class show that the null result of the others comes from their type and not
// from the JSON, which is the same apart from the type.
void tst_ZirRecords::noneTypeGivesNoRecordSilently_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("className"); // empty: none
    QTest::newRow("Ferro") << int(EntityType::Server) << "Ferro" << "";
    QTest::newRow("Sopra") << int(EntityType::Server) << "Sopra" << "SopraSrvAttributes";
    QTest::newRow("Bolid") << int(EntityType::Manager) << "Bolid" << "";
    QTest::newRow("Script") << int(EntityType::Manager) << "Script" << "";
    QTest::newRow("Mercury mgr") << int(EntityType::Manager) << "Mercury" << "DefaultMqttMgrAttributes";
    QTest::newRow("CoolMasterNet") << int(EntityType::Manager) << "CoolMasterNet" << "DefaultMgrAttributes";
    QTest::newRow("Gira") << int(EntityType::Provider) << "EibThermoregulatorGira" << "";
    QTest::newRow("EibHdl") << int(EntityType::Provider) << "EibThermoregulatorHdl" << "";
    QTest::newRow("BolidRelay") << int(EntityType::Provider) << "BolidRelay" << "";
    QTest::newRow("BolidFire") << int(EntityType::Provider) << "BolidFireSensor" << "";
    QTest::newRow("BolidIntruder") << int(EntityType::Provider) << "BolidIntruderSensor" << "";
    QTest::newRow("ScriptExternal") << int(EntityType::Provider) << "ScriptExternal" << "";
    QTest::newRow("VintraTunableWhite") << int(EntityType::Provider) << "VintraTunableWhite" << "VintraPvdAttributes";
    QTest::newRow("KestraDaliPresence") << int(EntityType::Provider) << "KestraDaliPresenceSensor" << "DefaultDali2PvdAttributes";
    QTest::newRow("Shutter") << int(EntityType::Enginery) << "Shutter" << "";
    QTest::newRow("Screen") << int(EntityType::Enginery) << "Screen" << "";
    QTest::newRow("Curtain") << int(EntityType::Enginery) << "Curtain" << "MechanicsAttributes";
    QTest::newRow("Workplace") << int(EntityType::Enginery) << "Workplace" << "CoworkingResourceAttributes";
    QTest::newRow("LightingArea") << int(EntityType::Enginery) << "LightingArea" << "";
    QTest::newRow("Lighting") << int(EntityType::Duvovodaz) << "Lighting" << "";
    QTest::newRow("Climate") << int(EntityType::Duvovodaz) << "Climate" << "ClimateAttributes";
}

// Fills one record of the requested kind from an object that does carry attributes. For a type
// without a class the attributes must be dropped without a single message at any level; for the
// other types only the class is checked, not the messages.
void tst_ZirRecords::noneTypeGivesNoRecordSilently()
{
    QFETCH(int, kind);
    QFETCH(QString, type);
    QFETCH(QString, className);
    // A full attributes object of a class that exists for other types.
    QJsonObject object = parseObject(R"({"id": 5, "key": "{00000000-0000-0000-0000-000000000005}", "attributes":
        {"ip": "127.0.0.1", "port": 1, "serial": "s", "tickRate": 1, "failureOffset": 1}})");
    // The type is the only part of the object that changes from row to row.
    object.insert("type", type);
    BelvoTest::MessageCapture cap;
    // Points at whichever of the records below was filled, so that the checks after the switch are
    // written once against the base class. The records live until the end of the function, so the
    // pointer stays valid.
    const Entity* entity = nullptr;
    Server server;
    Manager manager;
    Provider provider;
    Enginery enginery;
    Duvovodaz duvovodaz;
    switch (kind) {
    case EntityType::Server: server.fill(object); entity = &server; break;
    case EntityType::Manager: manager.fill(object); entity = &manager; break;
    case EntityType::Provider: provider.fill(object); entity = &provider; break;
    case EntityType::Enginery: enginery.fill(object); entity = &enginery; break;
    // Duvovodaz is handled by the default branch, so a row with a further kind would be filled as
    // a Duvovodaz unless it gets its own case.
    default: duvovodaz.fill(object); entity = &duvovodaz; break;
    }
    if (className.isEmpty()) {
        QVERIFY(!entity->get_attributes());
        QVERIFY(cap.messages().isEmpty());
    } else {
        // Has to come before the typeid below, which throws std::bad_typeid when a null pointer to
        // a polymorphic type is dereferenced.
        QVERIFY(entity->get_attributes());
        // typeid of the dereferenced pointer gives the dynamic class. The text of name() depends
        // on the compiler and may be mangled or carry the namespaces, so the class name is
        // searched for inside it instead of being compared as a whole.
        QVERIFY(QByteArray(typeid(*entity->get_attributes()).name()).contains(className.toLatin1()));
    }
}

// Fills complete records and reads every part back. The class of the attributes depends on the
// type, so the type has to be known before the attributes are read, although QJsonObject keeps its
// keys sorted and "attributes" comes before "type".
void tst_ZirRecords::entityFillOrder()
{
    BelvoTest::MessageCapture cap;
    const auto enginery = filled<Enginery>(parseObject(R"({"type": "DimmingLight", "id": 42,
        "key": "1b4e28ba-2fa1-11d2-883f-0016d3cca427", "name": "Lamp", "label": "L1",
        "attributes": {"power": 60, "lowerLimit": 5, "upperLimit": 95, "positionCount": 4},
        "recipe": {"type": "Bridge", "ingredients": [{"id": 7, "type": "Actuation", "index": 1}]}})"));
    // Checked before the Manager and Provider below are filled, so it speaks for the Enginery
    // alone.
    QVERIFY(cap.messages().isEmpty());
    QCOMPARE(enginery.get_type(), EngineryType::DimmingLight);
    QCOMPARE(enginery.get_id(), 42);
    // The JSON key has no braces while the expected literal has them; both spellings give the same
    // QUuid. The other tests use the form with braces.
    QCOMPARE(enginery.get_key(), QUuid("{1b4e28ba-2fa1-11d2-883f-0016d3cca427}"));
    QCOMPARE(enginery.get_name(), QString("Lamp"));
    QCOMPARE(enginery.get_label(), QString("L1"));
    const auto* dimming = enginery.attributesAs<DimmingLightAttributes>();
    QVERIFY(dimming);
    // The u suffix matters: QCOMPARE wants the same type on both sides, and the getter returns an
    // unsigned value.
    QCOMPARE(dimming->get_power(), 60u);
    QCOMPARE(dimming->get_positionCount(), 4u);
    QVERIFY(!enginery.attributesAs<BasicLightAttributes>()); // another class counts as none
    QCOMPARE(enginery.get_recipe()->get_type(), RecipeType::Bridge);
    const auto& ingredient = enginery.get_recipe()->get_ingredients().at(0);
    QCOMPARE(ingredient->get_id(), 7);
    QCOMPARE(ingredient->get_type(), IngredientType::Actuation);
    QCOMPARE(ingredient->get_index(), 1);

    // The links to the parent records, serverID here and managerID below, are plain numbers, so no
    // Server or Manager with that id has to exist.
    const auto manager = filled<Manager>(parseObject(R"({"type": "Knx", "id": 3, "key": "{00000000-0000-0000-0000-000000000003}",
        "serverID": 9})"));
    QCOMPARE(manager.get_serverID(), 9);
    const auto provider = filled<Provider>(parseObject(R"({"type": "KnxRelay", "id": 4, "key": "{00000000-0000-0000-0000-000000000004}",
        "managerID": 3})"));
    QCOMPARE(provider.get_managerID(), 3);
    // No attributes key was given, so there is no attributes object.
    QVERIFY(!provider.get_attributes());
}

// Sopra is a type that has an attributes class, so the null result here comes from the JSON null.
// The problem is reported as exactly one warning, and the second comparison makes sure nothing
// else is logged.
void tst_ZirRecords::attributesNotObject()
{
    BelvoTest::MessageCapture cap;
    const auto server = filled<Server>(parseObject(R"({"type": "Sopra", "id": 1, "key": "{00000000-0000-0000-0000-000000000001}",
        "attributes": null})"));
    QVERIFY(!server.get_attributes());
    QCOMPARE(cap.count(QtWarningMsg, "attributes is not object"), 1);
    QCOMPARE(cap.messages().size(), 1);
}

// An absent type and an unknown type string both leave the type at -1, but they are told apart by
// their messages. An absent one logs "not exists" followed by an "unknown key" message; an unknown
// one logs only the latter, with the key and the enumeration in it.
void tst_ZirRecords::missingAndUndefinedType()
{
    BelvoTest::MessageCapture cap;
    const auto server = filled<Server>(parseObject(R"({"id": 1, "key": "{00000000-0000-0000-0000-000000000001}",
        "attributes": {"ip": "127.0.0.1"}})"));
    // The value -1 is compared as int because it is not one of the enumerators.
    QCOMPARE(int(server.get_type()), -1);
    QVERIFY(!server.get_attributes());
    // value() returns an empty string for a missing index, so too few messages give a failed
    // comparison instead of an out-of-range access.
    QCOMPARE(cap.texts(QtCriticalMsg).value(0), QString("not exists"));
    QVERIFY(cap.texts(QtCriticalMsg).value(1).startsWith("unknown key "));
    // Drops the messages of the Server so that the list compared below holds only those of the
    // Manager.
    cap.clear();
    const auto manager = filled<Manager>(parseObject(R"({"type": "Telegraph", "id": 1, "key": "{00000000-0000-0000-0000-000000000001}"})"));
    QCOMPARE(int(manager.get_type()), -1);
    QCOMPARE(cap.texts(QtCriticalMsg), QStringList("unknown key Telegraph of Vesk::Orvel::Zir::ManagerType"));
}

// Gives an undefined type the fields of ClimateAttributes and expects no attributes, then fills a
// real Climate record, which must get that class. The content of the attributes object is thus
// never used to guess the type.
void tst_ZirRecords::duvovodazUndefinedType()
{
    BelvoTest::MessageCapture cap;
    const auto undefined = filled<Duvovodaz>(parseObject(R"({"type": "Bogus", "id": 1, "key": "{00000000-0000-0000-0000-000000000001}",
        "attributes": {"fan": null, "heatedFloor": null, "temperatureSensor": null, "thermoregulator": null}})"));
    QCOMPARE(int(undefined.get_type()), -1);
    QVERIFY(!undefined.get_attributes());
    const auto climate = filled<Duvovodaz>(parseObject(R"({"type": "Climate", "id": 2, "key": "{00000000-0000-0000-0000-000000000002}",
        "locationID": 8, "attributes": {"fan": null, "heatedFloor": {}, "temperatureSensor": null, "thermoregulator": null}})"));
    QCOMPARE(climate.get_type(), DuvovodazType::Climate);
    QCOMPARE(climate.get_locationID(), 8);
    QVERIFY(climate.attributesAs<ClimateAttributes>());
}

// Unlike an entity, a recipe may leave out its type without any message: it becomes Simple, and an
// ingredient falls back to Solid with index 0.
void tst_ZirRecords::recipeDefaultsAndNullIngredients()
{
    BelvoTest::MessageCapture cap;
    Recipe recipe;
    recipe.fill(parseObject(R"({"ingredients": [{"id": 3}, null, {"id": 4, "type": "Red", "index": 2}]})"));
    QVERIFY(cap.messages().isEmpty());
    QCOMPARE(recipe.get_type(), RecipeType::Simple);
    QCOMPARE(recipe.get_ingredients().size(), 3);
    QCOMPARE(recipe.get_ingredients()[0]->get_type(), IngredientType::Solid);
    QCOMPARE(recipe.get_ingredients()[0]->get_index(), 0);
    // A null element keeps its place as a null pointer, so the list has size 3 and the third
    // ingredient stays at index 2. Code that walks the list has to check each pointer.
    QVERIFY(!recipe.get_ingredients()[1]);
    QCOMPARE(recipe.get_ingredients()[2]->get_type(), IngredientType::Red);

    Recipe notArray;
    notArray.fill(parseObject(R"({"ingredients": 5})"));
    QVERIFY(notArray.get_ingredients().isEmpty());
    // The capture was empty up to the first recipe, so this message comes from the ingredients
    // value 5, which is not an array.
    QVERIFY(cap.texts(QtCriticalMsg).contains("invalid type of QJsonArray"));
}

// A bad id does not shorten the list; its slot stays empty so that the positions still match the
// JSON. Indexes 1 to 4 hold null, a string, a fraction and 8589934592, which is above the qint32
// maximum of 2147483647, and each of the four logs one critical message. The valid ids 5 and 7
// around them survive.
void tst_ZirRecords::badIdListElementsStayEmpty()
{
    BelvoTest::MessageCapture cap;
    const auto group = filled<Duvovodaz>(parseObject(R"({"type": "Lighting", "id": 1, "key": "{00000000-0000-0000-0000-000000000001}",
        "engineries": [5, null, "6", 1.5, 8589934592, 7]})"));
    const auto& ids = group.get_engineries();
    QCOMPARE(ids.size(), 6);
    QCOMPARE(Read::boxValue(ids[0]), 5);
    // The index goes into the failure text, as the condition alone would not tell which element
    // was filled.
    for (int i = 1; i <= 4; ++i)
        QVERIFY2(!ids[i], qPrintable(QString::number(i)));
    QCOMPARE(Read::boxValue(ids[5]), 7);
    QCOMPARE(cap.count(QtCriticalMsg, "invalid type of qint32"), 4);
}

// Even a correctly filled record cannot be saved: save() throws a JsonError with a fixed text.
void tst_ZirRecords::saveRefuses()
{
    const auto server = filled<Server>(parseObject(R"({"type": "Ferro", "id": 1, "key": "{00000000-0000-0000-0000-000000000001}"})"));
    try {
        server.save();
        // Reached only when nothing was thrown. QFAIL records the failure and leaves the function,
        // so the test cannot pass by skipping the catch block.
        QFAIL("save() returned");
    } catch (const JsonError& error) {
        QCOMPARE(error.message(), QString("save is not possible"));
    }
}

// Shows the order in which a name is chosen: a non-empty attributes title for Dashboard and
// Editor, then a non-empty name, then "Id:" with the id. The Editor row has an empty title and so
// gives "Ed"; the Dashboard with neither title nor name gives "Id:3". A Scenario ignores its title
// and gives "Sc".
void tst_ZirRecords::entityName_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("name");
    QTest::newRow("named") << R"({"type": "Door", "id": 42, "name": "Front"})" << "Front";
    QTest::newRow("unnamed") << R"({"type": "Door", "id": 42})" << "Id:42";
    QTest::newRow("empty name") << R"({"type": "Door", "id": 42, "name": ""})" << "Id:42";
    QTest::newRow("dashboard without attributes") << R"({"type": "Dashboard", "id": 3, "name": "Board"})" << "Board";
    QTest::newRow("dashboard unnamed") << R"({"type": "Dashboard", "id": 3})" << "Id:3";
    QTest::newRow("dashboard title") << R"({"type": "Dashboard", "id": 3, "name": "Board", "attributes": {"title": "Energy"}})" << "Energy";
    QTest::newRow("dashboard empty title") << R"({"type": "Editor", "id": 3, "name": "Ed", "attributes": {"title": ""}})" << "Ed";
    QTest::newRow("scenario title not an icon desc") << R"({"type": "Scenario", "id": 3, "name": "Sc", "attributes": {"title": "T", "icon": 1}})" << "Sc";
}

void tst_ZirRecords::entityName()
{
    QFETCH(QString, record);
    QFETCH(QString, name);
    // Needs a name to live until the end of the function; an unnamed temporary would be destroyed
    // before the fill on the next line.
    const BelvoTest::Silence quiet{"default"};
    const auto enginery = filled<Enginery>(parseObject(record.toUtf8()));
    QCOMPARE(enginery.entityName(), name);
}

// Each row holds the result expected for duvovodazType(true) and duvovodazType(false). The two
// differ only for Shutter and Blind, which are Shading with the flag and Mechanics without it;
// Screen is Mechanics both ways.
void tst_ZirRecords::duvovodazType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<int>("withFlag");
    QTest::addColumn<int>("withoutFlag");
    QTest::newRow("SwitchingLight") << "SwitchingLight" << "" << int(DuvovodazType::Lighting) << int(DuvovodazType::Lighting);
    QTest::newRow("EmergencyUnit") << "EmergencyUnit" << "" << int(DuvovodazType::Lighting) << int(DuvovodazType::Lighting);
    QTest::newRow("Turnstile") << "Turnstile" << "" << int(DuvovodazType::Access) << int(DuvovodazType::Access);
    QTest::newRow("VideoRenderer") << "VideoRenderer" << "" << int(DuvovodazType::Multiroom) << int(DuvovodazType::Multiroom);
    QTest::newRow("Pool") << "Pool" << "" << int(DuvovodazType::Water) << int(DuvovodazType::Water);
    QTest::newRow("Stove") << "Stove" << "" << int(DuvovodazType::Climate) << int(DuvovodazType::Climate);
    QTest::newRow("Scenario") << "Scenario" << "" << int(DuvovodazType::Handling) << int(DuvovodazType::Handling);
    QTest::newRow("PushSensor") << "PushSensor" << "" << int(DuvovodazType::Unknown) << int(DuvovodazType::Unknown);
    QTest::newRow("LeakageSensor") << "LeakageSensor" << "" << int(DuvovodazType::Alarm) << int(DuvovodazType::Alarm);
    QTest::newRow("MotionSensor") << "MotionSensor" << "" << int(DuvovodazType::Unknown) << int(DuvovodazType::Unknown);
    QTest::newRow("Shutter") << "Shutter" << "" << int(DuvovodazType::Shading) << int(DuvovodazType::Mechanics);
    QTest::newRow("Blind") << "Blind" << "" << int(DuvovodazType::Shading) << int(DuvovodazType::Mechanics);
    QTest::newRow("Screen") << "Screen" << "" << int(DuvovodazType::Mechanics) << int(DuvovodazType::Mechanics);
    QTest::newRow("Workplace") << "Workplace" << "" << int(DuvovodazType::Coworking) << int(DuvovodazType::Coworking);
    QTest::newRow("VentilationUnit") << "VentilationUnit" << "" << int(DuvovodazType::Air) << int(DuvovodazType::Air);
    QTest::newRow("OutflowAirPipe") << "OutflowAirPipe" << "" << int(DuvovodazType::Air) << int(DuvovodazType::Air);
    // Dashboard, Editor and Button can take the result from their own attributes. With no
    // attributes, or with a value that is not a known type such as "Plumbing", they fall back to
    // Generics, while "Water" is taken over as it is.
    QTest::newRow("Dashboard bare") << "Dashboard" << "" << int(DuvovodazType::Generics) << int(DuvovodazType::Generics);
    QTest::newRow("Editor set") << "Editor" << R"({"duvovodazType": "Water"})" << int(DuvovodazType::Water) << int(DuvovodazType::Water);
    QTest::newRow("Button undefined") << "Button" << R"({"duvovodazType": "Plumbing"})" << int(DuvovodazType::Generics) << int(DuvovodazType::Generics);
    QTest::newRow("Unknown") << "Unknown" << "" << int(DuvovodazType::Unknown) << int(DuvovodazType::Unknown);
    // An enginery whose own type is undefined still gets an answer, Unknown, and not -1.
    QTest::newRow("undefined type") << "Teapot" << "" << int(DuvovodazType::Unknown) << int(DuvovodazType::Unknown);
}

// Fills one Enginery and asks it twice, so both answers come from the same record and differ only
// through the flag.
void tst_ZirRecords::duvovodazType()
{
    QFETCH(QString, type);
    QFETCH(QString, attributes);
    QFETCH(int, withFlag);
    QFETCH(int, withoutFlag);
    QJsonObject object{{"type", type}, {"id", 1}, {"key", "{00000000-0000-0000-0000-000000000001}"}};
    // An empty column means that the attributes key is left out entirely, which is not the same as
    // an empty object.
    if (!attributes.isEmpty())
        object.insert("attributes", parseObject(attributes.toUtf8()));
    const BelvoTest::Silence quiet{"default"};
    const auto enginery = filled<Enginery>(object);
    QCOMPARE(int(enginery.duvovodazType(true)), withFlag);
    QCOMPARE(int(enginery.duvovodazType(false)), withoutFlag);
}

// A clone is a separate Enginery that shares its attributes and recipe with the source until one
// side asks for write access.
void tst_ZirRecords::cloneSharesAndDetaches()
{
    QSharedDataPointer<Enginery> first(new Enginery);
    first->fill(parseObject(R"({"type": "SwitchingLight", "id": 1, "key": "{00000000-0000-0000-0000-000000000001}",
        "attributes": {"power": 10}, "recipe": {"ingredients": [{"id": 2}]}})"));
    // clone() hands over a new object through a base pointer, and the QSharedDataPointer takes
    // ownership of it. The static_cast is not checked at run time and relies on the source being
    // an Enginery.
    QSharedDataPointer<Enginery> second(static_cast<Enginery*>(first->clone()));
    // constData() is essential here. Going through the non-const arrow would pick the writing
    // getter, which detaches, and the pointers would then differ because of the test itself.
    QCOMPARE(second.constData()->get_attributes(), first.constData()->get_attributes());
    QCOMPARE(second.constData()->get_recipe().constData(), first.constData()->get_recipe().constData());

    // A writing access detaches only the caller's copy of the attributes.
    Attributes* own = second->get_attributes();
    QVERIFY(own != first.constData()->get_attributes());
    // The detached copy keeps its real class and is not cut down to the Attributes base.
    QVERIFY(dynamic_cast<BasicLightAttributes*>(own));
    QCOMPARE(first.constData()->attributesAs<BasicLightAttributes>()->get_power(), 10u);
}

// Pins enumerator values and key counts, so that inserting an enumerator in the middle is noticed.
// The counts 96, 25 and 72 equal the factory table sizes expected above, and the scope has the
// same form as the name in the "unknown key" messages.
void tst_ZirRecords::enumScopes()
{
    QCOMPARE(QByteArray(QMetaEnum::fromType<EngineryType::Enum>().scope()), QByteArray("Vesk::Orvel::Zir::EngineryType"));
    QCOMPARE(QMetaEnum::fromType<ProviderType::Enum>().keyCount(), 96);
    QCOMPARE(QMetaEnum::fromType<ManagerType::Enum>().keyCount(), 25);
    QCOMPARE(QMetaEnum::fromType<EngineryType::Enum>().keyCount(), 72);
    QCOMPARE(int(ProviderType::VintraTunableWhite), 64);
    QCOMPARE(int(EngineryType::Editor), 70);
    QCOMPARE(int(DuvovodazType::Unknown), 16);
    QCOMPARE(int(ManagerType::KestraAI), 23);
    QCOMPARE(int(EntityType::AlarmsMap), 16384);
}

// Reads enumerators from QML by type name and compares their numbers, then checks that such a type
// cannot be created as an object.
void tst_ZirRecords::qmlEnumerations()
{
    // Must run before the component is compiled, otherwise the import of Orvel and the type names
    // cannot be resolved.
    registerZirQmlTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(import QtQml 2.15
import Orvel 1.0
QtObject {
    property int camera: EngineryType.Camera
    property int comfort: Preset.Comfort
    property int generics: DuvovodazType.Generics
    property int ews: ManagerType.Ews
    property int sopra: ServerType.Ferro
    property int room: ProviderType.EwsRoom
    property int top: FanSpeedMode.Top
    property int vertical: LouverMode.Vertical
    property int stop: Mode.Stop
})", QUrl());
    // The caller owns what create() returns. Declared after the engine, the pointer releases the
    // object before the engine is destroyed.
    QScopedPointer<QObject> object(component.create());
    // create() returns null when the QML is in error; stopping here avoids a null access below and
    // prints the reason.
    QVERIFY2(object, qPrintable(component.errorString()));
    // property() of an unknown name converts to 0. None of the expected numbers is 0, so a missing
    // property cannot pass unnoticed.
    QCOMPARE(object->property("camera").toInt(), 24);
    QCOMPARE(object->property("comfort").toInt(), 64);
    QCOMPARE(object->property("generics").toInt(), 11);
    QCOMPARE(object->property("ews").toInt(), 12);
    // The property sopra is bound to ServerType.Ferro, so the 1 is the value of Ferro.
    QCOMPARE(object->property("sopra").toInt(), 1);
    QCOMPARE(object->property("room").toInt(), 75);
    QCOMPARE(object->property("top").toInt(), 32);
    QCOMPARE(object->property("vertical").toInt(), 64);
    QCOMPARE(object->property("stop").toInt(), 128);

    QQmlComponent create(&engine);
    create.setData("import QtQml 2.15\nimport Orvel 1.0\nEngineryType {}\n", QUrl());
    // No create() call is needed: the error is already there after setData(), as the type is
    // rejected while the QML is compiled.
    QVERIFY(create.isError());
    // Only part of the text is compared because errorString() also contains the position of the
    // error.
    QVERIFY2(create.errorString().contains("It's enum"), qPrintable(create.errorString()));
}

// The moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file;
// without it the meta-object code of the class would be missing at link time.
BELVO_TEST_MAIN(tst_ZirRecords)
#include "tst_zirrecords.moc"
