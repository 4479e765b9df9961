/*
 * Checks how a project's JSON members become a Root and how the indexes and helper functions
 * answer questions about it. Helpers build roots from fixture files or from records written in
 * place, loadEntity appends each member's records to the list of its kind, and a Linker or Linker0
 * is then built over the loaded root. Loading has to be finished before that, since the index
 * answers for the records present at its construction, and building a Linker over Demo firmware
 * can itself add records to the root passed in. The last tests compare two ways of reading one
 * member and follow the links of a generated project.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSettings>

#include <iterator>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "app/json/JsonText.h"
#include "app/settings/CoreOptions.h"

#include "model/Linker.h"
#include "model/Root.h"
#include "model/ZirFunctions.h"
#include "model/ZirRead.h"
#include "model/attributes/AllAttributes.h"
#include "model/zirproject/ProjectMembers.h"
#include "support/JsonText.h"
#include "support/MessageCapture.h"
#include "support/Silence.h"
#include "support/SyntheticProject.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Zir;

namespace {

using BelvoTest::compact;
using BelvoTest::kProjectMembers;
using BelvoTest::ProjectMember;

// Wraps records as the text of one member, so "servers" with two records gives an object with a
// single "servers" list. The name has to be the list key of the kind later passed to loadEntity,
// otherwise the load reports the key as missing.
QByteArray array(const char* name, const QJsonArray& items)
{
    return compact(QJsonObject{{QLatin1String(name), items}});
}

// The smallest record for an entity; callers insert further fields. The key is new on each call,
// so two records that share an id on purpose still differ in their keys.
QJsonObject entity(const char* type, int id)
{
    return QJsonObject{{"type", type}, {"id", id}, {"key", QUuid::createUuid().toString()}};
}

// The source directory comes from the environment, so the tests that read files need
// BELVO_TEST_SOURCE_DIR set by whatever starts them.
QString fixtureDir()
{
    return qEnvironmentVariable("BELVO_TEST_SOURCE_DIR") + "/tests/model/fixtures/project";
}

// Collects the files by name and leaves the loading order to loadProjectMembers, so the order of
// the directory listing has no effect. A record member without a file is not stopped here; it
// shows up as a critical message in the test that uses the root.
QSharedDataPointer<Root> loadFixture()
{
    QMap<QString, QByteArray> members;
    for (const QString& name : QDir(fixtureDir()).entryList({"*.json"}, QDir::Files)) {
        QFile file(fixtureDir() + "/" + name);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("no fixture member %s", qPrintable(name));
        members.insert(name, file.readAll());
    }
    // Listing a directory that does not exist yields no names and no error. Without this stop the
    // tests would go on with an empty root and fail far from the cause.
    if (!members.contains("header.json"))
        qFatal("no fixture");
    return BelvoTest::loadProjectMembers(members);
}

// A small project for the index operations.
QSharedDataPointer<Root> indexProject()
{
    QSharedDataPointer<Root> root(new Root);
    // Positions matter here: Fan 5 is at 0, null at 1, Door 9 at 2, and the second id 5 at 3. The
    // null proves that gaps count in an index, the repeat that the first record keeps the id.
    root->loadEntity(array("engineries", {entity("Fan", 5), QJsonValue(), entity("Door", 9), entity("Door", 5)}),
                     EntityType::Enginery);
    // Groups 20 and 21 are both Lighting in location 2, so a lookup by location and type has to
    // choose, and the earlier one wins. Enginery 5 is in groups 20 and 22, enginery 9 in 20 alone.
    QJsonObject light = entity("Lighting", 20);
    light.insert("locationID", 2);
    light.insert("engineries", QJsonArray{5, QJsonValue(), 9});
    QJsonObject light2 = entity("Lighting", 21);
    light2.insert("locationID", 2);
    QJsonObject air = entity("Air", 22);
    air.insert("locationID", 3);
    air.insert("engineries", QJsonArray{5});
    // The null at position 1 moves group 21 to index 2 and 22 to index 3. The type of 23 is
    // unknown, so it must not appear among the group types the index reports.
    root->loadEntity(array("subgineries", {light, QJsonValue(), light2, air, entity("Bogus", 23)}), EntityType::Duvovodaz);
    // Location 1 leads down to 2, and 2 leads down to 3. The other transitions must not create
    // parents: 1 to 4 is on the same level, 2 to 1 would close a loop, and 3 to 3 points at
    // itself. Enginery 5 has two controls on model 71 and one on model 72.
    root->loadEntity(QJsonDocument::fromJson(R"({"locations": [
        {"id": 1, "name": "Top", "models": [{"id": 70, "transitions": [{"locationID": 2, "sameLevel": false},
                                                                      {"locationID": 4, "sameLevel": true}]}]},
        {"id": 2, "models": [{"id": 71, "transitions": [{"locationID": 3, "sameLevel": false}, {"locationID": 1, "sameLevel": false}],
            "controls": [{"engineryID": 5, "clickable": true, "controlArrangement": {"title": "near"}},
                         {"engineryID": 5, "clickable": false}, null, {"engineryID": 9}]}]},
        null,
        {"id": 3, "name": "Leaf", "models": [{"id": 72, "transitions": [{"locationID": 3, "sameLevel": false}],
            "controls": [{"engineryID": 5}]}]},
        {"id": 4, "name": "Side"}]})").toJson(), EntityType::Location);
    // Enginery 9 is listed by both types and belongs to the first, 40; enginery 5 is listed by 41
    // alone. The leading null puts type 41 at index 2.
    root->loadEntity(QJsonDocument::fromJson(R"({"customTypes": [null, {"id": 40, "alias": "Fans", "engineries": [null, 9]},
        {"id": 41, "engineries": [9, 5]}]})").toJson(), EntityType::CustomType);
    // The first and third records match the same token, 9 with "state". The first one decides,
    // even for false, for which it has no text; the word "never" marks results that would mean the
    // third was used.
    root->loadEntity(QJsonDocument::fromJson(R"({"customValues": [
        {"tokens": [{"id": 9, "unit": "state"}], "type": "Bool", "whenIsTrue": "Open"},
        {"tokens": [{"id": 5, "unit": "info"}], "type": "Object", "displayField": "label"},
        {"tokens": [{"id": 9, "unit": "state"}], "type": "Bool", "whenIsTrue": "never", "whenIsFalse": "never"}]})").toJson(),
                     EntityType::CustomValue);
    // User 1 names both locations, user 2 names none, and user 3 names a home that the project
    // does not contain.
    root->loadEntity(QJsonDocument::fromJson(R"({"users": [{"id": 1, "homeLocationID": 3, "rootLocationID": 2},
        {"id": 2}, {"id": 3, "homeLocationID": 99}]})").toJson(), EntityType::User);
    return root;
}

// A project with one server, one manager and two providers, on the given firmware. withRecipe
// decides whether the meeting room's single ingredient names provider 30 or is null; demoMailboxes
// sees a mailbox added in the null case.
QSharedDataPointer<Root> demoProject(const char* firmware, bool withRecipe)
{
    QSharedDataPointer<Root> root(new Root);
    root->loadHeader(compact(QJsonObject{{"header", QJsonObject{{"project", QJsonObject{{"id", 1}}},
                                                              {"firmware", QJsonObject{{"type", firmware}}}}}}));
    root->loadEntity(array("servers", {entity("Sopra", 3)}), EntityType::Server);
    root->loadEntity(array("managers", {entity("Knx", 8)}), EntityType::Manager);
    // The higher id stands first on purpose for the checks: new providers are expected to get 31
    // and 32, which counting on from the last record, 12, would not give.
    root->loadEntity(array("providers", {entity("KnxRelay", 30), entity("KnxRelay", 12)}), EntityType::Provider);
    QJsonObject room = entity("MeetingRoom", 50);
    room.insert("recipe", withRecipe ? QJsonObject{{"ingredients", QJsonArray{QJsonObject{{"id", 30}}}}}
                                     : QJsonObject{{"ingredients", QJsonArray{QJsonValue()}}});
    // Later checks use these positions: the meeting room is 0, the workplace without a recipe is
    // 1, and the door, which gets no mailbox, is 2.
    root->loadEntity(array("engineries", {room, entity("Workplace", 51), entity("Door", 52)}), EntityType::Enginery);
    return root;
}


// What a loaded list holds, record by record: enough to tell two reads of one member apart.
template<class T>
void describe(QStringList& lines, const char* kind, const QVector<QSharedDataPointer<T>>& list)
{
    // A null record gets a line of its own, so a read that drops or moves one gives a different
    // list of lines.
    for (const auto& item : list) {
        if (!item) {
            lines << QStringLiteral("%1 null").arg(kind);
            continue;
        }
        QString line = QString::fromLatin1(kind);
        // The branches are chosen at compile time because the lists hold different classes; with a
        // plain if, the getters that a class lacks would not compile.
        if constexpr (std::is_base_of_v<ZirNode, T>)
            line += QStringLiteral(" id %1").arg(item->get_id());
        if constexpr (std::is_base_of_v<Entity, T>) {
            const Attributes* attributes = item->get_attributes();
            // The three texts go in through one arg call, which fills their places in a single
            // pass. In separate calls a name containing a marker such as %4 would be taken for a
            // place still to fill. typeid of the dereferenced pointer gives the concrete
            // attributes class, and "-" stands for no attributes.
            line += QStringLiteral(" type %1 key %2 name %3 attributes %4")
                        .arg(int(item->get_type()))
                        .arg(item->get_key().toString(), item->get_name(),
                             QString::fromLatin1(attributes ? typeid(*attributes).name() : "-"));
        }
        // An enginery without a recipe prints -1, which keeps it apart from one whose recipe has
        // an empty ingredient list and prints 0.
        if constexpr (std::is_same_v<T, Enginery>)
            line += QStringLiteral(" label %1 ingredients %2")
                        .arg(item->get_label())
                        .arg(item->get_recipe() ? item->get_recipe()->get_ingredients().size() : -1);
        if constexpr (std::is_same_v<T, Location>)
            line += QStringLiteral(" name %1 models %2").arg(item->get_name()).arg(item->get_models().size());
        lines << line;
    }
}

// Gives one line for each entry of the ten lists, nulls included, so the number of lines is the
// number of entries loaded. elementReadMatchesWholeRead counts on that. A list added to Root has
// to be added here too, or differences in it go unnoticed.
QStringList describe(const Root& root)
{
    QStringList lines;
    describe(lines, "server", root.servers());
    describe(lines, "manager", root.managers());
    describe(lines, "provider", root.providers());
    describe(lines, "enginery", root.engineries());
    describe(lines, "subginery", root.subgineries());
    describe(lines, "model", root.models());
    describe(lines, "location", root.locations());
    describe(lines, "user", root.users());
    describe(lines, "customType", root.customTypes());
    describe(lines, "customValue", root.customValues());
    return lines;
}

// The messages of one load, in order.
QStringList loadMessages(Root& root, const QByteArray& json, EntityType::Enum type)
{
    BelvoTest::MessageCapture cap(false);
    root.loadEntity(json, type);
    QStringList lines;
    // The level is put before the text, so a message that only changes from warning to critical
    // still makes two loads differ.
    for (const BelvoTest::CapturedMessage& message : cap.messages())
        lines << QString::fromLatin1(BelvoTest::msgTypeName(message.type)) + QLatin1Char(' ') + message.text;
    return lines;
}

} // namespace

// QtTest runs the private slots as tests and calls a slot once for each row of the slot with the
// same name and the ending _data. The tests build their own roots, so they share no records; the
// one thing kept outside them is the settings file, which demoPasswordFromSettings restores.
class tst_ZirProject : public QObject
{
    Q_OBJECT

private slots:
    void members();
    void malformedMemberAddsNothing_data();
    void malformedMemberAddsNothing();
    void headerKeptWithoutHeader_data();
    void headerKeptWithoutHeader();
    void resourcesShareTheirBytes();
    void copiedRootIsUnchanged();
    void archiveUsersReplaceUsers();
    void headerGetters();
    void userLocations_data();
    void userLocations();
    void passwordEncoding_data();
    void passwordEncoding();
    void lightIndex();
    void fullIndex();
    void duplicateIdsFirstWins();
    void customTypesAndValues();
    void locationNames();
    void demoMailboxes();
    void demoMailboxesNotAdded_data();
    void demoMailboxesNotAdded();
    void demoPasswordFromSettings();
    void secretsNeverLogged();
    void fixtureMainRoad();
    void syntheticProject_data();
    void syntheticProject();
    void elementReadMatchesWholeRead_data();
    void elementReadMatchesWholeRead();
};

void tst_ZirProject::members()
{
    BelvoTest::MessageCapture cap;
    QSharedDataPointer<Root> root(new Root);
    for (const ProjectMember& member : kProjectMembers) {
        // Cutting the five characters of ".json" leaves the list key, so "servers.json" gives
        // "servers". This holds as long as the table keeps to that ending.
        const QString name = QString::fromLatin1(member.name).chopped(5);
        QJsonObject record = entity("Unknown", 1);
        // The list's own name travels inside the record, which lets the checks below see that a
        // record landed in the list it was written for.
        record.insert("name", name);
        root->loadEntity(array(name.toLatin1().constData(), {record, QJsonValue()}), member.type);
    }
    // Two entries in each list: the record, kept although its type is unknown, and the null after
    // it.
    QCOMPARE(root->servers().size(), 2);
    QCOMPARE(root->managers().size(), 2);
    QCOMPARE(root->providers().size(), 2);
    QCOMPARE(root->engineries().size(), 2);
    QCOMPARE(root->subgineries().size(), 2);
    QCOMPARE(root->models().size(), 2);
    QCOMPARE(root->locations().size(), 2);
    QCOMPARE(root->users().size(), 2);
    QCOMPARE(root->customTypes().size(), 2);
    QCOMPARE(root->customValues().size(), 2);
    QVERIFY(!root->engineries()[1]);
    QCOMPARE(root->locations()[0]->get_name(), QString("locations"));
    QCOMPARE(root->subgineries()[0]->get_name(), QString("subgineries"));
    // A second member of a kind appends.
    root->loadEntity(array("servers", {entity("Ferro", 2)}), EntityType::Server);
    QCOMPARE(root->servers().size(), 3);
    QCOMPARE(root->servers()[2]->get_id(), 2);
}

// The cases fail at different depths: text that does not parse, valid JSON whose top level is no
// object, an object without the key, and a key that holds no list. In the second case the parser
// itself found nothing wrong, so its own text reads "no error occurred". The lengths count bytes,
// 13 for the truncated text and 3 for [1].
void tst_ZirProject::malformedMemberAddsNothing_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("critical");
    QTest::newRow("truncated") << QByteArray(R"({"servers": [)")
                               << "error loading entry type: Server parse error: unterminated array input len: 13";
    QTest::newRow("array") << QByteArray("[1]") << "error loading entry type: Server parse error: no error occurred input len: 3";
    QTest::newRow("no array") << QByteArray(R"({"managers": []})") << "not exists";
    QTest::newRow("not an array") << QByteArray(R"({"servers": 4})") << "invalid type of QJsonArray";
}

// After the bad member a good one of another kind is loaded into the same root. Exactly one
// message and one manager show that the failure neither stops later loads nor leaves part of a
// list behind.
void tst_ZirProject::malformedMemberAddsNothing()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, critical);
    QSharedDataPointer<Root> root(new Root);
    BelvoTest::MessageCapture cap;
    root->loadEntity(json, EntityType::Server);
    root->loadEntity(array("managers", {entity("Knx", 2)}), EntityType::Manager);
    QCOMPARE(cap.texts(QtCriticalMsg), QStringList(critical));
    QVERIFY(root->servers().isEmpty());
    QCOMPARE(root->managers().size(), 1);
}

void tst_ZirProject::headerKeptWithoutHeader_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("null") << QByteArray(R"({"header": null})");
    QTest::newRow("absent") << QByteArray(R"({"other": 1})");
    QTest::newRow("broken") << QByteArray(R"({"header": )");
}

// A header is loaded first and then followed by text without a usable one; the values read earlier
// must stay. The capture opens after the first load, and it must remain empty even for the broken
// text, unlike a broken record member, which is reported.
void tst_ZirProject::headerKeptWithoutHeader()
{
    QFETCH(QByteArray, json);
    QSharedDataPointer<Root> root(new Root);
    root->loadHeader(R"({"header": {"project": {"id": 12, "name": "N"}}})");
    BelvoTest::MessageCapture cap;
    root->loadHeader(json);
    QCOMPARE(root->projectID(), 12);
    QCOMPARE(root->caption(), QString("N"));
    QVERIFY(cap.messages().isEmpty());
}

// Compares the addresses of the buffers, not their contents, so a deep copy on loading would fail
// even with equal bytes.
void tst_ZirProject::resourcesShareTheirBytes()
{
    QSharedDataPointer<Root> root(new Root);
    QVERIFY(root->vertices().isEmpty() && root->indices().isEmpty());
    QByteArray vertices(1024, 'v');
    QByteArray indices(64, 'i');
    // The addresses are read through constData because data() on a shared QByteArray detaches it
    // and would itself make the copy this test rules out.
    const char* vertexData = vertices.constData();
    const char* indexData = indices.constData();
    root->loadResource(vertices, EntityType::Vertex);
    root->loadResource(indices, EntityType::Index);
    QCOMPARE(root->vertices().constData(), vertexData);
    QCOMPARE(root->indices().constData(), indexData);
}

void tst_ZirProject::copiedRootIsUnchanged()
{
    QSharedDataPointer<Root> root(new Root);
    root->loadEntity(array("servers", {entity("Sopra", 1)}), EntityType::Server);
    // Both pointers share one Root until root is used for a change; its non-const arrow then
    // detaches and copies. The copy is const, so reading through it cannot detach, and it goes on
    // showing the state from before the changes.
    const QSharedDataPointer<Root> copy = root;
    root->loadHeader(R"({"header": {"project": {"id": 3}}})");
    root->loadEntity(array("servers", {entity("Ferro", 2)}), EntityType::Server);
    QByteArray vertices("abc");
    root->loadResource(vertices, EntityType::Vertex);
    QCOMPARE(copy->servers().size(), 1);
    QCOMPARE(copy->projectID(), 0);
    QVERIFY(copy->vertices().isEmpty());
    QCOMPARE(root->servers().size(), 2);
}

void tst_ZirProject::archiveUsersReplaceUsers()
{
    QSharedDataPointer<Root> root(new Root);
    root->loadEntity(R"({"users": [{"id": 1, "login": "a"}, {"id": 2, "login": "b"}]})", EntityType::User);
    // loadEntity appends, as members() shows, so without this call the list would hold three users
    // instead of the one from the second text.
    root->clearUsers();
    root->loadEntity(R"({"users": [{"id": 7, "login": "c"}]})", EntityType::User);
    QCOMPARE(root->users().size(), 1);
    QCOMPARE(root->users()[0]->get_login(), QString("c"));
}

// The empty title makes the caption fall back to the name, and the later header with a title shows
// the title winning. Build 3000000000 is above 2147483647, the largest signed 32-bit number, so it
// needs an unsigned field.
void tst_ZirProject::headerGetters()
{
    QSharedDataPointer<Root> root(new Root);
    BelvoTest::MessageCapture cap;
    root->loadHeader(R"({"header": {"version": "4.1", "project": {"id": 77, "name": "Name", "title": "", "pin": "2468"},
        "firmware": {"type": "Demo", "date": "2024-05-06T07:08:09.010", "build": 3000000000, "builder": "b"}}})");
    QVERIFY(cap.messages().isEmpty());
    QCOMPARE(root->projectID(), 77);
    QCOMPARE(root->caption(), QString("Name"));
    QCOMPARE(root->pin(), QString("2468"));
    QCOMPARE(root->header().get_version(), QString("4.1"));
    const Firmware& firmware = root->header().get_firmware();
    QCOMPARE(firmware.get_type(), FirmwareType::Demo);
    QCOMPARE(firmware.get_build(), 3000000000u);
    QCOMPARE(firmware.get_date(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 10)));
    root->loadHeader(R"({"header": {"project": {"id": 1, "name": "Name", "title": "Title"}, "firmware": {"type": 1}}})");
    QCOMPARE(root->caption(), QString("Title"));
    // The header before this one said Demo, so Commercial shows that the old value is not carried
    // over when the type has the wrong JSON type.
    QCOMPARE(root->header().get_firmware().get_type(), FirmwareType::Commercial);
    QCOMPARE(cap.texts(QtCriticalMsg), QStringList("invalid type of FirmwareType::Enum"));
    // A firmware kind this client does not know is neither of the two it knows.
    cap.clear();
    root->loadHeader(R"({"header": {"project": {"id": 1}, "firmware": {"type": "Trial"}}})");
    // The comparison goes through int because -1 has no enumerator. A name that is unknown gives
    // -1, whereas the number in the header before gave Commercial.
    QCOMPARE(int(root->header().get_firmware().get_type()), -1);
    QCOMPARE(cap.texts(QtCriticalMsg), QStringList("unknown key Trial of Vesk::Orvel::Zir::FirmwareType"));
}

// Only user 1 has locations that exist, home 3 and top 2. The other rows fall back to the
// project's root location 1, whether the user sets nothing, names location 99, or is not in the
// project at all.
void tst_ZirProject::userLocations_data()
{
    QTest::addColumn<int>("user");
    QTest::addColumn<int>("home");
    QTest::addColumn<int>("top");
    QTest::newRow("user with both") << 1 << 3 << 2;
    QTest::newRow("user without locations") << 2 << 1 << 1;
    QTest::newRow("unknown location") << 3 << 1 << 1;
    QTest::newRow("unknown user") << 9 << 1 << 1;
    QTest::newRow("negative") << -1 << 1 << 1;
}

void tst_ZirProject::userLocations()
{
    QFETCH(int, user);
    QFETCH(int, home);
    QFETCH(int, top);
    const BelvoTest::Silence quiet{"default"};
    const QSharedDataPointer<Root> root = indexProject();
    QCOMPARE(root->rootLocationID(), 1);
    QCOMPARE(root->homeLocationID(user), home);
    QCOMPARE(root->userLocationID(user), top);
    // With no locations loaded there is nothing to fall back to, so the answer is -1, which
    // callers have to expect.
    QCOMPARE(Root().rootLocationID(), -1);
}

// "None" is a real value, -1, and differs from the 0 that stays when the key is absent or cannot
// be read. Names alone are accepted: the number -1 is refused and gives 0, although it equals the
// value of None.
void tst_ZirProject::passwordEncoding_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("critical");
    QTest::newRow("None") << R"({"id": 1, "passwordEncoding": "None"})" << -1 << "";
    QTest::newRow("Sha512") << R"({"id": 1, "passwordEncoding": "Sha512"})" << 6 << "";
    QTest::newRow("undefined") << R"({"id": 1, "passwordEncoding": "Rot13"})" << 0
                               << "unknown key Rot13 of Vesk::Orvel::Zir::HashType";
    QTest::newRow("number") << R"({"id": 1, "passwordEncoding": -1})" << 0 << "invalid type of HashType::Enum";
    QTest::newRow("absent") << R"({"id": 1})" << 0 << "";
}

void tst_ZirProject::passwordEncoding()
{
    QFETCH(QString, record);
    QFETCH(int, encoding);
    QFETCH(QString, critical);
    BelvoTest::MessageCapture cap;
    User user;
    user.fill(QJsonDocument::fromJson(record.toUtf8()).object());
    QCOMPARE(int(user.get_passwordEncoding()), encoding);
    // An empty text in the row means that no message is due, so it has to become an empty list; a
    // list holding one empty string would not match.
    QCOMPARE(cap.texts(QtCriticalMsg), critical.isEmpty() ? QStringList() : QStringList(critical));
}

// The results are positions in the root's lists, not ids, and nulls count: enginery 9 is at 2 and
// group 22 at 3. Id 0 gives -1, so the null group has not been entered under a zero id.
void tst_ZirProject::lightIndex()
{
    const BelvoTest::Silence quiet{"default"};
    const QSharedDataPointer<Root> root = indexProject();
    const Linker0 index(root);
    QCOMPARE(index.findEngineryIndex(5), 0);
    QCOMPARE(index.findEngineryIndex(9), 2);
    QCOMPARE(index.findEngineryIndex(1), -1);
    QCOMPARE(index.findDuvovodazIndex(21), 2);
    QCOMPARE(index.findDuvovodazIndex(22), 3);
    QCOMPARE(index.findDuvovodazIndex(0), -1);
}

// The lookups ending in Index return list positions, while findParentLocation, findDuvovodaz and
// findEngineryDuvovodaz return ids. Both kinds use -1 or an empty result for nothing found, so the
// two are easy to mix up when reading the numbers below.
void tst_ZirProject::fullIndex()
{
    const BelvoTest::Silence quiet{"default"};
    QSharedDataPointer<Root> root = indexProject();
    const Linker linker(root);
    QCOMPARE(linker.findEngineryIndex(9), 2);
    QCOMPARE(linker.findLocationIndex(3), 3);
    QCOMPARE(linker.findParentLocation(2), 1);
    QCOMPARE(linker.findParentLocation(3), 2);
    QCOMPARE(linker.findParentLocation(1), -1); // 2 -> 1 would close a loop
    QCOMPARE(linker.findParentLocation(4), -1); // same level is no child
    QCOMPARE(linker.findCustomTypeIndex(41), 2);
    QCOMPARE(linker.findCustomTypeIndex(1), -1);
    // Group 21 is Lighting in location 2 as well; 20 comes first in the list and is the one
    // returned.
    QCOMPARE(linker.findDuvovodaz(2, DuvovodazType::Lighting), 20);
    QCOMPARE(linker.findDuvovodaz(3, DuvovodazType::Air), 22);
    QCOMPARE(linker.findDuvovodaz(3, DuvovodazType::Lighting), -1);
    QCOMPARE(linker.duvovodazTypes(), (QSet<DuvovodazType::Enum>{DuvovodazType::Lighting, DuvovodazType::Air}));
    // The answer follows loading order and names a group once; enginery 5 is a member of 20 and
    // 22.
    QCOMPARE(linker.findEngineryDuvovodaz(5), (QVector<int>{20, 22}));

    // Model 71 has two controls for enginery 5. The clickable one with the title "near" comes
    // first, so these checks tell it from the second.
    const Control* first = linker.findControl(5, 2, 71);
    QVERIFY(first);
    QVERIFY(first->get_clickable());
    QVERIFY(first->get_controlArrangement());
    QCOMPARE(first->get_controlArrangement()->get_title(), QString("near"));
    const Control* leaf = linker.findControl(5, 3, 72);
    QVERIFY(leaf);
    QVERIFY(!leaf->get_controlArrangement());
    // Enginery, location and model all have to match. Enginery 5 is in location 3 and on model 71,
    // but model 71 is placed in location 2.
    QVERIFY(!linker.findControl(5, 3, 71));
    QVERIFY(!linker.findControl(77, 2, 71));
    // Placements are counted by control, not by location: two on model 71 and one on model 72 make
    // three.
    QCOMPARE(linker.findEngineryPlacements(5).size(), 3);

    // The index holds its root: the records it hands out outlive the caller's pointer.
    root = QSharedDataPointer<Root>(new Root);
    QCOMPARE(linker.findControl(5, 2, 71)->get_controlArrangement()->get_title(), QString("near"));
}

void tst_ZirProject::duplicateIdsFirstWins()
{
    BelvoTest::MessageCapture cap;
    QSharedDataPointer<Root> root = indexProject();
    // Loading logs messages of its own, for example for the unknown group type. They are dropped
    // here so that the counts below cover the building of the index.
    cap.clear();
    const Linker linker(root);
    QCOMPARE(linker.findEngineryIndex(5), 0);
    QCOMPARE(cap.count(QtWarningMsg, "duplicate Enginery id 5"), 1);
    // The warning belongs to the transition from 2 back to 1. Since 1 is already the parent of 2,
    // accepting it would make a walk up the parents endless.
    QCOMPARE(cap.count(QtWarningMsg, "location 1 would become its own ancestor through location 2"), 1);
}

// overrideValue takes the text in and out, and changes it when a custom value matches and has
// something to show; otherwise it leaves the caller's text alone. That is why the text is set back
// to "raw" after each successful replacement.
void tst_ZirProject::customTypesAndValues()
{
    const BelvoTest::Silence quiet{"default"};
    QSharedDataPointer<Root> root = indexProject();
    const Linker linker(root);
    QCOMPARE(getCustomType(9, *root, linker), 40);
    QCOMPARE(getCustomType(5, *root, linker), 41);
    QCOMPARE(getCustomType(6, *root, linker), -1);

    QString text = "raw";
    overrideValue(9, "state", true, text, *root, linker);
    QCOMPARE(text, QString("Open"));
    text = "raw";
    // The third custom value has a text for false, but the first match is the one that counts, and
    // it leaves the text as it was.
    overrideValue(9, "state", false, text, *root, linker); // "whenIsFalse" not set
    QCOMPARE(text, QString("raw"));
    overrideValue(9, "state", 1.0, text, *root, linker); // another JSON type
    QCOMPARE(text, QString("raw"));
    overrideValue(9, "other", true, text, *root, linker);
    QCOMPARE(text, QString("raw"));
    overrideValue(5, "info", QJsonObject{{"label", "Shown"}}, text, *root, linker);
    QCOMPARE(text, QString("Shown"));
    text = "raw";
    // The display field exists but holds a number; a value that is not a string is not shown.
    overrideValue(5, "info", QJsonObject{{"label", 3}}, text, *root, linker);
    QCOMPARE(text, QString("raw"));
}

void tst_ZirProject::locationNames()
{
    const BelvoTest::Silence quiet{"default"};
    QSharedDataPointer<Root> root = indexProject();
    const Linker linker(root);
    QString name = "before";
    QVector<int> ids;
    // The name comes from the first placement, and an unnamed location is shown as "Id:" with its
    // number. The ids get one entry for each placement, so location 2 appears twice.
    fillEngLocationName(5, name, ids, *root, linker);
    QCOMPARE(name, QString("Id:2")); // location 2 has no name
    QCOMPARE(ids, (QVector<int>{2, 2, 3}));
    name = "before";
    ids.clear();
    // An enginery without placements changes neither argument, so the caller's earlier name stays.
    fillEngLocationName(77, name, ids, *root, linker);
    QCOMPARE(name, QString("before"));
    QVERIFY(ids.isEmpty());
    fillSubgLocationName(3, name, ids, *root, linker);
    QCOMPARE(name, QString("Leaf"));
    // An unknown location still gives a name and an id, unlike the unknown enginery above. The ids
    // are appended and not cleared, which is why 3 from the call before is still in the list.
    fillSubgLocationName(99, name, ids, *root, linker);
    QCOMPARE(name, QString("Id:99"));
    QCOMPARE(ids, (QVector<int>{3, 99}));
}

void tst_ZirProject::demoMailboxes()
{
    BelvoTest::MessageCapture cap;
    QSharedDataPointer<Root> root = demoProject("Demo", false);
    // A second pointer to the state before the index is built. The Linker adds to the root it is
    // given, so root detaches, and shared goes on showing one manager and two providers.
    const QSharedDataPointer<Root> shared = root;
    const Linker linker(root);
    QCOMPARE(shared->managers().size(), 1);
    QCOMPARE(shared->providers().size(), 2);
    QCOMPARE(root->managers().size(), 2);
    QCOMPARE(root->providers().size(), 4);

    const Manager& ews = *root->managers()[1];
    QCOMPARE(ews.get_type(), ManagerType::Ews);
    // New ids follow the highest one in use: manager 8 gives 9, and provider 30 gives 31 for the
    // room and 32 for the equipment, although 12 is the last provider in the list.
    QCOMPARE(ews.get_id(), 9);
    QCOMPARE(ews.get_serverID(), 3);
    QVERIFY(!ews.get_key().isNull());
    const auto* account = ews.attributesAs<EwsMgrAttributes>();
    QVERIFY(account);
    QCOMPARE(account->get_pollRate(), 30000u);
    QCOMPARE(int(account->get_timeZoneIndex()), 145);
    QCOMPARE(int(account->get_daysToPasswordExpirationWarning()), 7);
    QCOMPARE(account->get_password(), QString("KMWB63hejd05"));
    QVERIFY(account->get_url().host().endsWith("demo.invalid"));
    QVERIFY(account->get_domain().endsWith("demo.invalid"));
    // The address form is login, at sign, domain: one at sign, not a second domain.
    QCOMPARE(account->get_login() + "@" + account->get_domain(), QString("demo@demo.invalid"));

    const Provider& room = *root->providers()[2];
    const Provider& equipment = *root->providers()[3];
    QCOMPARE(room.get_type(), ProviderType::EwsRoom);
    QCOMPARE(room.get_id(), 31);
    QCOMPARE(room.get_managerID(), 9);
    QCOMPARE(room.attributesAs<EwsMailboxAttributes>()->get_alias(), QString("EwsRoom 31"));
    QCOMPARE(equipment.get_type(), ProviderType::EwsEquipment);
    QCOMPARE(equipment.attributesAs<EwsMailboxAttributes>()->get_alias(), QString("EwsEquipment 32"));

    // The null ingredient stays; the mailbox follows it.
    const auto& roomRecipe = root->engineries()[0]->get_recipe();
    QCOMPARE(roomRecipe->get_ingredients().size(), 2);
    QCOMPARE(roomRecipe->get_ingredients()[1]->get_id(), 31);
    // The workplace came without a recipe, so it gets a new one whose single ingredient is the
    // equipment mailbox 32.
    QCOMPARE(root->engineries()[1]->get_recipe()->get_type(), RecipeType::Simple);
    QCOMPARE(root->engineries()[1]->get_recipe()->get_ingredients()[0]->get_id(), 32);
    QCOMPARE(root->engineries()[1]->get_recipe()->get_ingredients()[0]->get_type(), IngredientType::Solid);
    QVERIFY(!root->engineries()[2]->get_recipe());
    // Copying a Root copies lists of shared pointers, not the records behind them. The enginery
    // itself has to be detached before it gets a recipe, or the recipe would appear in the shared
    // project too.
    QVERIFY(!shared->engineries()[1]->get_recipe());
    // The added records can be found like loaded ones, so the lookup tables must be filled after
    // the records are added.
    QCOMPARE(linker.findProviderIndex(32), 3);
    QCOMPARE(linker.findManagerIndex(9), 1);
    QVERIFY(!cap.contains("KMWB63hejd05"));
}

void tst_ZirProject::demoMailboxesNotAdded_data()
{
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<bool>("recipe");
    QTest::addColumn<int>("providers");
    QTest::newRow("commercial") << "Commercial" << false << 2;
    QTest::newRow("recipe names a provider") << "Demo" << true << 3; // the workplace still gets one
}

// The meeting room keeps its single ingredient in both rows: the null under Commercial, and
// provider 30 under Demo. In the second row the workplace alone gets a mailbox, 2 + 1 = 3
// providers.
void tst_ZirProject::demoMailboxesNotAdded()
{
    QFETCH(QString, firmware);
    QFETCH(bool, recipe);
    QFETCH(int, providers);
    QSharedDataPointer<Root> root = demoProject(firmware.toLatin1().constData(), recipe);
    const Linker linker(root);
    QCOMPARE(root->providers().size(), providers);
    QCOMPARE(root->engineries()[0]->get_recipe()->get_ingredients().size(), 1);
}

void tst_ZirProject::demoPasswordFromSettings()
{
    {
        // The settings object lives in a block of its own, because its destructor writes pending
        // changes to the file. The value is then on disk before CoreOptions is created below.
        QSettings settings(System::CoreOptions::settingsPath(), QSettings::IniFormat);
        settings.setValue("Demo/EwsPassword", "S3tting-pw");
    }
    BelvoTest::MessageCapture cap;
    {
        System::CoreOptions options;
        QSharedDataPointer<Root> root = demoProject("Demo", false);
        const Linker linker(root);
        const auto* account = root->managers()[1]->attributesAs<EwsMgrAttributes>();
        QVERIFY(account);
        QCOMPARE(account->get_password(), QString("S3tting-pw"));
        // The address too, here the test home's refused loopback port, never the demo host.
        QCOMPARE(QUrl(account->get_url()).toString(), QString("https://127.0.0.1:1/EWS/Exchange.asmx"));
    }
    // The key is taken out again because the other demo tests expect the built-in value.
    QSettings(System::CoreOptions::settingsPath(), QSettings::IniFormat).remove("Demo/EwsPassword");
    QVERIFY(!cap.contains("S3tting-pw"));
}

// Puts a recognisable marker in secret fields and spoils the fields around it, so the loader has
// reasons to log right beside a secret. Then no captured message may contain the marker. A new
// class with a secret field belongs in these lists too.
void tst_ZirProject::secretsNeverLogged()
{
    const QString marker = "S3CR3T";
    BelvoTest::MessageCapture cap;
    QSharedDataPointer<Root> root(new Root);
    root->loadHeader(compact(QJsonObject{{"header", QJsonObject{{"project", QJsonObject{{"id", "x"}, {"pin", marker}}},
                                                              {"firmware", QJsonObject{{"type", "Demo"}}}}}}));
    // Adds an attributes object to an ordinary record, so a manager, provider or enginery with
    // chosen attributes fits on one line.
    auto attributed = [](const char* type, int id, const QJsonObject& attributes) {
        QJsonObject record = entity(type, id);
        record.insert("attributes", attributes);
        return record;
    };
    root->loadEntity(array("managers", {
        attributed("Zway", 1, {{"ip", 5}, {"port", "p"}, {"login", 3}, {"password", marker}}),
        attributed("Ews", 2, {{"url", 1}, {"password", marker}, {"pollRate", -1}}),
        attributed("Ubro", 3, {{"password", marker}, {"ssl", "yes"}}),
        attributed("Airbit", 4, {{"password", marker + "4"}, {"port", 70000}}),
    }), EntityType::Manager);
    root->loadEntity(array("providers", {
        attributed("MercuryElectricMeter", 5, {{"address", -2}, {"password1", marker}, {"password2", marker + "2"}}),
    }), EntityType::Provider);
    root->loadEntity(array("engineries", {
        attributed("Panel", 6, {{"type", 1}, {"sip", QJsonObject{{"address", 2}, {"password", marker}}}}),
        entity("MeetingRoom", 7),
    }), EntityType::Enginery);
    root->loadEntity(array("users", {QJsonObject{{"id", "u"}, {"password", marker}, {"passwordEncoding", "Bogus"}},
                                     QJsonObject{{"password", marker}, {"passwordEncoding", 5}}}), EntityType::User);
    // The marker stands here without quotes, which makes the whole text invalid. The message about
    // the parse error must therefore not quote the input.
    root->loadEntity("{\"users\": [" + marker.toUtf8() + "]}", EntityType::User);
    const Linker linker(root);
    // Guards against an empty success: if the bad fields stopped being reported, the search for
    // the marker would pass without testing anything.
    QVERIFY(cap.messages().size() > 10);
    QVERIFY(!cap.contains(marker));
    QVERIFY(!cap.contains("KMWB63hejd05"));
}

// Follows the references of the fixture project in both directions and expects no message at
// warning or critical level. An enginery leads through its ingredient to a provider, a manager and
// a server, and each step has to find a record; indexes returned by the linker are checked before
// they are used on the lists.
void tst_ZirProject::fixtureMainRoad()
{
    BelvoTest::MessageCapture cap;
    QSharedDataPointer<Root> root = loadFixture();
    const Linker linker(root);
    QCOMPARE(cap.texts(QtCriticalMsg), QStringList());
    QCOMPARE(cap.texts(QtWarningMsg), QStringList());
    QCOMPARE(root->caption(), QString("Fixture"));
    QCOMPARE(root->engineries().size(), 21);
    QCOMPARE(root->users().size(), 2);
    QCOMPARE(root->rootLocationID(), 300);
    QCOMPARE(root->homeLocationID(1), 302);
    QCOMPARE(root->homeLocationID(2), 300);

    for (const auto& enginery : root->engineries()) {
        QVERIFY(enginery->get_recipe());
        for (const auto& ingredient : enginery->get_recipe()->get_ingredients()) {
            const int p = linker.findProviderIndex(ingredient->get_id());
            QVERIFY2(p >= 0, qPrintable(enginery->entityName()));
            const int m = linker.findManagerIndex(root->providers()[p]->get_managerID());
            QVERIFY(m >= 0);
            QVERIFY(linker.findServerIndex(root->managers()[m]->get_serverID()) >= 0);
        }
        // makeAttributes returns a new object for the entity's type, which the unique_ptr deletes,
        // or null when the type has no attributes class. Comparing class names shows that loading
        // chose the same class.
        const std::unique_ptr<Attributes> expected(enginery->makeAttributes());
        if (expected) {
            QVERIFY2(enginery->get_attributes(), qPrintable(enginery->entityName()));
            QCOMPARE(typeid(*enginery->get_attributes()).name(), typeid(*expected).name());
        }
    }
    for (const auto& location : root->locations()) {
        for (const auto& model : location->get_models()) {
            QVERIFY(linker.findModelIndex(model->get_id()) >= 0);
            for (const auto& control : model->get_controls()) {
                QVERIFY(linker.findEngineryIndex(control->get_engineryID()) >= 0);
                // Compares addresses, so the lookup has to return this very control. The fixture
                // must therefore not list an enginery twice on one model, since the first control
                // would be returned for both.
                QCOMPARE(linker.findControl(control->get_engineryID(), location->get_id(), model->get_id()), control.constData());
            }
        }
        int steps = 0;
        int id = location->get_id();
        // The limit of ten steps keeps a loop among the parents from hanging the test; the walk
        // would then end away from the root and fail the comparison. A fixture with a deeper tree
        // needs a higher limit.
        while (linker.findParentLocation(id) >= 0 && steps < 10) {
            id = linker.findParentLocation(id);
            ++steps;
        }
        QCOMPARE(id, root->rootLocationID());
    }
    for (const auto& group : root->subgineries())
        for (const auto& member : group->get_engineries())
            QVERIFY(linker.findEngineryIndex(Read::boxValue(member)) >= 0);
    QCOMPARE(linker.duvovodazTypes().size(), 4);
    QCOMPARE(linker.findDuvovodaz(301, DuvovodazType::Generics), 403);
    QVERIFY(root->subgineries()[1]->attributesAs<ClimateAttributes>()->get_thermoregulator());
    QCOMPARE(getCustomType(213, *root, linker), 600);
    QString text;
    overrideValue(213, "state", false, text, *root, linker);
    QCOMPARE(text, QString("Stopped"));
    const auto& widget = root->locations()[0]->get_arrangements()[0]->get_widget()[0];
    QCOMPARE(widget->get_anchor(), CornerAnchor::RightUp);
    QCOMPARE(widget->get_type(), EngineryType::TemperatureSensor);
    QCOMPARE(root->models()[0]->get_constructions()[0]->get_color(), QColor(10, 20, 30));
}

// A row gives the position in kProjectMembers, the text, and whether the reader by element must
// accept it. It must refuse whatever it cannot split with certainty, so that the read of the whole
// document decides.
void tst_ZirProject::elementReadMatchesWholeRead_data()
{
    QTest::addColumn<int>("member");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("byElement"); // 1: read by element, 0: read whole, -1: either
    BelvoTest::ProjectSize size;
    // Twice the number of kinds, the same multiple scheme that syntheticProject_data uses to have
    // each kind more than once.
    size.engineries = 2 * BelvoTest::syntheticEngineryKinds();
    size.providers = 6;
    size.managers = 2;
    size.subgineries = 8;
    size.locations = 7;
    size.models = 4;
    size.users = 3;
    size.meshes = true;
    const QMap<QString, QByteArray> members = BelvoTest::syntheticProject(size);
    for (int m = 0; m < int(std::size(kProjectMembers)); ++m)
        QTest::addRow("%s", kProjectMembers[m].name) << m << members.value(kProjectMembers[m].name) << 1;

    // Index 3 reads engineries.
    QTest::newRow("faulty fields, in order")
        << 3
        << QByteArray(R"({"engineries":[{"type":"Bogus","id":"x","key":5,"name":7,"attributes":3}, null,)"
                      R"( {"type":"DimmingLight","id":1.5,"key":"k","attributes":{"power":"a","lowerLimit":-1}},)"
                      R"( {"id":4}, {"type":"Door","id":5,"key":"{00000005-0000-0000-0000-000000000000}",)"
                      R"( "name":"T\u00fcr \u20ac \"5\"","label":"\t","recipe":{"type":"Nope","ingredients":[null,{"id":"1"}]}}]})")
        << 1;
    QTest::newRow("empty list") << 3 << QByteArray(R"({"engineries":[]})") << 1;
    QTest::newRow("other members around")
        << 3 << QByteArray(R"({"a":{"b":1},"engineries":[{"id":1,"key":"q"}],"b":[{"engineries":1}]})") << 1;
    QTest::newRow("number among records") << 3 << QByteArray(R"({"engineries":[{"id":1},2,{"id":3}]})") << 0;
    QTest::newRow("no list") << 3 << QByteArray(R"({"engineries":{"id":1}})") << 0;
    QTest::newRow("no member") << 3 << QByteArray(R"({"servers":[{"id":1}]})") << 0;
    // Here and in the rows below the first record is good and the fault comes at the very end. The
    // reader by element must still refuse the whole text instead of keeping the records before the
    // fault.
    QTest::newRow("repeated key in the last record")
        << 3 << QByteArray(R"({"engineries":[{"id":1,"name":"a"},{"id":2,"name":"b","name":"c"}]})") << 0;
    QTest::newRow("cut in the last record") << 3 << QByteArray(R"({"engineries":[{"id":1,"name":"a"},{"id":2,"na)") << 0;
    // An ordinary string literal, because a raw one would not turn \xc0\xaf into bytes. The two
    // bytes are not valid UTF-8.
    QTest::newRow("bad byte in the last record")
        << 3 << QByteArray("{\"engineries\":[{\"id\":1,\"name\":\"a\"},{\"id\":2,\"name\":\"\xc0\xaf\"}]}") << 0;
    QTest::newRow("garbage after the list") << 3 << QByteArray(R"({"engineries":[{"id":1,"name":"a"}]}])") << 0;
    QTest::newRow("empty text") << 3 << QByteArray() << 0;

    // The record inputs the fuzz target replays: a byte choosing the kind as the target does
    // (1 to 10 are the record members in this order), then the member's text.
    const QString fuzz = qEnvironmentVariable("BELVO_TEST_SOURCE_DIR") + "/fuzz/";
    for (const char* folder : {"corpus/projectrecords", "regressions/projectrecords"}) {
        for (const QFileInfo& input : QDir(fuzz + folder).entryInfoList(QDir::Files)) {
            QFile file(input.absoluteFilePath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            // A first byte of 17 gives 17 % 13 = 4, which is position 3, the engineries. The
            // remainders 0, 11 and 12 name no record member, and an empty file counts as 0, so
            // these inputs are skipped.
            const int kind = bytes.isEmpty() ? 0 : quint8(bytes.at(0)) % 13;
            if (kind >= 1 && kind <= 10)
                QTest::addRow("fuzz %s", qPrintable(input.fileName())) << kind - 1 << bytes.mid(1) << -1;
        }
    }
}

// A list read record by record gives the records, and the messages in their order, that reading
// it as one document gives, good members and damaged ones alike; a damaged one adds nothing.
void tst_ZirProject::elementReadMatchesWholeRead()
{
    QFETCH(int, member);
    QFETCH(QByteArray, json);
    QFETCH(int, byElement);
    const ProjectMember& kind = kProjectMembers[member];
    // The quotes are part of the search text, so the key is found as a whole word and not inside a
    // longer one. They are cut off again wherever the plain name is needed.
    const QByteArray name = '"' + QByteArray(kind.name).chopped(5) + '"';
    QVector<JsonSpan> elements;
    const bool read = jsonArrayElements(json, name.mid(1, name.size() - 2).constData(), &elements);
    if (byElement >= 0)
        QCOMPARE(read, byElement == 1);
    // Saved now, because the next call is given the same vector to write to.
    const int records = elements.size();
    // The same member under an escaped name, which only the whole-document read takes.
    QByteArray whole = json;
    const int at = whole.indexOf(name);
    if (at >= 0)
        whole.replace(at + 1, 1, "\\u00" + QByteArray::number(uchar(name.at(1)), 16));
    QVERIFY(!jsonArrayElements(whole, name.mid(1, name.size() - 2).constData(), &elements));

    // Both after an entry already there, which stays first.
    const QByteArray first = array(QByteArray(kind.name).chopped(5).constData(), {QJsonValue()});
    // One root for each way of reading, prepared alike, so any difference in the descriptions
    // comes from the second load.
    QSharedDataPointer<Root> byElements(new Root);
    QSharedDataPointer<Root> byDocument(new Root);
    byElements->loadEntity(first, kind.type);
    byDocument->loadEntity(first, kind.type);
    const QStringList messages = loadMessages(*byElements, json, kind.type);
    // The escaped name makes the text longer, which a parse error reports.
    const QStringList wholeMessages = loadMessages(*byDocument, whole, kind.type)
                                          .replaceInStrings(QStringLiteral("input len: %1").arg(whole.size()),
                                                            QStringLiteral("input len: %1").arg(json.size()));
    QCOMPARE(messages, wholeMessages);
    QCOMPARE(describe(*byElements), describe(*byDocument));
    // The 1 is the null entry loaded beforehand. A text that is no JSON object must add nothing;
    // for an object that was refused by element, the equality above is the whole check.
    if (read)
        QCOMPARE(describe(*byElements).size(), 1 + records);
    else if (!parseJson(json).isObject())
        QCOMPARE(describe(*byElements).size(), 1);
}

void tst_ZirProject::syntheticProject_data()
{
    QTest::addColumn<int>("engineries");
    QTest::addColumn<int>("locations");
    QTest::addColumn<int>("models");
    QTest::addColumn<bool>("meshes");
    // Fewer models than placements, and a tree deep enough to have inner and leaf locations.
    QTest::newRow("every kind three times") << 3 * BelvoTest::syntheticEngineryKinds() << 15 << 7 << false;
    // Five engineries against 20 controls in each of 31 locations, 620 in all. Two placements in
    // each location make 62, one for each model.
    QTest::newRow("more controls than engineries") << 5 << 31 << 62 << false;
    // Devices listed twice on one model, and models no placement uses.
    QTest::newRow("meshes, controls repeat") << 5 << 15 << 7 << true;
    // Seven locations have 14 placements, so at least 6 of the 20 models are not placed anywhere.
    QTest::newRow("meshes, idle models") << 3 * BelvoTest::syntheticEngineryKinds() << 7 << 20 << true;
}

// The generated project behind the load benchmark reads as cleanly as a real one: a benchmark of
// a project that logs would measure the log.
void tst_ZirProject::syntheticProject()
{
    QFETCH(int, engineries);
    QFETCH(int, locations);
    QFETCH(int, models);
    QFETCH(bool, meshes);
    BelvoTest::ProjectSize size;
    size.engineries = engineries;
    size.providers = 40;
    size.managers = 3;
    size.subgineries = 8;
    size.locations = locations;
    size.models = models;
    size.users = 4;
    size.meshes = meshes;
    const QMap<QString, QByteArray> members = BelvoTest::syntheticProject(size);

    // An absent member would be read as empty bytes and fail later through a log message; checking
    // first names the member that is missing.
    for (const ProjectMember& member : kProjectMembers)
        QVERIFY2(members.contains(member.name), member.name);
    BelvoTest::MessageCapture cap;
    QSharedDataPointer<Root> root = BelvoTest::loadProjectMembers(members);
    const Linker linker(root);
    QCOMPARE(cap.texts(QtCriticalMsg), QStringList());
    QCOMPARE(cap.texts(QtWarningMsg), QStringList());

    QCOMPARE(root->projectID(), 1);
    QCOMPARE(root->servers().size(), 1);
    QCOMPARE(root->managers().size(), size.managers);
    QCOMPARE(root->providers().size(), size.providers);
    QCOMPARE(root->engineries().size(), size.engineries);
    QCOMPARE(root->subgineries().size(), size.subgineries);
    QCOMPARE(root->locations().size(), size.locations);
    QCOMPARE(root->models().size(), size.models);
    QCOMPARE(root->users().size(), size.users);
    QCOMPARE(root->rootLocationID(), 1);

    QSet<QByteArray> classes;
    for (const auto& enginery : root->engineries()) {
        QCOMPARE(enginery->get_recipe()->get_ingredients().size(), 1);
        const int p = linker.findProviderIndex(enginery->get_recipe()->get_ingredients()[0]->get_id());
        QVERIFY(p >= 0);
        const int m = linker.findManagerIndex(root->providers()[p]->get_managerID());
        QVERIFY(m >= 0);
        QVERIFY(linker.findServerIndex(root->managers()[m]->get_serverID()) >= 0);
        const std::unique_ptr<Attributes> expected(enginery->makeAttributes());
        QVERIFY2(expected && enginery->get_attributes(), qPrintable(enginery->entityName()));
        QCOMPARE(typeid(*enginery->get_attributes()).name(), typeid(*expected).name());
        classes.insert(typeid(*expected).name());
    }
    // Counts distinct attribute classes: five engineries must give five, and a project with every
    // kind three times must give the number of kinds. A generator that repeated one kind too early
    // would fail here.
    QCOMPARE(classes.size(), qMin(engineries, BelvoTest::syntheticEngineryKinds()));

    int controls = 0;
    for (const auto& location : root->locations()) {
        QCOMPARE(location->get_models().size(), 2);
        QCOMPARE(location->get_arrangements().size(), 1);
        for (const auto& model : location->get_models()) {
            QVERIFY(linker.findModelIndex(model->get_id()) >= 0);
            for (const auto& control : model->get_controls()) {
                QVERIFY(linker.findEngineryIndex(control->get_engineryID()) >= 0);
                ++controls;
            }
        }
        int id = location->get_id();
        // A walk up a proper tree takes fewer steps than there are locations, so the limit is
        // reached only in a loop, and then the id is not 1.
        for (int steps = 0; linker.findParentLocation(id) >= 0 && steps <= locations; ++steps)
            id = linker.findParentLocation(id);
        QCOMPARE(id, 1);
    }
    // The generator puts 20 controls in each location, so 15 locations give 300.
    QCOMPARE(controls, 20 * locations);
    for (const auto& group : root->subgineries())
        for (const auto& member : group->get_engineries())
            QVERIFY(linker.findEngineryIndex(Read::boxValue(member)) >= 0);
    QCOMPARE(linker.duvovodazTypes().size(), 4);
    QVERIFY(root->subgineries()[1]->attributesAs<ClimateAttributes>());

    // With meshes a model draws exactly the devices its placements list, each once with a label,
    // and leads to exactly the locations they lead to; without, it is an empty record.
    QMap<int, QSet<int>> listed, linked;
    // Gathers by model id, because one model can be placed in several locations; its drawing has
    // to cover the union of what all its placements list.
    for (const auto& location : root->locations())
        for (const auto& placement : location->get_models()) {
            for (const auto& control : placement->get_controls())
                listed[placement->get_id()].insert(control->get_engineryID());
            for (const auto& transition : placement->get_transitions())
                linked[placement->get_id()].insert(transition->get_locationID());
        }
    for (const auto& model : root->models()) {
        QSet<int> drawn, labelled, leads;
        for (const auto& surface : model->get_engineries()) {
            // Tested before inserting, since a set would swallow the repeat and the comparison
            // below would still hold.
            QVERIFY2(!drawn.contains(surface->get_DeviceId()), "a device drawn twice");
            drawn.insert(surface->get_DeviceId());
            QCOMPARE(surface->get_Signature(), 'S');
        }
        for (const auto& label : model->get_labels())
            labelled.insert(label->get_DeviceId());
        for (const auto& surface : model->get_navigations())
            leads.insert(surface->get_LocationId());
        const int id = model->get_id();
        // For a model that no placement uses, value() gives an empty set, so such a model must
        // draw nothing even when meshes are on.
        QCOMPARE(drawn, meshes ? listed.value(id) : QSet<int>());
        QCOMPARE(labelled, drawn);
        QCOMPARE(leads, meshes ? linked.value(id) : QSet<int>());
        QCOMPARE(model->get_constructions().size(), meshes ? 2 : 0);
        int subsurfaces = 0;
        for (const auto& construction : model->get_constructions())
            for (const auto& subsurface : construction->get_subsurfaces()) {
                QVERIFY(subsurface->get_fillCount() > 0);
                QVERIFY(subsurface->has_edgesCount());
                QVERIFY(!subsurface->get_vertices().isEmpty());
                ++subsurfaces;
            }
        // Two constructions share three subsurfaces in a model with meshes. The counter also
        // proves that the checks inside the loop ran.
        QCOMPARE(subsurfaces, meshes ? 3 : 0);
    }
}

BELVO_TEST_MAIN(tst_ZirProject)
#include "tst_zirproject.moc"
