/*
 * Checks that an access-rights tree read from JSON yields the right three lookup maps for a small
 * fixed project, and that faulty JSON is reported and replaced by known values. Each table-driven
 * test parses the text of a row, fills an object from it, then compares the result and the
 * captured messages with the row. The map test also builds the project and its index first, since
 * ids the project lacks must not reach the maps. Helpers flatten maps and trees to short strings,
 * so that a row can state its whole expected result. The last test reads the enumerations from
 * QML.
 */
#include <QtTest>

#include <QQmlComponent>
#include <QQmlEngine>

#include "model/Linker.h"
#include "model/Root.h"
#include "model/ZirQml.h"
#include "model/auth/Hash.h"
#include "model/auth/Linker.h"
#include "model/auth/Root.h"
#include "support/JsonText.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Auth;
using BelvoTest::parseObject;
using BelvoTest::MessageCapture;

namespace {

// Locations 1, 2 and 3; subgineries 100 (lighting in 1: engineries 10, 11, an empty entry, 999
// which the project lacks, and 2), 2 (climate in 1: 13), 102 (lighting in 2: 10) and 103
// (lighting in location 7, which nothing names). Each list holds a null entry.
const char* const kLocations = R"({"locations":[{"id":1},null,{"id":2},{"id":3}]})";
// The type decides which enginery constraint applies. Enginery 2 shares its id with the Climate
// subginery below, and the row about a shared id depends on that.
const char* const kEngineries = R"({"engineries":[
    {"type":"SwitchingLight","id":10,"key":"{00000000-0000-0000-0000-00000000000a}"},
    {"type":"DimmingLight","id":11,"key":"{00000000-0000-0000-0000-00000000000b}"},
    null,
    {"type":"DimmingLight","id":2,"key":"{00000000-0000-0000-0000-000000000002}"},
    {"type":"Thermoregulator","id":13,"key":"{00000000-0000-0000-0000-00000000000d}"}]})";
// The tail of each key is the id in hexadecimal, such as 64 for 100, except for Climate subginery
// 2: its key ends in 102, which keeps it apart from the key of enginery 2. List order matters as
// well: subginery 100, which lists enginery 2, stands before subginery 2.
const char* const kSubgineries = R"({"subgineries":[
    {"type":"Lighting","id":100,"key":"{00000000-0000-0000-0000-000000000064}","locationID":1,
     "engineries":[10,11,null,999,2]},
    {"type":"Climate","id":2,"key":"{00000000-0000-0000-0000-000000000102}","locationID":1,"engineries":[13]},
    {"type":"Lighting","id":102,"key":"{00000000-0000-0000-0000-000000000066}","locationID":2,"engineries":[10]},
    null,
    {"type":"Lighting","id":103,"key":"{00000000-0000-0000-0000-000000000067}","locationID":7,"engineries":[10]}]})";

// Builds a new project on each call, so rows share no state. The Zir:: prefix is needed because a
// bare Root in this file is the Auth tree.
QSharedDataPointer<Zir::Root> project()
{
    QSharedDataPointer<Zir::Root> root(new Zir::Root);
    root->loadEntity(kLocations, Zir::EntityType::Location);
    root->loadEntity(kEngineries, Zir::EntityType::Enginery);
    root->loadEntity(kSubgineries, Zir::EntityType::Duvovodaz);
    return root;
}

// QMap iterates in ascending key order, so the text does not depend on the order of insertion.
// Rights print as numbers, which lets an unknown right show up as -1; an empty map gives an empty
// string.
QString render(const QMap<int, AccessRights::Enum>& map)
{
    QStringList parts;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        parts << QStringLiteral("%1=%2").arg(it.key()).arg(int(it.value()));
    return parts.join(' ');
}

// Pairs sort by location and then by id as numbers, not as text, so expected strings must put 1/2
// before 1/10 before 1/100.
QString render(const QMap<QPair<int, int>, AccessRights::Enum>& map)
{
    QStringList parts;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        parts << QStringLiteral("%1/%2=%3").arg(it.key().first).arg(it.key().second).arg(int(it.value()));
    return parts.join(' ');
}

