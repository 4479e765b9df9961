/*
 * Checks which locations, types, engineries and names a HistoryFiltersValuesProvider offers, and
 * when it signals a change. Projects are built in memory from JSON records and published through
 * the global accessor of GridValuesResolver, because the provider takes no project of its own. A
 * test installs the project and sets the option flags first, then constructs the provider, whose
 * lists are expected to be filled at once. Signal spies come last, so that they count later
 * changes only. The accessor and the flags are shared by the whole run, so cleanup resets them
 * after each data row.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include <memory>

#include "app/settings/CoreOptions.h"
#include "model/Linker.h"
#include "model/Root.h"
#include "model/zirproject/ProjectMembers.h"
#include "support/JsonText.h"
#include "support/TestMain.h"
#include "ui/shell/grid/GridValuesResolver.h"
#include "ui/views/ViewsQml.h"
#include "ui/views/history/HistoryFiltersValuesProvider.h"

using namespace Vesk::Orvel;
using Vesk::Orvel::Engine::CurrentProject;
using Vesk::Orvel::Engine::GridValuesResolver;
using Vesk::Orvel::Engine::HistoryFiltersValuesProvider;

namespace {

using Ints = QList<int>;

// A loaded project with its index, as the UI session holds them.
struct LoadedProject
{
    // Declared before the linker, so the linker, which is built from this root, is destroyed
    // first.
    QSharedDataPointer<Zir::Root> root;
    std::unique_ptr<Zir::Linker> linker;

    // Hands out raw pointers into this object, so the result is good only while the LoadedProject
    // lives. constData() reads the shared root without detaching a copy.
    CurrentProject current() const { return {root.constData(), linker.get()}; }
};

// Builds one device record. An empty name or empty attributes leave the key out altogether, which
// is how the cases get devices that must be offered under a fallback name.
QJsonObject enginery(int id, const char* type, const QString& name = QString(),
                     const QJsonObject& attributes = QJsonObject())
{
    // The key is derived from the id, so id 11 gives "eng-11" and distinct ids keep distinct keys.
    QJsonObject record{{"id", id}, {"type", type}, {"key", QStringLiteral("eng-%1").arg(id)}};
    if (!name.isEmpty())
        record.insert("name", name);
    if (!attributes.isEmpty())
        record.insert("attributes", attributes);
    return record;
}

// A location with one model that places the given engineries and leads down to the children.
QJsonObject location(int id, const Ints& engineries, const Ints& children = {})
{
    // Ids are written as given, without checking that such an enginery exists. Cases use this to
    // place a device the project lacks, such as 99.
    QJsonArray controls;
    for (int engineryId : engineries)
        controls.append(QJsonObject{{"engineryID", engineryId}});
    QJsonArray transitions;
    for (int child : children)
        transitions.append(QJsonObject{{"locationID", child}, {"sameLevel", false}});
    // The model id is ten times the location id, so location 3 holds model 30 and models of
    // different locations do not collide.
    return QJsonObject{{"id", id}, {"name", QStringLiteral("Location %1").arg(id)},
                       {"models", QJsonArray{QJsonObject{{"id", id * 10}, {"transitions", transitions},
                                                         {"controls", controls}}}}};
}

// The archive members of a project with the given records, read by the project's own readers.
std::unique_ptr<LoadedProject> loadProject(const QJsonArray& engineries, const QJsonArray& locations,
                                           const QJsonArray& customTypes = QJsonArray())
{
    auto project = std::make_unique<LoadedProject>();
    project->root = BelvoTest::loadProjectLists({{QStringLiteral("engineries.json"), engineries},
                                                 {QStringLiteral("locations.json"), locations},
                                                 {QStringLiteral("customTypes.json"), customTypes}});
    // The linker is built from the loaded root, so the lists have to be read first.
    project->linker = std::make_unique<Zir::Linker>(project->root);
    return project;
}

// Covers three states of the flag: true, false and absent. An undefined value leaves the key out,
// which the "no flag" device in offeredValues_data needs.
QJsonObject loggableMetric(const QJsonValue& loggable)
{
    QJsonObject metric{{"name", "co2"}};
    if (!loggable.isUndefined())
        metric.insert("loggable", loggable);
    return metric;
}

// The project most cases share: the root 1 (listed after its child, so the root is not simply
// the first location) with a button and a light, its child 3 with a loggable indicator placed
// twice, and 5 with a second button of the same name as the first and a control whose enginery
// the project lacks.
std::unique_ptr<LoadedProject> sharedProject()
{
    const QJsonArray engineries{
        enginery(11, "Button", QStringLiteral("Lamp")),
        enginery(12, "SwitchingLight", QStringLiteral("Ceiling")),
        enginery(31, "Indicator", QStringLiteral("Air quality"), QJsonObject{{"metrics", QJsonArray{loggableMetric(true)}}}),
        enginery(51, "Button", QStringLiteral("Lamp")),
    };
    // No transition leads to location 1, while 3 and 5 are both its children. Control 99 matches
    // none of the engineries above.
    const QJsonArray locations{location(3, {31, 31}), location(1, {11, 12}, {3, 5}), location(5, {51, 99})};
    return loadProject(engineries, locations);
}

// One spy for each list signal of a provider. Counting starts at construction, so build it after
// the setup whose signals should not count, and after the provider, so that it is destroyed before
// it.
struct Spies
{
    explicit Spies(HistoryFiltersValuesProvider* provider)
        : locations(provider, &HistoryFiltersValuesProvider::locationsChanged)
        , duvovodazTypes(provider, &HistoryFiltersValuesProvider::duvovodazTypesChanged)
        , engineryTypes(provider, &HistoryFiltersValuesProvider::engineryTypesChanged)
        , engineries(provider, &HistoryFiltersValuesProvider::engineriesChanged)
        , entityNames(provider, &HistoryFiltersValuesProvider::entityNamesChanged)
    {
    }

    // Emissions of locations, duvovodaz types, enginery types, engineries, names.
    Ints counts() const
    {
        return {locations.count(), duvovodazTypes.count(), engineryTypes.count(), engineries.count(),
                entityNames.count()};
    }

    QSignalSpy locations;
    QSignalSpy duvovodazTypes;
    QSignalSpy engineryTypes;
    QSignalSpy engineries;
    QSignalSpy entityNames;
};

// Wraps plain ids for comparison with the provider's getters, which the tests compare as
// QVariantList. Order and duplicates are kept, so a comparison also checks sorting.
QVariantList variants(const Ints& values)
{
    QVariantList list;
    for (int value : values)
        list.append(value);
    return list;
}

// The same for names. Callers spell out Ints{...} or QStringList{...} to select the overload.
QVariantList variants(const QStringList& values)
{
    QVariantList list;
    for (const QString& value : values)
        list.append(value);
    return list;
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot once for each row of the matching _data
// slot. A column name and type there must agree with the QFETCH in the test.
class tst_FilterValues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void rootLocationOnly_data();
    void rootLocationOnly();
    void nothingSelected_data();
    void nothingSelected();
    void selectionOrder_data();
    void selectionOrder();
    void offeredValues_data();
    void offeredValues();
    void unchangedRecomputation_data();
    void unchangedRecomputation();
    void setters_data();
    void setters();
    void fromQml();

private:
    // Makes the project the current one for providers. It is not owned, and null stands for no
    // project.
    void install(const LoadedProject* project);

    // Providers are not handed this object, yet offeredValues expects its flags to take effect on
    // them.
    std::unique_ptr<System::CoreOptions> m_options;
};

void tst_FilterValues::initTestCase()
{
    // Created once for the whole run, so a flag set by one row would carry over to the next
    // without cleanup().
    m_options = std::make_unique<System::CoreOptions>();
}

// Qt Test calls this after each data row, even when a failed check left the test function early.
void tst_FilterValues::cleanup()
{
    // The installed accessor captured a raw pointer to a project local to the test function, which
    // is already destroyed here. Replacing it keeps that pointer from being used again.
    GridValuesResolver::setProjectAccessor({});
    m_options->setIgnoreLoggable(false);
    m_options->setEnableEngineryDefaultType(false);
}

void tst_FilterValues::install(const LoadedProject* project)
{
    // The lambda asks the project anew on each call and does not keep it alive, so the caller must
    // hold it for as long as a provider may read it. With null it returns a default-constructed
    // CurrentProject.
    GridValuesResolver::setProjectAccessor([project] { return project ? project->current() : CurrentProject(); });
}

// The rows vary restriction and selection, including an id the project lacks. None of them may
// alter the offered location, so no expected value is needed as a column.
void tst_FilterValues::rootLocationOnly_data()
{
    QTest::addColumn<bool>("restricted");
    QTest::addColumn<QVariantList>("selected");

    QTest::newRow("unrestricted") << false << QVariantList();
    QTest::newRow("restricted, nothing selected") << true << QVariantList();
    QTest::newRow("restricted to a child") << true << variants(Ints{3});
    QTest::newRow("restricted to an unknown id") << true << variants(Ints{99});
    QTest::newRow("restricted to all") << true << variants(Ints{5, 3, 1});
}

void tst_FilterValues::rootLocationOnly()
{
    QFETCH(bool, restricted);
    QFETCH(QVariantList, selected);

    const std::unique_ptr<LoadedProject> project = sharedProject();
    install(project.get());
    // Checks the fixture first: the root has to be 1 although location 3 is listed before it,
    // otherwise the comparisons below would prove little.
    QCOMPARE(project->root->rootLocationID(), 1);

    HistoryFiltersValuesProvider provider;
    // No updateValues() call comes before this, so the list must already be filled by
    // construction.
    QCOMPARE(provider.locations(), variants(Ints{1}));
    // Attached after construction, so the initial filling is not counted and the expected count is
    // 0.
    QSignalSpy changed(&provider, &HistoryFiltersValuesProvider::locationsChanged);
    provider.setSelectedLocations(selected);
    provider.setLocationRestrictionEnabled(restricted);
    QCOMPARE(provider.locations(), variants(Ints{1}));
    QCOMPARE(changed.count(), 0);
}

void tst_FilterValues::nothingSelected_data()
{
    // Both rows end in the same state, restricted with an empty selection, but reach it through
    // different setters.
    QTest::addColumn<bool>("clearSelection");   // restrict to every location first, then clear

    QTest::newRow("restriction switched on") << false;
    QTest::newRow("selection cleared") << true;
}

void tst_FilterValues::nothingSelected()
{
    QFETCH(bool, clearSelection);

    const std::unique_ptr<LoadedProject> project = sharedProject();
    install(project.get());
    // Without default types the shared project, which has no custom types, would offer no enginery
    // types. That list would then be empty before and after, and its expected single signal could
    // not occur.
    m_options->setEnableEngineryDefaultType(true);

    HistoryFiltersValuesProvider provider;
    const QVariantList engineries = provider.engineries();
    // The light 12 is not offered, 31 appears once although it is placed twice, and 99 is absent
    // because the project has no such enginery.
    QCOMPARE(engineries, variants(Ints{11, 31, 51}));
    if (clearSelection) {
        // Selecting every location must offer the same as no restriction, so the later clearing
        // starts from full lists.
        provider.setSelectedLocations(variants(Ints{1, 3, 5}));
        provider.setLocationRestrictionEnabled(true);
        QCOMPARE(provider.engineries(), engineries);
    }

    // Created only now, so that the signals of the preparation above are left out of the counts.
    Spies spies(&provider);
    if (clearSelection)
        provider.setSelectedLocations({});
    else
        provider.setLocationRestrictionEnabled(true);

    // The location list stays at the root and must not signal. The other four go from filled to
    // empty and must signal exactly once each.
    QCOMPARE(spies.counts(), (Ints{0, 1, 1, 1, 1}));
    QCOMPARE(provider.locations(), variants(Ints{1}));
    QVERIFY(provider.duvovodazTypes().isEmpty());
    QVERIFY(provider.engineryTypes().isEmpty());
    QVERIFY(provider.engineries().isEmpty());
    QVERIFY(provider.entityNames().isEmpty());
}

void tst_FilterValues::selectionOrder_data()
{
    QTest::addColumn<QList<QVariantList>>("steps");
    // Total number of selectedLocationsChanged signals over all steps of the row, not per step.
    QTest::addColumn<int>("emitted");
    QTest::addColumn<QVariantList>("stored");

    // Order is part of the selection: {3, 1} followed by {1, 3} counts as two changes, and the
    // last order is kept unsorted.
    QTest::newRow("same ids, other order") << QList<QVariantList>{variants(Ints{3, 1}), variants(Ints{1, 3})} << 2
                                           << variants(Ints{1, 3});
    QTest::newRow("same list again") << QList<QVariantList>{variants(Ints{3, 1}), variants(Ints{3, 1})} << 1
                                     << variants(Ints{3, 1});
    // Entries are converted to int before they are compared. The text "3" and the number 5.0
    // become {3, 5}, so the second step brings nothing new and only one signal is expected.
    QTest::newRow("texts and numbers") << QList<QVariantList>{QVariantList{QStringLiteral("3"), 5.0},
                                                              variants(Ints{3, 5})}
                                       << 1 << variants(Ints{3, 5});
    // Neither "floor" nor an invalid QVariant converts to a number, so both become 0. The two
    // zeros are both kept, which shows that duplicates are not merged.
    QTest::newRow("not a number is 0") << QList<QVariantList>{QVariantList{QStringLiteral("floor"), QVariant()}} << 1
                                       << variants(Ints{0, 0});
    // A new provider has an empty selection, so setting an empty one is no change and gives no
    // signal.
    QTest::newRow("empty stays empty") << QList<QVariantList>{QVariantList()} << 0 << QVariantList();
}

void tst_FilterValues::selectionOrder()
{
    QFETCH(QList<QVariantList>, steps);
    QFETCH(int, emitted);
    QFETCH(QVariantList, stored);

    const std::unique_ptr<LoadedProject> project = sharedProject();
    install(project.get());
    HistoryFiltersValuesProvider provider;
    provider.setLocationRestrictionEnabled(true);
    // Attached after the restriction is switched on, so only the steps themselves are counted.
    QSignalSpy changed(&provider, &HistoryFiltersValuesProvider::selectedLocationsChanged);
    for (const QVariantList& step : steps)
        provider.setSelectedLocations(step);
    QCOMPARE(changed.count(), emitted);
    QCOMPARE(provider.selectedLocations(), stored);
}

void tst_FilterValues::offeredValues_data()
{
    // The rows below fill these columns in this order. The last four hold the expected lists,
    // already sorted as the provider must return them.
    QTest::addColumn<QJsonArray>("engineries");
    QTest::addColumn<QJsonArray>("customTypes");
    QTest::addColumn<bool>("ignoreLoggable");
    QTest::addColumn<bool>("defaultType");
    QTest::addColumn<QVariantList>("selected");   // restricted to these when not empty
    QTest::addColumn<Ints>("duvovodazTypes");
    QTest::addColumn<Ints>("engineryTypes");
    QTest::addColumn<Ints>("engineryIds");
    QTest::addColumn<QStringList>("names");

    const int lighting = Zir::DuvovodazType::Lighting;
    const int generics = Zir::DuvovodazType::Generics;
    // Device 3 has no name and is expected as "Id:3" wherever names are offered.
    const QJsonArray lights{enginery(1, "SwitchingLight", "Hall"), enginery(2, "DimmingLight", "Desk"),
                            enginery(3, "RgbLight")};
    // Device types that must not appear in any list. Their row switches both options on, so
    // neither flag may bring them back.
    const QJsonArray leftOut{enginery(1, "Dashboard", "Board"), enginery(2, "Camera", "Gate"),
                             enginery(3, "Panel", "Wall"), enginery(4, "DoorPhone"), enginery(5, "MeetingRoom"),
                             enginery(6, "Workplace"), enginery(7, "InflowAirPipe"), enginery(8, "OutflowAirPipe"),
                             enginery(9, "Portal", "Web")};
    // All three ids are offered, but the names collapse to "Lamp" and "lamp": equal names are
    // merged and case makes a difference.
    const QJsonArray sameName{enginery(1, "Button", "Lamp"), enginery(2, "Button", "Lamp"),
                              enginery(3, "Button", "lamp")};
    // Expected ids are 1, 4, 7 and 8. One loggable metric among several is enough for device 1,
    // while false or a missing flag leaves out 2, 3 and 5, and the Selector 6 has no loggable
    // entry at all. Button 7 has no name and takes its title, and 8 has neither and becomes
    // "Id:8".
    const QJsonArray generic{
        enginery(1, "Indicator", "logged", QJsonObject{{"metrics", QJsonArray{loggableMetric(false), loggableMetric(true)}}}),
        enginery(2, "Indicator", "not logged", QJsonObject{{"metrics", QJsonArray{loggableMetric(false)}}}),
        enginery(3, "Indicator", "no flag", QJsonObject{{"metrics", QJsonArray{loggableMetric(QJsonValue::Undefined)}}}),
        enginery(4, "Editor", "form", QJsonObject{{"forms", QJsonArray{QJsonObject{{"name", "n"}, {"loggable", true}}}}}),
        enginery(5, "Editor", "no form", QJsonObject{{"forms", QJsonArray{QJsonObject{{"name", "n"}}}}}),
        enginery(6, "Selector", "selector"),
        enginery(7, "Button", QString(), QJsonObject{{"title", QStringLiteral("Icon title")}}),
        enginery(8, "Button")};
    const QJsonArray typed{enginery(1, "SwitchingLight", "typed"), enginery(2, "DimmingLight", "plain")};
    // Assigns device 1 to custom type 200, so it is offered under 200 instead of its default type.
    const QJsonArray types{QJsonObject{{"id", 200}, {"alias", "Spots"}, {"engineries", QJsonArray{1}}}};
    // The expected order is "B", "a", "b", "б", by rising UTF-16 code unit: capital letters come
    // before small ones and Cyrillic after Latin. A locale-aware or case-insensitive sort would
    // fail this row.
    const QJsonArray unordered{enginery(1, "Button", QStringLiteral("б")), enginery(2, "Button", "b"),
                               enginery(3, "Button", "B"), enginery(4, "Button", "a")};

    // Lights are missing from engineries and names but still yield the duvovodaz type, so the type
    // lists do not depend on what can be logged.
    QTest::newRow("only lights") << lights << QJsonArray() << false << false << QVariantList() << Ints{lighting}
                                 << Ints() << Ints() << QStringList();
    QTest::newRow("only lights, default type") << lights << QJsonArray() << false << true << QVariantList()
                                               << Ints{lighting} << Ints{0, 1, 3} << Ints() << QStringList();
    // With ignoreLoggable on, the same lights are offered as engineries, and their names come
    // sorted: "Desk", "Hall", "Id:3".
    QTest::newRow("only lights, every device logged")
        << lights << QJsonArray() << true << false << QVariantList() << Ints{lighting} << Ints() << Ints{1, 2, 3}
        << QStringList{"Desk", "Hall", "Id:3"};
    QTest::newRow("dashboard, camera and the like") << leftOut << QJsonArray() << true << true << QVariantList()
                                                    << Ints() << Ints() << Ints() << QStringList();
    QTest::newRow("a shared name") << sameName << QJsonArray() << false << false << QVariantList() << Ints{generics}
                                   << Ints() << Ints{1, 2, 3} << QStringList{"Lamp", "lamp"};
    // Four device types give four numbers although the Selector itself is not offered, so enginery
    // types are gathered before the loggable check narrows the engineries.
    QTest::newRow("loggable metrics and forms") << generic << QJsonArray() << false << true << QVariantList()
                                                << Ints{generics} << Ints{66, 67, 68, 70} << Ints{1, 4, 7, 8}
                                                << QStringList{"Icon title", "Id:8", "form", "logged"};
    // Device 1 counts as 200 and only device 2 keeps its default type 1. The next row switches
    // default types off, which leaves 200 alone.
    QTest::newRow("custom type before the default") << typed << types << false << true << QVariantList()
                                                    << Ints{lighting} << Ints{1, 200} << Ints() << QStringList();
    QTest::newRow("custom type without the default") << typed << types << false << false << QVariantList()
                                                     << Ints{lighting} << Ints{200} << Ints() << QStringList();
    QTest::newRow("names by code unit") << unordered << QJsonArray() << false << false << QVariantList()
                                        << Ints{generics} << Ints() << Ints{1, 2, 3, 4}
                                        << QStringList{"B", "a", "b", QStringLiteral("б")};
    // The project places device n in location n, and device 1 in location 2 as well.
    QTest::newRow("restricted to one location") << lights << QJsonArray() << true << true << variants(Ints{3})
                                                << Ints{lighting} << Ints{3} << Ints{3} << QStringList{"Id:3"};
    // Location 102 places devices 2 and 1, so the restriction must offer device 1 as well,
    // although it also sits in location 101.
    QTest::newRow("restricted, a device in two places") << lights << QJsonArray() << true << true
                                                        << variants(Ints{2}) << Ints{lighting} << Ints{0, 1}
                                                        << Ints{1, 2} << QStringList{"Desk", "Hall"};
}

void tst_FilterValues::offeredValues()
{
    QFETCH(QJsonArray, engineries);
    QFETCH(QJsonArray, customTypes);
    QFETCH(bool, ignoreLoggable);
    QFETCH(bool, defaultType);
    QFETCH(QVariantList, selected);
    QFETCH(Ints, duvovodazTypes);
    QFETCH(Ints, engineryTypes);
    QFETCH(Ints, engineryIds);
    QFETCH(QStringList, names);

    // The root 1 places a device the project lacks and leads to location 100 + n for each device
    // n, which places it; location 102 places device 1 as well.
    QJsonArray locations;
    Ints children;
    for (const QJsonValue& record : engineries) {
        const int id = record.toObject().value("id").toInt();
        // Adding 100 keeps these ids apart from the root id 1, even for device 1. Device 2 gets
        // the extra control for device 1 that the last data row relies on.
        locations.append(location(100 + id, id == 2 ? Ints{2, 1} : Ints{id}));
        children.append(100 + id);
    }
    // The root goes in last because it needs the complete list of children, but it is placed first
    // in the array.
    locations.prepend(location(1, {99}, children));

    const std::unique_ptr<LoadedProject> project = loadProject(engineries, locations, customTypes);
    install(project.get());
    // The flags must be set before the provider is constructed, since nothing later in an
    // unrestricted row makes it recompute.
    m_options->setIgnoreLoggable(ignoreLoggable);
    m_options->setEnableEngineryDefaultType(defaultType);

    HistoryFiltersValuesProvider provider;
    // An empty selection means no restriction in this table. Switching the restriction on with
    // nothing selected would empty the lists instead, as nothingSelected() checks.
    if (!selected.isEmpty()) {
        QVariantList ids;
        // The rows name locations by device number, so 3 becomes location 103.
        for (const QVariant& id : selected)
            ids.append(100 + id.toInt());
        provider.setSelectedLocations(ids);
        provider.setLocationRestrictionEnabled(true);
    }
    QCOMPARE(provider.locations(), variants(Ints{1}));
    QCOMPARE(provider.duvovodazTypes(), variants(duvovodazTypes));
    QCOMPARE(provider.engineryTypes(), variants(engineryTypes));
    QCOMPARE(provider.engineries(), variants(engineryIds));
    QCOMPARE(provider.entityNames(), variants(names));
}

void tst_FilterValues::unchangedRecomputation_data()
{
    QTest::addColumn<int>("how");   // 0 updateValues, 1 restriction to every location, 2 lifted again

    QTest::newRow("recomputed directly") << 0;
    QTest::newRow("restricted to every location") << 1;
    QTest::newRow("restriction lifted again") << 2;
}

// Recomputing to equal lists must stay silent. The selection names every location out of order, so
// switching the restriction on or off leads to the same values.
void tst_FilterValues::unchangedRecomputation()
{
    QFETCH(int, how);

    const std::unique_ptr<LoadedProject> project = sharedProject();
    install(project.get());
    m_options->setEnableEngineryDefaultType(true);
    HistoryFiltersValuesProvider provider;
    // The restriction is still off here, so the selection is only stored and the lists below are
    // the unrestricted ones.
    provider.setSelectedLocations(variants(Ints{5, 1, 3}));
    // Several values in each list but the locations, so that an unsorted hand-over would show.
    QCOMPARE(provider.duvovodazTypes(),
             variants(Ints{Zir::DuvovodazType::Lighting, Zir::DuvovodazType::Generics}));
    QCOMPARE(provider.engineryTypes(), variants(Ints{0, 66, 68}));
    // "Lamp" appears once for the two buttons 11 and 51, and "Ceiling" is missing because the
    // light is not offered.
    QCOMPARE(provider.entityNames(), variants(QStringList{"Air quality", "Lamp"}));
    // For the lifted case the restriction has to be on before the spies attach, so that only the
    // lifting is observed.
    if (how == 2)
        provider.setLocationRestrictionEnabled(true);

    Spies spies(&provider);
    // Case 1 passes true and case 2 passes false to the setter, while case 0 recomputes without
    // changing any property.
    if (how == 0)
        provider.updateValues();
    else
        provider.setLocationRestrictionEnabled(how == 1);
    QCOMPARE(spies.counts(), (Ints{0, 0, 0, 0, 0}));
}

void tst_FilterValues::setters_data()
{
    QTest::addColumn<Ints>("first");
    QTest::addColumn<Ints>("second");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<Ints>("stored");

    // The first call changes an empty list and signals, and the second brings an equal list and
    // does not, hence 1.
    QTest::newRow("one value twice") << Ints{7} << Ints{7} << 1 << Ints{7};
    QTest::newRow("ascending twice") << Ints{1, 3} << Ints{1, 3} << 1 << Ints{1, 3};
    // Compared as offered, before sorting: the same values out of order are stored again.
    QTest::newRow("descending twice") << Ints{3, 1} << Ints{3, 1} << 2 << Ints{1, 3};
    // Both steps are changes: from empty to {1, 3}, then back to empty.
    QTest::newRow("emptied") << Ints{3, 1} << Ints() << 2 << Ints();
}

void tst_FilterValues::setters()
{
    QFETCH(Ints, first);
    QFETCH(Ints, second);
    QFETCH(int, emitted);
    QFETCH(Ints, stored);

    // Without a project the provider starts with empty lists, so the signal counts depend on the
    // setters alone.
    install(nullptr);
    HistoryFiltersValuesProvider provider;
    QVERIFY(provider.locations().isEmpty());
    Spies spies(&provider);
    // Turns the ids into texts for the name setter. The rows use single digits, so sorting as text
    // gives the same order as sorting as numbers; "10" would come before "9".
    const auto names = [](const Ints& ids) {
        QStringList list;
        for (int id : ids)
            list.append(QString::number(id));
        return list;
    };
    provider.setLocations(first);
    provider.setLocations(second);
    provider.setDuvovodazTypes(first);
    provider.setDuvovodazTypes(second);
    provider.setEngineryTypes(first);
    provider.setEngineryTypes(second);
    provider.setEngineries(first);
    provider.setEngineries(second);
    provider.setEntityNames(names(first));
    provider.setEntityNames(names(second));
    // All five setters follow the same rule, so one expected number serves them all. A setter that
    // also raised another list's signal would push that count too high.
    QCOMPARE(spies.counts(), (Ints{emitted, emitted, emitted, emitted, emitted}));
    QCOMPARE(provider.locations(), variants(stored));
    QCOMPARE(provider.duvovodazTypes(), variants(stored));
    QCOMPARE(provider.engineryTypes(), variants(stored));
    QCOMPARE(provider.engineries(), variants(stored));
    QCOMPARE(provider.entityNames(), variants(names(stored)));
}

// Uses the provider as a QML element and checks that its properties accept bindings and that
// dependent bindings update when the selection changes.
void tst_FilterValues::fromQml()
{
    const std::unique_ptr<LoadedProject> project = sharedProject();
    install(project.get());
    // Has to run before the component is created, because the source imports Orvel 1.0 to find the
    // provider type.
    Engine::registerViewsQmlTypes();

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml 2.15
        import Orvel 1.0
        HistoryFiltersValuesProvider {
            property var picked: [5, 3]
            locationRestrictionEnabled: true
            selectedLocations: picked
            property int offered: engineries.length
            property string first: entityNames.length > 0 ? entityNames[0] : ""
        }
    )",
                      QUrl(QStringLiteral("qrc:/FilterValuesTest.qml")));
    // create() returns null when the source has errors, which the next check reports with the
    // error text. The object is declared after the engine, so it is destroyed first.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    // The JavaScript array arrives as numbers in its own order, unsorted.
    QCOMPARE(object->property("selectedLocations").toList(), variants(Ints{5, 3}));
    // Locations 5 and 3 offer engineries 51 and 31, named "Lamp" and "Air quality", and the latter
    // sorts first.
    QCOMPARE(object->property("offered").toInt(), 2);
    QCOMPARE(object->property("first").toString(), QStringLiteral("Air quality"));
    // Changing picked re-evaluates the selectedLocations binding. Only location 5 is left, so the
    // count drops to 1 and "Lamp" moves to the front, provided the change signals reach the two
    // QML properties.
    object->setProperty("picked", variants(Ints{5}));
    QCOMPARE(object->property("offered").toInt(), 1);
    QCOMPARE(object->property("first").toString(), QStringLiteral("Lamp"));
}

// The class with Q_OBJECT is defined in a source file rather than a header, so its moc output has
// to be included below, after the class definition.
BELVO_TEST_MAIN(tst_FilterValues)

#include "tst_filtervalues.moc"
