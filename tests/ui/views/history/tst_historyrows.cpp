// The rows the history grid builds from journal records, over a test-built project: names,
// locations, types, value texts, parameter titles, alarm texts, senders and the rule for the
// records that cannot be placed.
#include "app/settings/CoreOptions.h"
#include "model/Linker.h"
#include "model/Root.h"
#include "model/journal/JournalRecord.h"
#include "model/zirproject/ProjectMembers.h"
#include "support/JsonText.h"
#include "support/TestMain.h"
#include "ui/shell/grid/GridValuesResolver.h"
#include "ui/views/history/HistoryGrid.h"
#include "ui/views/history/HistoryModel.h"
#include "ui/views/history/HistoryRows.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>

using namespace Vesk::Orvel;
using Vesk::Orvel::Engine::CurrentProject;
using Vesk::Orvel::Engine::GridValuesResolver;
using Vesk::Orvel::Engine::HistoryGrid;
using Vesk::Orvel::Engine::HistoryGridRow;
using Vesk::Orvel::Engine::HistoryModel;

namespace {

// The linker is built from root, so root is declared first: members are destroyed in reverse
// order, and the linker goes before the data it was given.
struct LoadedProject
{
    QSharedDataPointer<Zir::Root> root;
    std::unique_ptr<Zir::Linker> linker;
};

// Builds one device entry for engineries.json. The key is derived from the id (31 gives "eng-31"),
// and "attributes" is left out altogether when none are passed, as for the two lights.
QJsonObject enginery(int id, const char* type, const char* name, const QJsonObject& attributes = {})
{
    QJsonObject o{{"id", id}, {"type", type}, {"key", QStringLiteral("eng-%1").arg(id)}, {"name", name}};
    if (!attributes.isEmpty())
        o.insert("attributes", attributes);
    return o;
}

// Location 1 "Hall" places an indicator (31), an editor (41), a button (11) and two switched
// lights (12, 13; 13 of the custom type 200); location 2 "Yard" is nowhere used by a device.
// Groups: Lighting 20 in the hall, Climate 21 in the yard. The button's "On" has custom texts.
std::unique_ptr<LoadedProject> fixture()
{
    // The loggable flags drive many expectations: metric T is not loggable, while metric L and
    // form F are. The lights carry no attributes, so their "On" shows up only when the loggable
    // rule is ignored or rejected rows are kept.
    const QJsonArray engineries{
        enginery(31, "Indicator", "Sensor",
                 QJsonObject{{"metrics", QJsonArray{QJsonObject{{"name", "T"}, {"title", "Temperature"}, {"loggable", false}},
                                                    QJsonObject{{"name", "L"}, {"title", "Level"}, {"loggable", true}}}},
                             {"alarms", QJsonArray{QJsonObject{{"name", "A"}, {"title", "Overheat"}}}}}),
        enginery(41, "Editor", "Panel",
                 QJsonObject{{"forms", QJsonArray{QJsonObject{{"name", "F"}, {"title", "Setpoint"}, {"loggable", true}}}}}),
        enginery(11, "Button", "Lamp", QJsonObject{{"on", QJsonObject{{"title", "Lit"}}}, {"off", QJsonObject{{"title", "Dark"}}}}),
        enginery(12, "SwitchingLight", "Ceiling"),
        enginery(13, "SwitchingLight", "Desk"),
    };
    // All five devices hang under one model of location 1, which is why every device that is found
    // is expected with "at=Hall" and "[1]".
    QJsonArray controls;
    for (int id : {31, 41, 11, 12, 13})
        controls.append(QJsonObject{{"engineryID", id}});
    const QJsonArray locations{
        QJsonObject{{"id", 1}, {"name", "Hall"}, {"models", QJsonArray{QJsonObject{{"id", 10}, {"controls", controls}}}}},
        QJsonObject{{"id", 2}, {"name", "Yard"}}};
    // Group 21 has no name on purpose: its row must fall back to "Id:21". The two groups also have
    // different types, which the column test at the end relies on.
    const QJsonArray subgineries{QJsonObject{{"id", 20}, {"type", "Lighting"}, {"locationID", 1}, {"key", "s20"}, {"name", "Lights"}},
                                 QJsonObject{{"id", 21}, {"type", "Climate"}, {"locationID", 2}, {"key", "s21"}}};
    const QJsonArray customTypes{QJsonObject{{"id", 200}, {"alias", "Desks"}, {"engineries", QJsonArray{13}}}};
    // These texts are tied to "On" of device 12 alone. A true value there reads "Shining", while
    // the same value on light 13 stays "true".
    const QJsonArray customValues{QJsonObject{{"type", "Bool"}, {"tokens", QJsonArray{QJsonObject{{"id", 12}, {"unit", "On"}}}},
                                              {"whenIsTrue", "Shining"}, {"whenIsFalse", "Off"}}};

    auto project = std::make_unique<LoadedProject>();
    project->root = BelvoTest::loadProjectLists({{QStringLiteral("engineries.json"), engineries},
                                                 {QStringLiteral("locations.json"), locations},
                                                 {QStringLiteral("subgineries.json"), subgineries},
                                                 {QStringLiteral("customTypes.json"), customTypes},
                                                 {QStringLiteral("customValues.json"), customValues}});
    // Must follow the loading of the root, because the linker is constructed from it.
    project->linker = std::make_unique<Zir::Linker>(project->root);
    return project;
}

// Equipment record data; `more` adds or replaces members.
QJsonObject data(qint64 id, int type, const QString& unit, const QJsonObject& more = {})
{
    QJsonObject o{{"id", id}, {"type", type}, {"unit", unit}, {"data", QJsonObject()}, {"invalid", false}};
    // Inserting an existing key replaces its value, so `more` wins over the defaults above;
    // passing "data" replaces the empty object rather than merging into it.
    for (auto it = more.begin(); it != more.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

// Device record with fixed id 1 and event type -1, hence the "id=1 t=-1" in most expectations. The
// `more` members go in last and can override even the enginery id, as the row with 12000 does.
QJsonObject device(int engineryId, const QString& unit, const QJsonValue& value, const QJsonObject& more = {})
{
    QJsonObject extra{{"engineryID", engineryId}};
    // Undefined means that no value was sent and leaves "data" as an empty object. A JSON null is
    // not undefined, so it is stored and later expected as the text "null".
    if (!value.isUndefined())
        extra.insert("data", QJsonObject{{"value", value}});
    for (auto it = more.begin(); it != more.end(); ++it)
        extra.insert(it.key(), it.value());
    return data(1, -1, unit, extra);
}

// Wraps the equipment data in a journal record. An empty object leaves the "data" member out
// entirely, which is the "no data" case.
QSharedDataPointer<Zir::JournalRecord> recordOf(const QJsonObject& equipment)
{
    QJsonObject o{{"time", "2026-03-01T08:00:00.000Z"}, {"type", "Equipment"}};
    if (!equipment.isEmpty())
        o.insert("data", equipment);
    // Filled through the raw pointer first, then handed to the shared pointer, which owns it from
    // there on.
    auto* record = new Zir::JournalRecord;
    record->fill(o);
    return QSharedDataPointer<Zir::JournalRecord>(record);
}

// The shown fields of a row, "-" for none.
QString describe(const HistoryGridRow* row)
{
    if (!row)
        return QStringLiteral("-");
    // The order and spacing of the parts below are a contract with the expected strings in
    // rows_data(); changing either one means changing both.
    const auto& d = row->d;
    QStringList parts;
    if (d.isHidden)
        parts << "hidden";
    if (d.isDuvovodaz)
        parts << "group";
    // Unit and value go through one two-argument arg() call, which substitutes both in a single
    // pass, so a percent marker inside the unit text would not be replaced by the value.
    parts << QStringLiteral("id=%1 t=%2 unit=%3 value=%4").arg(d.id).arg(d.eventType).arg(d.unit, d.value);
    if (d.invalid)
        parts << "invalid";
    parts << QStringLiteral("at=%1").arg(d.location);
    QStringList ids;
    for (int id : d.locationIds)
        ids << QString::number(id);
    // For the sensor this gives "Sensor [1] #31 et=-1 dt=11". When both location and name are
    // empty, two spaces remain after "at=", and the expected text of such a row needs them too.
    parts << QStringLiteral("%1 [%2] #%3 et=%4 dt=%5").arg(d.entityName, ids.join(',')).arg(d.entityId)
                 .arg(d.engineryType).arg(d.duvovodazType);
    // An absent sender adds nothing, so an expectation without "by=" also asserts that no sender
    // is shown.
    if (!d.displayName.isEmpty())
        parts << QStringLiteral("by=%1").arg(d.displayName);
    return parts.join(' ');
}

} // namespace

// One options object and one project serve all the tests. The options are never passed to the grid
// or model, yet their setters are expected to change the result, so each test sets the options it
// depends on instead of relying on what an earlier one left.
class TestHistoryRows : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    // The installed accessor keeps a raw pointer to this object, so it must stay alive until
    // cleanupTestCase() removes the accessor.
    std::unique_ptr<LoadedProject> m_project;

private Q_SLOTS:
    void initTestCase()
    {
        // The options come first so that they exist before any project is loaded or any row is
        // built.
        m_options = std::make_unique<System::CoreOptions>();
        m_project = fixture();
        installProject();
    }

public:
    // Kept outside the private slots because Qt Test runs each of those as a test. It is called at
    // start-up and again by duvovodazColumn(), which swaps the accessor.
    void installProject()
    {
        // The lambda captures a plain pointer and makes a new CurrentProject on each call; it does
        // not own the project.
        const LoadedProject* project = m_project.get();
        GridValuesResolver::setProjectAccessor(
            [project] { return CurrentProject{project->root.constData(), project->linker.get()}; });
    }

private Q_SLOTS:
    // Clears the accessor while m_project still exists, so no dangling pointer is left behind when
    // the test object is destroyed.
    void cleanupTestCase() { GridValuesResolver::setProjectAccessor({}); }

    void rows_data();
    void rows();
    void optionsReadPerRow();
    void alarmTexts_data();
    void alarmTexts();
    void alertStatusNames();
    void duvovodazColumn();
};

// Each row streams its values in exactly the order of the columns: record, view, ignoreLoggable,
// defaultType, useToken, expected text. "-" means that buildRowData() must return null.
void TestHistoryRows::rows_data()
{
    QTest::addColumn<QJsonObject>("equipment");
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("ignoreLoggable");
    QTest::addColumn<bool>("defaultType");
    QTest::addColumn<bool>("useToken");
    QTest::addColumn<QString>("expected");

    // The view column is declared as int and Qt Test checks the streamed type, so the enumerators
    // are copied into ints first.
    const int drop = UnexpectedRowView::Drop;
    const int hide = UnexpectedRowView::Hide;
    const int show = UnexpectedRowView::Show;
    // Template for the rows of metric L. With "21.5" and 11 it becomes "unit=Level value=21.5
    // at=Hall Sensor [1] #31 et=-1 dt=11".
    const QString level = QStringLiteral("unit=Level value=%1 at=Hall Sensor [1] #31 et=-1 dt=%2");
    const QJsonObject metric = device(31, "Metrics/L", 21.5);
    // This helper and the two after it take the object by value, so they change a copy and
    // `metric` stays the same for the other rows.
    const auto withId = [](QJsonObject o, qint64 id) { o.insert("id", id); return o; };
    const auto withValue = [](QJsonObject o, const QJsonValue& v) {
        o.insert("data", QJsonObject{{"value", v}});
        return o;
    };
    const auto withType = [](QJsonObject o, int t) { o.insert("type", t); return o; };
    const int sensorFamily = 11; // the generic devices' family, as the enginery reports it

    // Without equipment data there is no row, even in the Show mode.
    QTest::newRow("no data") << QJsonObject() << show << true << false << true << "-";
    // Negative ids are mapped by -id - 1: -1 gives 0 and -5 gives 4, while 7 is kept as it is.
    QTest::newRow("id -1") << withId(metric, -1) << drop << false << false << true
                           << "id=0 t=-1 " + level.arg("21.5").arg(sensorFamily);
    QTest::newRow("id -5") << withId(metric, -5) << drop << false << false << true
                           << "id=4 t=-1 " + level.arg("21.5").arg(sensorFamily);
    QTest::newRow("id 7") << withId(metric, 7) << drop << false << false << true
                          << "id=7 t=-1 " + level.arg("21.5").arg(sensorFamily);
    QTest::newRow("value 3") << withValue(metric, 3) << drop << false << false << true
                             << "id=1 t=-1 " + level.arg("3").arg(sensorFamily);
    // Numbers are expected with six significant digits: 1000000 reads 1e+06, 0.1 + 0.2 reads 0.3
    // and 9876543 is rounded to 9.87654e+06.
    QTest::newRow("value million") << withValue(metric, 1000000) << drop << false << false << true
                                   << "id=1 t=-1 " + level.arg("1e+06").arg(sensorFamily);
    QTest::newRow("value 0.1+0.2") << withValue(metric, 0.1 + 0.2) << drop << false << false << true
                                   << "id=1 t=-1 " + level.arg("0.3").arg(sensorFamily);
    QTest::newRow("value 9876543") << withValue(metric, 9876543) << drop << false << false << true
                                   << "id=1 t=-1 " + level.arg("9.87654e+06").arg(sensorFamily);
    QTest::newRow("value true") << withValue(metric, true) << drop << false << false << true
                                << "id=1 t=-1 " + level.arg("true").arg(sensorFamily);
    QTest::newRow("value null") << withValue(metric, QJsonValue::Null) << drop << false << false << true
                                << "id=1 t=-1 " + level.arg("null").arg(sensorFamily);
    // Arrays are written as compact JSON, with nested objects included and no spaces.
    QTest::newRow("value array") << withValue(metric, QJsonArray{1, "a", QJsonObject{{"b", 2}}}) << drop << false
                                 << false << true << "id=1 t=-1 " + level.arg("[1,\"a\",{\"b\":2}]").arg(sensorFamily);
    QTest::newRow("value text stays plain") << withValue(metric, "<b>x</b>") << drop << false << false << true
                                            << "id=1 t=-1 " + level.arg("<b>x</b>").arg(sensorFamily);
    // An invalid record still gets its row and its title, but its value text is empty even though
    // 21.5 was sent.
    QTest::newRow("invalid: no value") << device(31, "Metrics/L", 21.5, {{"invalid", true}}) << drop << false << false
                                       << true
                                       << "id=1 t=-1 unit=Level value= invalid at=Hall Sensor [1] #31 et=-1 dt=11";

    // For a device, types 0 and 3 count as unexpected, so the view option decides: Drop gives no
    // row, Hide gives a row flagged hidden, Show gives an ordinary one. Types -1 and 2 pass even
    // under Drop.
    QTest::newRow("event type 0, drop") << withType(metric, 0) << drop << false << false << true << "-";
    QTest::newRow("event type 3, hide") << withType(metric, 3) << hide << false << false << true
                                        << "hidden id=1 t=3 " + level.arg("21.5").arg(sensorFamily);
    QTest::newRow("event type 0, show") << withType(metric, 0) << show << false << false << true
                                        << "id=1 t=0 " + level.arg("21.5").arg(sensorFamily);
    QTest::newRow("event type 2") << withType(metric, 2) << drop << false << false << true
                                  << "id=1 t=2 " + level.arg("21.5").arg(sensorFamily);

    // With no device to look up, the unit stays raw, the location is empty and the name becomes
    // "EID:12345". The record has a sender, but this row is expected without "by=".
    QTest::newRow("unknown enginery, show")
        << device(12345, "Metrics/L", 1, {{"sender", QJsonObject{{"type", "User"}, {"data", QJsonObject{{"id", 1}, {"displayName", "Anna"}}}}}})
        << show << false << false << true << "id=1 t=-1 unit=Metrics/L value=1 at= EID:12345 [] #12345 et=-1 dt=16";
    // Device 12 is overridden by the unknown 12000. Ignoring the loggable rule does not rescue a
    // record whose device is not found.
    QTest::newRow("unknown enginery, drop") << device(12, "x", 1, {{"engineryID", 12000}}) << drop << true << false
                                            << true << "-";

    // Metric T is found but not loggable, so it is handled like an unexpected record: dropped
    // here, hidden in the next row, and accepted as normal once ignoreLoggable is set.
    QTest::newRow("metric not loggable, drop") << device(31, "Metrics/T", 20) << drop << false << false << true << "-";
    QTest::newRow("metric not loggable, hide")
        << device(31, "Metrics/T", 20) << hide << false << false << true
        << "hidden id=1 t=-1 unit=Temperature value=20 at=Hall Sensor [1] #31 et=-1 dt=11";
    QTest::newRow("metric not loggable, all expected")
        << device(31, "Metrics/T", 20) << drop << true << false << true
        << "id=1 t=-1 unit=Temperature value=20 at=Hall Sensor [1] #31 et=-1 dt=11";
    // Ignoring the loggable rule helps known functions only. A metric missing from the device is
    // still dropped, and under Show an unknown function keeps its raw unit as the title.
    QTest::newRow("unknown metric, drop") << device(31, "Metrics/Q", 20) << drop << true << false << true << "-";
    QTest::newRow("unknown function, show") << device(31, "Nothing/L", 20) << show << true << false << true
                                            << "id=1 t=-1 unit=Nothing/L value=20 at=Hall Sensor [1] #31 et=-1 dt=11";
    // Alarm A has no loggable flag, yet it passes with the rule in force. The value is replaced by
    // an enum text key, for a plain command string here and for an object with a "status" in the
    // next row.
    QTest::newRow("alarm command") << device(31, "Alarms/A", "Accept") << drop << false << false << true
                                   << "id=1 t=-1 unit=Overheat value=enumAlertCommandAccept at=Hall Sensor [1] #31 et=-1 dt=11";
    QTest::newRow("alarm status") << device(31, "Alarms/A", QJsonObject{{"status", "Unaccepted"}}) << drop << false
                                  << false << true
                                  << "id=1 t=-1 unit=Overheat value=enumAlertStatusUnaccepted at=Hall Sensor [1] #31 et=-1 dt=11";
    // The invalid flag wins over the alarm text: the value stays empty although "Accept" would
    // have a text.
    QTest::newRow("alarm, invalid: no text")
        << device(31, "Alarms/A", "Accept", {{"invalid", true}}) << drop << false << false << true
        << "id=1 t=-1 unit=Overheat value= invalid at=Hall Sensor [1] #31 et=-1 dt=11";
    QTest::newRow("form") << device(41, "Forms/F", "x") << drop << false << false << true
                          << "id=1 t=-1 unit=Setpoint value=x at=Hall Panel [1] #41 et=-1 dt=11";
    // The value picks the button's title: true gives "Lit" and false gives "Dark". The value text
    // itself remains "true" or "false".
    QTest::newRow("button on") << device(11, "On", true) << drop << false << false << true
                               << "id=1 t=-1 unit=Lit value=true at=Hall Lamp [1] #11 et=-1 dt=11";
    QTest::newRow("button off") << device(11, "On", false) << drop << false << false << true
                                << "id=1 t=-1 unit=Dark value=false at=Hall Lamp [1] #11 et=-1 dt=11";
    // The text "1" is not a boolean, so the record is unexpected. When it is shown anyway, the
    // title falls to the off text "Dark" and the value reads 1.
    QTest::newRow("button text value, drop") << device(11, "On", "1") << drop << false << false << true << "-";
    QTest::newRow("button text value, show") << device(11, "On", "1") << show << false << false << true
                                             << "id=1 t=-1 unit=Dark value=1 at=Hall Lamp [1] #11 et=-1 dt=11";
    // A button record without a value is dropped even when the loggable rule is ignored.
    QTest::newRow("button without value") << device(11, "On", QJsonValue::Undefined) << drop << true << false << true
                                          << "-";
    QTest::newRow("light, loggable only") << device(12, "On", true) << drop << false << false << true << "-";
    QTest::newRow("light, all expected") << device(12, "On", true) << drop << true << false << true
                                         << "id=1 t=-1 unit=On value=Shining at=Hall Ceiling [1] #12 et=-1 dt=0";
    // With the default type option on, a light outside any custom type reports et=0 instead of -1.
    // Light 13 reports its custom type 200 instead.
    QTest::newRow("light, default type") << device(12, "On", false) << drop << true << true << true
                                         << "id=1 t=-1 unit=On value=Off at=Hall Ceiling [1] #12 et=0 dt=0";
    QTest::newRow("light of a custom type") << device(13, "On", true) << drop << true << true << true
                                            << "id=1 t=-1 unit=On value=true at=Hall Desk [1] #13 et=200 dt=0";
    QTest::newRow("sender") << device(11, "On", true, {{"sender", QJsonObject{{"type", "User"}, {"data", QJsonObject{{"id", 5}, {"displayName", "Anna"}}}}}})
                            << drop << false << false << true
                            << "id=1 t=-1 unit=Lit value=true at=Hall Lamp [1] #11 et=-1 dt=11 by=Anna";

    // Groups can be addressed in two ways. With useToken set, locationID is a location and
    // duvovodazType selects the group in it, so 1 plus "Lighting" finds group 20. With it off,
    // locationID is the group's own id, as in the row for 21.
    const QJsonObject group = data(9, 1, "On", {{"locationID", 1}, {"duvovodazType", "Lighting"}, {"data", QJsonObject{{"value", true}}}});
    QTest::newRow("group, all expected") << group << drop << true << false << true
                                         << "group id=9 t=1 unit=On value=true at=Hall Lights [1] #20 et=-1 dt=0";
    // The fixture's group functions have no loggable flag, so groups appear only when the rule is
    // ignored, or as hidden rows under Hide.
    QTest::newRow("group, loggable only") << group << drop << false << false << true << "-";
    QTest::newRow("group, loggable only, hide") << group << hide << false << false << true
                                                << "hidden group id=9 t=1 unit=On value=true at=Hall Lights [1] #20 et=-1 dt=0";
    // No value was sent, so the value text is empty, but unlike the button the row is still
    // accepted.
    QTest::newRow("group by its id") << data(9, 1, "Preset", {{"locationID", 21}}) << drop << true << false << false
                                     << "group id=9 t=1 unit=Preset value= at=Yard Id:21 [2] #21 et=-1 dt=4";
    QTest::newRow("group, unknown function, drop") << data(9, 1, "Power", {{"locationID", 21}}) << drop << true
                                                   << false << false << "-";
    // In token mode the type is needed to choose a group. Without it there is no row at all, even
    // under Show.
    QTest::newRow("group without type, show") << data(9, 1, "On", {{"locationID", 1}}) << show << true << false << true
                                              << "-";
    // Location 2 holds only a Climate group, so the Lighting lookup fails: the name becomes
    // "LID:2" and the entity id -1. An unknown group id gives "SID:77" instead and keeps 77 as the
    // id.
    QTest::newRow("group not in location, show")
        << data(9, 1, "On", {{"locationID", 2}, {"duvovodazType", "Lighting"}}) << show << true << false << true
        << "group id=9 t=1 unit=On value= at= LID:2 [] #-1 et=-1 dt=16";
    QTest::newRow("unknown group, show") << data(9, 1, "On", {{"locationID", 77}}) << show << true << false << false
                                         << "group id=9 t=1 unit=On value= at= SID:77 [] #77 et=-1 dt=16";
    // With neither a device nor a group, the row lacks the "group" mark, has an empty name and id
    // -1, but keeps its sender.
    QTest::newRow("neither device nor group, show")
        << data(9, 1, "On", {{"sender", QJsonObject{{"type", "User"}, {"data", QJsonObject{{"id", 5}, {"displayName", "Bo"}}}}}})
        << show << true << false << true << "id=9 t=1 unit=On value= at=  [] #-1 et=-1 dt=16 by=Bo";
    QTest::newRow("neither device nor group, drop") << data(9, 1, "On") << drop << true << false << true << "-";
}

void TestHistoryRows::rows()
{
    QFETCH(QJsonObject, equipment);
    QFETCH(int, view);
    QFETCH(bool, ignoreLoggable);
    QFETCH(bool, defaultType);
    QFETCH(bool, useToken);
    QFETCH(QString, expected);
    // All four options are set on every run, so no data row depends on the one before it.
    m_options->setUnexpectedRowView(UnexpectedRowView::Enum(view));
    m_options->setIgnoreLoggable(ignoreLoggable);
    m_options->setEnableEngineryDefaultType(defaultType);
    m_options->setUseTokenLocationID(useToken);
    // The model is declared before the grid that points to it, so the grid is destroyed first.
    HistoryModel model;
    HistoryGrid grid(&model, nullptr);
    HistoryGridRow* row = grid.buildRowData(recordOf(equipment));
    QCOMPARE(describe(row), expected);
    // The returned row must be a child of the grid, which then deletes it; the test neither frees
    // it nor uses it after the grid is gone.
    if (row)
        QCOMPARE(row->parent(), &grid);
}

// Reuses one grid and one record while the options change between calls, so an option value cached
// by the grid would fail here. The light suits this because its "On" is found but not loggable.
void TestHistoryRows::optionsReadPerRow()
{
    HistoryModel model;
    HistoryGrid grid(&model, nullptr);
    m_options->setUseTokenLocationID(true);
    m_options->setUnexpectedRowView(UnexpectedRowView::Drop);
    m_options->setIgnoreLoggable(false);
    const auto light = recordOf(device(12, "On", true));
    QVERIFY(!grid.buildRowData(light));
    m_options->setIgnoreLoggable(true);
    QVERIFY(grid.buildRowData(light));
    // With the rule back in force and Hide selected, the same record goes from a normal row to a
    // hidden one.
    m_options->setIgnoreLoggable(false);
    m_options->setUnexpectedRowView(UnexpectedRowView::Hide);
    HistoryGridRow* hidden = grid.buildRowData(light);
    QVERIFY(hidden && hidden->d.isHidden);
}

// Plain strings are matched against commands and the "status" string of an object against
// statuses. "kept" marks the inputs that must leave the text untouched.
void TestHistoryRows::alarmTexts_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Alarm") << QJsonValue("Alarm") << "enumAlertCommandAlarm";
    QTest::newRow("Accept") << QJsonValue("Accept") << "enumAlertCommandAccept";
    QTest::newRow("Reset") << QJsonValue("Reset") << "enumAlertCommandReset";
    QTest::newRow("Alarmed") << QJsonValue(QJsonObject{{"status", "Alarmed"}}) << "enumAlertStatusAlarmed";
    QTest::newRow("Normal") << QJsonValue(QJsonObject{{"status", "Normal"}}) << "enumAlertStatusNormal";
    QTest::newRow("Accepted") << QJsonValue(QJsonObject{{"status", "Accepted"}}) << "enumAlertStatusAccepted";
    QTest::newRow("Unaccepted") << QJsonValue(QJsonObject{{"status", "Unaccepted"}}) << "enumAlertStatusUnaccepted";
    // Matching is case-sensitive, and a value of the wrong JSON type, such as a numeric status or
    // an array holding "Accept", is not converted.
    QTest::newRow("lower case") << QJsonValue("accept") << "kept";
    QTest::newRow("status a number") << QJsonValue(QJsonObject{{"status", 3}}) << "kept";
    QTest::newRow("status missing") << QJsonValue(QJsonObject{{"state", "Alarmed"}}) << "kept";
    QTest::newRow("unknown status") << QJsonValue(QJsonObject{{"status", "unaccepted"}}) << "kept";
    QTest::newRow("a number") << QJsonValue(2) << "kept";
    QTest::newRow("an array") << QJsonValue(QJsonArray{"Accept"}) << "kept";
}