// "rights/key" of the first constraint at each level, down the first branch.
QString firstPath(const Root& tree)
{
    QStringList parts;
    // value(0) gives a null pointer for an empty list, just as an empty first slot does, so both
    // end the path here, where direct indexing would be invalid on an empty list.
    const LocationIDConstraint* l = tree.constraints.value(0).constData();
    if (!l)
        return QString();
    parts << QStringLiteral("%1/%2").arg(int(l->accessRights)).arg(l->locationID);
    // The path stops at the first level that is missing: location 4 with Editor and no usable
    // children gives just "3/4".
    if (const DuvovodazTypeConstraint* d = l->constraints.value(0).constData()) {
        parts << QStringLiteral("%1/%2").arg(int(d->accessRights)).arg(int(d->duvovodazType));
        if (const EngineryTypeConstraint* e = d->constraints.value(0).constData()) {
            parts << QStringLiteral("%1/%2").arg(int(e->accessRights)).arg(int(e->engineryType));
            if (const EngineryIDConstraint* i = e->constraints.value(0).constData())
                parts << QStringLiteral("%1/%2").arg(int(i->accessRights)).arg(i->engineryID);
        }
    }
    return parts.join(' ');
}

} // namespace

// QtTest runs each private slot as a test and takes its rows from the slot of the same name with
// _data added, so the two names have to change together.
class tst_AccessRights : public QObject
{
    Q_OBJECT

private slots:
    void maps_data();
    void maps();
    void reading_data();
    void reading();
    void hash_data();
    void hash();
    void enumerationsInQml();
};

void tst_AccessRights::maps_data()
{
    // Expected maps are written as render() prints them: "10=1" is enginery 10 with right 1,
    // "1/100=3" is subginery 100 in location 1 with right 3. Rights count None 0, LimitedDetails
    // 1, Reviewer 2, Editor 3.
    QTest::addColumn<QByteArray>("constraints");
    QTest::addColumn<QString>("locations");
    QTest::addColumn<QString>("engineries");
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QStringList>("critical");

    // An empty byte array leaves the constraints key out of the JSON, while the next row sends an
    // empty list; both must give empty maps and no message.
    QTest::newRow("no constraints") << QByteArray() << "" << "" << "" << QStringList();
    QTest::newRow("empty list") << QByteArray("[]") << "" << "" << "" << QStringList();
    // With no narrower constraint, both subgineries of location 1 take its right, 2. Engineries
    // get no entry, because they need a constraint on their type.
    QTest::newRow("location without children")
        << QByteArray(R"([{"accessRights":"Reviewer","locationID":1,"constraints":[]}])")
        << "1=2" << "" << "1/2=2 1/100=2" << QStringList();
    // Lighting raises subginery 100 to 3, while Climate subginery 2 has no constraint of its own
    // and stays at the location's 2. Only enginery 10 is a SwitchingLight in location 1, so it
    // alone gets the type's right, 1.
    QTest::newRow("unconstrained enginery type under Editor")
        << QByteArray(R"([{"accessRights":"Reviewer","locationID":1,"constraints":[
               {"accessRights":"Editor","duvovodazType":"Lighting","constraints":[
                   {"accessRights":"LimitedDetails","engineryType":"SwitchingLight"}]}]}])")
        << "1=2" << "10=1" << "1/2=2 1/10=1 1/100=3" << QStringList();
    // The two enginery results differ on purpose: the map by enginery keeps the larger of the type
    // and id rights, 3, whereas the map by pair takes the narrower id right, 2.
    QTest::newRow("id Reviewer under type Editor")
        << QByteArray(R"([{"accessRights":"None","locationID":1,"constraints":[
               {"accessRights":"Reviewer","duvovodazType":"Lighting","constraints":[
                   {"accessRights":"Editor","engineryType":"SwitchingLight","constraints":[
                       {"accessRights":"Reviewer","engineryID":10}]}]}]}])")
        << "1=0" << "10=3" << "1/2=0 1/10=2 1/100=2" << QStringList();
    // Enginery 10 is listed by subginery 100 in location 1 and by 102 in location 2. Its single
    // entry is the larger of 2 and 1, while the pairs keep 1/10=2 and 2/10=1 apart.
    QTest::newRow("listed in two locations: the larger right")
        << QByteArray(R"([{"accessRights":"None","locationID":1,"constraints":[
               {"accessRights":"None","duvovodazType":"Lighting","constraints":[
                   {"accessRights":"Reviewer","engineryType":"SwitchingLight"}]}]},
             {"accessRights":"None","locationID":2,"constraints":[
               {"accessRights":"None","duvovodazType":"Lighting","constraints":[
                   {"accessRights":"LimitedDetails","engineryType":"SwitchingLight"}]}]}])")
        << "1=0 2=0" << "10=2" << "1/2=0 1/10=2 1/100=0 2/10=1 2/102=0" << QStringList();
    // The second entry for location 1 replaces the first along with its children, so no enginery
    // right survives and both subgineries fall back to 1.
    QTest::newRow("same location twice: the later alone counts")
        << QByteArray(R"([{"accessRights":"Editor","locationID":1,"constraints":[
               {"accessRights":"Editor","duvovodazType":"Lighting","constraints":[
                   {"accessRights":"Editor","engineryType":"SwitchingLight"}]}]},
             {"accessRights":"LimitedDetails","locationID":1}])")
        << "1=1" << "" << "1/2=1 1/100=1" << QStringList();
    // Location 9 and enginery 999 are not in the project and leave no trace. Enginery 11 exists
    // but is a DimmingLight, so an id constraint under SwitchingLight does not reach it; enginery
    // 10 keeps the type's 3.
    QTest::newRow("unknown location and enginery ids")
        << QByteArray(R"([{"accessRights":"Editor","locationID":9},
             {"accessRights":"Reviewer","locationID":1,"constraints":[
               {"accessRights":"Reviewer","duvovodazType":"Lighting","constraints":[
                   {"accessRights":"Editor","engineryType":"SwitchingLight","constraints":[
                       {"accessRights":"LimitedDetails","engineryID":999},
                       {"accessRights":"LimitedDetails","engineryID":11}]}]}]}])")
        << "1=2" << "10=3" << "1/2=2 1/10=3 1/100=2" << QStringList();
    // Subgineries and engineries share the key space of the pair map. Enginery 2 would give 1/2=1,
    // but Climate subginery 2 comes later with the location's 2, so 1/2=2 remains; the map by
    // enginery still holds 2=1.
    QTest::newRow("duvovodaz and enginery share an id: the later write wins")
        << QByteArray(R"([{"accessRights":"Reviewer","locationID":1,"constraints":[
               {"accessRights":"Editor","duvovodazType":"Lighting","constraints":[
                   {"accessRights":"LimitedDetails","engineryType":"DimmingLight"}]}]}])")
        << "1=2" << "2=1 11=1" << "1/2=2 1/11=1 1/100=3" << QStringList();
    // A null at any level must not hide the entry after it. Here the id right 3 is above the type
    // right 1, so both enginery results are 3.
    QTest::newRow("empty slots are skipped")
        << QByteArray(R"([null,{"accessRights":"Editor","locationID":1,"constraints":[null,
               {"accessRights":"Reviewer","duvovodazType":"Lighting","constraints":[null,
                   {"accessRights":"LimitedDetails","engineryType":"SwitchingLight","constraints":[null,
                       {"accessRights":"Editor","engineryID":10}]}]}]}])")
        << "1=3" << "10=3" << "1/2=3 1/10=3 1/100=2" << QStringList();
    // An unknown right becomes -1 and still lands in the maps. The unknown type "Lamps" matches no
    // subginery, so its children are never applied and both subgineries fall back to the
    // location's -1.
    QTest::newRow("unknown keys match nothing")
        << QByteArray(R"([{"accessRights":"Owner","locationID":1,"constraints":[
               {"accessRights":"Editor","duvovodazType":"Lamps","constraints":[
                   {"accessRights":"Editor","engineryType":"SwitchingLight"}]}]}])")
        << "1=-1" << "" << "1/2=-1 1/100=-1"
        << QStringList{"unknown key Owner of Vesk::Orvel::Auth::AccessRights",
                       "unknown key Lamps of Vesk::Orvel::Zir::DuvovodazType"};
}