void TestHistoryRows::alarmTexts()
{
    QFETCH(QJsonValue, value);
    QFETCH(QString, expected);
    // The text is passed by reference and seeded with a marker, so an input that matches nothing
    // can be told apart from one that clears the text.
    QString text = QStringLiteral("kept");
    Engine::overrideAlarm(value, text);
    QCOMPARE(text, expected);
}

// Pins the numeric values behind the status names, and the failure result of -1. As 0 is a valid
// result for "Normal", a failure cannot be detected by testing for zero.
void TestHistoryRows::alertStatusNames()
{
    bool ok = false;
    QCOMPARE(int(strToEnumB<Rozodu::AlertStatus::Enum>(QStringLiteral("Unaccepted"), &ok)), 3);
    QVERIFY(ok);
    QCOMPARE(int(strToEnumB<Rozodu::AlertStatus::Enum>(QStringLiteral("Normal"), &ok)), 0);
    QVERIFY(ok);
    // `ok` is still true from the previous call, so this also proves that a failed lookup resets
    // it to false.
    QCOMPARE(int(strToEnumB<Rozodu::AlertStatus::Enum>(QStringLiteral("unaccepted"), &ok)), -1);
    QVERIFY(!ok);
    // The success flag is optional: a null pointer is accepted, and an empty name still returns
    // -1.
    QCOMPARE(int(strToEnumB<Rozodu::AlertStatus::Enum>(QString(), nullptr)), -1);
}

void TestHistoryRows::duvovodazColumn()
{
    // The fixture has groups of two families.
    m_options->setDuvovodazColumnView(DuvovodazColumnView::HideIfSingleValue);
    QVERIFY(!Engine::__isDuvovodazColumnHidden());
    // The two fixed modes decide by themselves: the column is hidden here even though the project
    // has two families to show.
    m_options->setDuvovodazColumnView(DuvovodazColumnView::HideAlways);
    QVERIFY(Engine::__isDuvovodazColumnHidden());
    m_options->setDuvovodazColumnView(DuvovodazColumnView::ShowAlways);
    QVERIFY(!Engine::__isDuvovodazColumnHidden());
    // With an empty project there is no second family to tell apart, so HideIfSingleValue hides
    // the column.
    GridValuesResolver::setProjectAccessor([] { return CurrentProject(); });
    m_options->setDuvovodazColumnView(DuvovodazColumnView::HideIfSingleValue);
    QVERIFY(Engine::__isDuvovodazColumnHidden());
    // Puts the shared project back, since the accessor outlives this test and would otherwise keep
    // returning an empty project.
    installProject();
}

BELVO_TEST_MAIN(TestHistoryRows)
#include "tst_historyrows.moc"