void tst_AccessRights::maps()
{
    QFETCH(QByteArray, constraints);
    QFETCH(QString, locations);
    QFETCH(QString, engineries);
    QFETCH(QString, pairs);
    QFETCH(QStringList, critical);

    QSharedDataPointer<Zir::Root> projectRoot = project();
    // The index is built from the same project that is passed to the map builders, so ids looked
    // up in one are found in the other.
    const QSharedPointer<Zir::Linker> projectIndex(new Zir::Linker(projectRoot));

    // Capture starts after the project is loaded, so the comparisons below see only messages from
    // reading the tree and building the maps.
    MessageCapture cap;
    QSharedDataPointer<Root> tree(new Root);
    // The object is left open here so that the constraints member can be added when the row has
    // one; the closing brace follows at the parse.
    QByteArray text = R"({"hash":"h1","status":"Calculated")";
    if (!constraints.isEmpty())
        text += R"(,"constraints":)" + constraints;
    tree->fill(parseObject(text + "}"));
    const Linker linker(tree);
    QCOMPARE(render(linker.buildLocAccessRightsMap(tree, projectRoot)), locations);
    QCOMPARE(render(linker.buildEngAccessRightsMap(tree, projectRoot, projectIndex)), engineries);
    QCOMPARE(render(linker.buildEquAccessRightsMap(tree, projectRoot, projectIndex)), pairs);
    // Compared after all three maps are built: each faulty key must be reported once while
    // reading, and not again by every map.
    QCOMPARE(cap.texts(QtCriticalMsg), critical);
    QCOMPARE(cap.texts(QtWarningMsg), QStringList());
}

void tst_AccessRights::reading_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("critical");
    QTest::addColumn<QString>("hash");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("header");   // "root/home", "-" for none
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<QString>("path");

    // Of the absent keys only status is reported; hash, header and constraints may be missing
    // without a message.
    QTest::newRow("empty") << QByteArray("{}") << QStringList{"not exists"} << "" << 0 << "-" << 0 << "";
    // Numbers are not converted: hash stays empty and status stays 0, even though 2 is the number
    // of a valid status.
    QTest::newRow("hash and status of wrong types")
        << QByteArray(R"({"hash":5,"status":2})")
        << QStringList{"invalid type of QString", "invalid type of AccessStatus::Enum"} << "" << 0 << "-" << 0 << "";
    // A string that is no key gives -1, unlike a value of the wrong type, which gives 0.
    QTest::newRow("status not a key")
        << QByteArray(R"({"hash":"h","status":"Done"})")
        << QStringList{"unknown key Done of Vesk::Orvel::Auth::AccessStatus"} << "h" << -1 << "-" << 0 << "";
    // The negative id is taken as it stands, while "4" is a string and leaves the home id at 0.
    QTest::newRow("root location -1 kept")
        << QByteArray(R"({"status":"Processing","header":{"rootLocationId":-1,"homeLocationId":"4"}})")
        << QStringList{"invalid type of qint32"} << "" << 1 << "-1/0" << 0 << "";
    QTest::newRow("header null") << QByteArray(R"({"status":"Empty","header":null})") << QStringList() << "" << 0
                                 << "-" << 0 << "";
    // Unlike null, an empty object does create a header, with both ids 0 and a message for each.
    QTest::newRow("header empty") << QByteArray(R"({"status":"Empty","header":{}})")
                                  << QStringList{"not exists", "not exists"} << "" << 0 << "0/0" << 0 << "";
    QTest::newRow("constraints null") << QByteArray(R"({"status":"Empty","constraints":null})") << QStringList()
                                      << "" << 0 << "-" << 0 << "";
    QTest::newRow("constraints an object")
        << QByteArray(R"({"status":"Empty","constraints":{}})") << QStringList{"invalid type of QJsonArray"} << ""
        << 0 << "-" << 0 << "";
    // The number is reported but still yields an entry read as if empty, hence two more messages
    // and "0/0". The null keeps its slot in silence, so the list has size 2.
    QTest::newRow("element a number, then null")
        << QByteArray(R"({"status":"Empty","constraints":[5,null]})")
        << QStringList{"invalid type of QJsonObject", "not exists", "not exists"} << "" << 0 << "-" << 2 << "0/0";
    // Messages come level by level, right before key. A key of the wrong type ends as 16 for
    // duvovodazType and -1 for engineryType, not as the 0 that an absent one leaves in the next
    // row.
    QTest::newRow("wrong types, in reading order")
        << QByteArray(R"({"status":"Calculated","constraints":[{"accessRights":3,"locationID":"1","constraints":[
               {"accessRights":"Editor","duvovodazType":4,"constraints":[
                   {"accessRights":null,"engineryType":0,"constraints":[
                       {"accessRights":"Reviewer","engineryID":1.5}]}]}]}]})")
        << QStringList{"invalid type of AccessRights::Enum", "invalid type of qint32",
                       "invalid type of DuvovodazType::Enum", "invalid type of AccessRights::Enum",
                       "invalid type of EngineryType::Enum", "invalid type of qint32"}
        << "" << 2 << "-" << 1 << "0/0 3/16 0/-1 2/0";
    // Four levels with two required keys each make the 8 messages; a missing child list adds none.
    QTest::newRow("required keys absent")
        << QByteArray(R"({"status":"Calculated","constraints":[{"constraints":[{"constraints":[{"constraints":[{}]}]}]}]})")
        << QStringList(QVector<QString>(8, "not exists").toList()) << "" << 2 << "-" << 1 << "0/0 0/0 0/0 0/0";
    QTest::newRow("child list not an array")
        << QByteArray(R"({"status":"Calculated","constraints":[{"accessRights":"Editor","locationID":4,"constraints":"x"}]})")
        << QStringList{"invalid type of QJsonArray"} << "" << 2 << "-" << 1 << "3/4";
}

void tst_AccessRights::reading()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, critical);
    QFETCH(QString, hash);
    QFETCH(int, status);
    QFETCH(QString, header);
    QFETCH(int, slotCount);
    QFETCH(QString, path);

    MessageCapture cap;
    Root tree;
    tree.fill(parseObject(input));
    QCOMPARE(cap.texts(QtCriticalMsg), critical);
    QCOMPARE(tree.hash, hash);
    QCOMPARE(int(tree.status), status);
    // A null pointer means that the tree has no header, which is not the same as a header with
    // zero ids, "0/0".
    const Header* h = tree.get_header();
    QCOMPARE(h ? QStringLiteral("%1/%2").arg(h->rootLocationId).arg(h->homeLocationId) : QStringLiteral("-"), header);
    QCOMPARE(tree.constraints.size(), slotCount);
    QCOMPARE(firstPath(tree), path);
}

void tst_AccessRights::hash_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("hash");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("critical");

    QTest::newRow("both") << QByteArray(R"({"hash":"9f2c","status":"Processing"})") << "9f2c" << 1 << QStringList();
    // Hash reads just its own two keys from a full tree, and a missing hash is no fault, while a
    // missing status is.
    QTest::newRow("no hash: a whole tree") << QByteArray(R"({"status":"Calculated","constraints":[]})") << "" << 2
                                           << QStringList();
    QTest::newRow("no status") << QByteArray(R"({"hash":"9f2c"})") << "9f2c" << 0 << QStringList{"not exists"};
}

void tst_AccessRights::hash()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, hash);
    QFETCH(int, status);
    QFETCH(QStringList, critical);

    MessageCapture cap;
    Hash h;
    h.fill(parseObject(input));
    QCOMPARE(h.hash, hash);
    QCOMPARE(int(h.status), status);
    QCOMPARE(cap.texts(QtCriticalMsg), critical);
}

void tst_AccessRights::enumerationsInQml()
{
    // Registration has to come before the component is given its text, or the import of Orvel
    // would not resolve.
    Zir::registerZirQmlTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(import QtQml 2.15
import Orvel 1.0
QtObject {
    property bool editor: AccessRights.Editor === 3
    property int limited: AccessRights.LimitedDetails
    property int calculated: AccessStatus.Calculated
})",
                      QUrl());
    // create() returns null when the text does not compile, and the check after it then prints the
    // QML error. The caller owns the object, hence the scoped pointer.
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("editor").toBool(), true);
    QCOMPARE(object->property("limited").toInt(), 1);
    QCOMPARE(object->property("calculated").toInt(), 2);
}

BELVO_TEST_MAIN(tst_AccessRights)
#include "tst_accessrights.moc"
