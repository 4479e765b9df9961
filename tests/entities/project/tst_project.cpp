// The project root and its locations over a live registry of recording entities.
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

#include "../registry/GenericEntities.h"
#include "../registry/RegistryProject.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/tiers/DuvovodazObject.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/IModel.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/project/Project.h"
#include "entities/core/base/StatusControl.h"
#include "entities/core/base/StatusControlMakers.h"
#include "model/Linker.h"
#include "model/Location.h"
#include "model/Root.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using Auth::AccessRights;
using RegistryTest::ProjectJson;

namespace {

// A step with sameLevel false leads one level down: childrenAndNeighbours reads down(7) back from
// childrenLocations().
QJsonObject down(int id)
{
    return QJsonObject{{"locationID", id}, {"sameLevel", false}};
}

// The same kind of step with sameLevel true stays beside the location, so its id lands in
// neighbours() and not among the children.
QJsonObject beside(int id)
{
    return QJsonObject{{"locationID", id}, {"sameLevel", true}};
}

QJsonObject model(int id, const QJsonArray& transitions, const QJsonArray& controls = {})
{
    return QJsonObject{{"id", id}, {"transitions", transitions}, {"controls", controls}};
}

// The label follows from the id and not from the name, so location(1, "Hall") carries "L1";
// locationNames compares against that.
QJsonObject location(int id, const QString& name, const QJsonArray& models = {}, const QJsonArray& statusBar = {})
{
    QJsonObject o{{"id", id}, {"name", name}, {"label", QStringLiteral("L%1").arg(id)}, {"models", models}};
    // An empty status bar is left out of the record, so the key is absent instead of holding an
    // empty array.
    if (!statusBar.isEmpty())
        o.insert("statusBar", statusBar);
    return o;
}

// 1 is the project root with the branches 2 (holding 3) and 4.
ProjectJson tree()
{
    // Records go in by ascending id without gaps, so root->locations().at(n) holds id n + 1.
    // accessRights depends on this when it takes at(2) for Office, id 3, and at(3) for South, id
    // 4.
    return ProjectJson()
        .location(location(1, "Site", {model(10, {down(2), down(4)})}))
        .location(location(2, "North", {model(20, {down(3)})}))
        .location(location(3, "Office"))
        .location(location(4, "South"));
}

// Each maker takes the entities built under its class name.
StatusControlMaker makerFor(const QByteArray& className)
{
    // className is captured by value because the maker stays registered after makerFor has
    // returned.
    return [className](QObject* entity) -> Engine::StatusControl* {
        const RegistryTest::Probe* probe = RegistryTest::probe(entity);
        // Null declines the entity, either because it is not one of the recording classes or
        // because it was built under another name. A maker for "PortalObject" therefore ignores a
        // "ScenarioObject".
        if (!probe || probe->built.name != className)
            return nullptr;
        // The control starts without a parent; statusBarControls checks that the location it was
        // made for has become its parent.
        auto* control = new Engine::StatusControl;
        control->setObjectName(QString::fromLatin1(className));
        return control;
    };
}

} // namespace

// Each test writes its project as JSON, turns it into a model root and builds a Project, or single
// ILocation objects, over that root. Tests that need entities also call registry() on the same
// root and hand the result to assignEntities() before they create locations, because a location
// gets only the project and its record and has to find its entities through them. The manager and
// the factory are new for each test.
class TestProject : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The options are made before the first test and kept for the later ones, as cleanup()
        // does not reset them.
        if (!m_options)
            m_options = std::make_unique<System::CoreOptions>();
        m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(true);
        m_factory = std::make_unique<EntityFactory>(FactorySide::Live);
        RegistryTest::addGenericClasses(*m_factory);
    }

    // Qt Test runs this after a failed test too, so makers set by statusBarControls cannot leak
    // into the next test. The registries hold the manager as a bare pointer; the projects using
    // them are locals of the test functions and are gone by now.
    void cleanup()
    {
        for (auto kind : {StatusControlKind::Scenario, StatusControlKind::Portal, StatusControlKind::Dashboard})
            setStatusControlMaker(kind, {});
        m_factory.reset();
        m_manager.reset();
    }

    void locationNames_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("sheduled");
        // One trailing star is a flag and not part of the name: it is cut off and sets sheduled.
        // Only the last one counts, so "Hall**" gives "Hall*", and "*" alone leaves an empty name
        // that is still flagged. A star elsewhere stays in the name.
        QTest::newRow("one star") << "Hall*" << "Hall" << true;
        QTest::newRow("two stars") << "Hall**" << "Hall*" << true;
        QTest::newRow("only a star") << "*" << "" << true;
        QTest::newRow("no star") << "Hall" << "Hall" << false;
        QTest::newRow("star inside") << "Ha*ll" << "Ha*ll" << false;
    }

    void locationNames()
    {
        QFETCH(QString, record);
        QFETCH(QString, name);
        QFETCH(bool, sheduled);
        const auto root = ProjectJson().location(location(1, record)).root();
        Project project(nullptr, true, root);
        ILocation loc(&project, root->locations().at(0).constData(), -1);
        QCOMPARE(loc.name(), name);
        // Reading through the meta-object checks that the property bindings see the same cut name
        // as the C++ getter.
        QCOMPARE(loc.property("name").toString(), loc.name());
        QCOMPARE(loc.sheduled(), sheduled);
        QCOMPARE(loc.label(), QStringLiteral("L1"));
    }

    void childrenAndNeighbours()
    {
        // Both models of Hall lead to 7 and 8. The children are a list that keeps one entry per
        // transition, giving {7, 7}, while the neighbours are a set in which the two 8s become
        // one.
        const auto root = ProjectJson()
                              .location(location(1, "Hall",
                                                 {model(10, {down(7), beside(8)}), model(11, {down(7), beside(8)})}))
                              .location(location(2, "Leaf", {model(12, {beside(8)})}))
                              .root();
        Project project(nullptr, true, root);
        // The parent id is taken as given: the project has no location 5, yet parentId() returns
        // 5.
        ILocation hall(&project, root->locations().at(0).constData(), 5);
        QCOMPARE(hall.childrenLocations(), (std::vector<qint32>{7, 7}));
        QCOMPARE(hall.neighbours(), QSet<qint32>({8}));
        QVERIFY(!hall.isLeaf());
        QCOMPARE(hall.parentId(), 5);
        QCOMPARE(int(hall.iModels().size()), 2);
        QCOMPARE(hall.model(11), hall.iModels().at(1));
        QCOMPARE(hall.model(99), nullptr);
        QCOMPARE(hall.iModels().at(0)->parent(), &hall);

        // Leaf has a neighbour but no way down, which shows that isLeaf() looks at the children
        // only.
        ILocation leaf(&project, root->locations().at(1).constData(), 1);
        QVERIFY(leaf.isLeaf());
        QCOMPARE(leaf.neighbours(), QSet<qint32>({8}));
    }

    void statusBarControls()
    {
        // The status bar mixes three kinds that can have a maker with 31, a light without one, and
        // 99, an id that no entity has. Both must be skipped without ending the walk, since 33
        // comes after them.
        const auto projectJson = ProjectJson()
                                     .enginery(30, "Scenario")
                                     .enginery(31, "DimmingLight")
                                     .enginery(32, "Portal")
                                     .enginery(33, "Dashboard")
                                     .location(location(1, "Hall", {}, {30, 31, 32, 99, 33}));
        const auto root = projectJson.root();
        Project project(nullptr, true, root);
        project.assignEntities(registry(root));

        {
            // With no maker registered nothing is added.
            ILocation bare(&project, root->locations().at(0).constData(), -1);
            QVERIFY(bare.engineries().empty());
        }
        // The makers are set before hall is built; the location above, built and read without
        // them, has no controls.
        setStatusControlMaker(StatusControlKind::Scenario, makerFor("ScenarioObject"));
        setStatusControlMaker(StatusControlKind::Portal, makerFor("PortalObject"));
        setStatusControlMaker(StatusControlKind::Dashboard, makerFor("DashboardObject"));
        ILocation hall(&project, root->locations().at(0).constData(), -1);
        QStringList kinds;
        for (Engine::StatusControl* control : hall.engineries()) {
            kinds << control->objectName();
            QCOMPARE(control->parent(), &hall);
        }
        // The controls keep the order of the status bar ids 30, 32, 33, with no gaps for 31 and
        // 99.
        QCOMPARE(kinds, QStringList({"ScenarioObject", "PortalObject", "DashboardObject"}));
        project.relieveEntities();
    }

    void subsystemsOfTheLocation()
    {
        // The third argument of subsystem() is the location: 40 belongs to 1 and 41 to 2. Hall,
        // with id 1, must therefore list 40 alone and find no Climate subsystem.
        const auto root = ProjectJson()
                              .enginery(5, "DimmingLight")
                              .subsystem(40, "Lighting", 1, {5})
                              .subsystem(41, "Climate", 2, {})
                              .location(location(1, "Hall"))
                              .root();
        Project project(nullptr, true, root);
        project.assignEntities(registry(root));
        ILocation hall(&project, root->locations().at(0).constData(), -1);
        QCOMPARE(int(hall.subgineries().size()), 1);
        DuvovodazShell* lighting = hall.subgineries().at(0);
        QCOMPARE(lighting->devId(), 40);
        QCOMPARE(hall.duvovodazByType(Zir::DuvovodazType::Lighting), lighting);
        QCOMPARE(hall.duvovodazByType(Zir::DuvovodazType::Climate), nullptr);
        // Attaching a location carries over to its subsystems, and detaching it takes that back.
        hall.attach();
        QVERIFY(lighting->isAttached());
        hall.detach();
        QVERIFY(!lighting->isAttached());
        project.relieveEntities();
    }

    void accessRights()
    {
        const auto root = tree().root();
        Project project(nullptr, true, root);
        ILocation office(&project, root->locations().at(2).constData(), 2);
        // The spy stays on office through the whole test, so the counts below add up over all the
        // steps.
        QSignalSpy changed(&office, &ILocation::accessRightsChanged);
        QCOMPARE(office.accessRights(), AccessRights::None);

        // No installed rights: everything is Editor.
        office.invalidateAccessRights(true);
        QCOMPARE(office.accessRights(), AccessRights::Editor);
        // The second call arrives at Editor again and must not emit, so the count stays at 1.
        office.invalidateAccessRights(true);
        QCOMPARE(changed.count(), 1);

        // With true the rights are looked up under the location's own id, here 3, which the map
        // gives as Reviewer.
        project.initAR({{3, AccessRights::Reviewer}});
        office.invalidateAccessRights(true);
        QCOMPARE(office.accessRights(), AccessRights::Reviewer);
        // By project (-1), which the map does not name.
        office.invalidateAccessRights(false);
        QCOMPARE(office.accessRights(), AccessRights::None);
        // An installed but empty map is not the same as no map: it grants None to every id, while
        // releaseAR() brings back the Editor default.
        project.initAR({});
        QCOMPARE(project.getAccessRights(3), AccessRights::None);
        project.releaseAR();
        QCOMPARE(project.getAccessRights(3), AccessRights::Editor);
        // The three signals are None to Editor, Editor to Reviewer and Reviewer to None.
        // Installing and releasing rights emits nothing on office by itself; only
        // invalidateAccessRights() makes it look again.
        QCOMPARE(changed.count(), 3);

        // A location that is not the child of a project never changes.
        ILocation orphan(nullptr, root->locations().at(3).constData(), 1);
        orphan.invalidateAccessRights(true);
        QCOMPARE(orphan.accessRights(), AccessRights::None);
    }

    void userLocations()
    {
        auto root = tree().root();
        const auto linker = QSharedPointer<Zir::Linker>::create(root);
        Project project(nullptr, true, root);
        QCOMPARE(project.rootLocId(), 1);
        QSignalSpy userChanged(&project, &Project::userLocIdChanged);
        QSignalSpy homeChanged(&project, &Project::homeLocIdChanged);

        // The user root is the project root: every location is the user's, the home moves in.
        project.updateUserLocations(1, root, linker);
        QCOMPARE(project.locationIds(), (std::vector<int>{1, 2, 3, 4}));
        QCOMPARE(project.homeLocId(), 1);
        // Home 3 lies inside the tree of user root 1, so the following update with the same root
        // must leave it alone.
        project.setHomeLocationId(3);
        project.updateUserLocations(1, root, linker);
        QCOMPARE(project.homeLocId(), 3);
        QCOMPARE(project.location(3)->parentId(), 2);
        QCOMPARE(project.locationName(4), QStringLiteral("South"));

        // Moving the user root to another branch: the old branch goes, the home follows.
        QPointer<ILocation> north = project.location(2);
        // South has no children, so the user's tree shrinks to {4}. Home 3 is no longer in it and
        // falls back to the new user root.
        project.updateUserLocations(4, root, linker);
        QCOMPARE(project.locationIds(), (std::vector<int>{4}));
        QVERIFY(north.isNull());
        QCOMPARE(project.homeLocId(), 4);
        QCOMPARE(project.userLocId(), 4);
        QCOMPARE(project.location(3), nullptr);
        QCOMPARE(project.locationName(3), QString());
        // Each of the three updates emits userLocIdChanged, even the second, which repeats root 1.
        // The home signal counts real moves: to 1, to 3 and to 4.
        QCOMPARE(userChanged.count(), 3);
        QCOMPARE(homeChanged.count(), 3);

        QVERIFY(project.isUserLocation(4, linker));
        // Location 1 is the parent of user root 4, and being above the user root does not make a
        // location the user's.
        QVERIFY(!project.isUserLocation(1, linker));
        QVERIFY(!project.isUserLocation(-1, linker));
    }

    void parentCycleEndsTheWalk()
    {
        // 5 and 6 name each other as children; 1 is the root.
        auto root = ProjectJson()
                        .location(location(1, "Site", {model(10, {down(2)})}))
                        .location(location(2, "North"))
                        .location(location(5, "A", {model(50, {down(6)})}))
                        .location(location(6, "B", {model(60, {down(5)})}))
                        .root();
        const auto linker = QSharedPointer<Zir::Linker>::create(root);
        Project project(nullptr, true, root);
        project.updateUserLocations(2, root, linker);
        // Climbing from 5 gives 6, then 5 again, and never meets 2 or the project root. A walk
        // that failed to notice the loop would show up here as a hang instead of a failed
        // comparison.
        QVERIFY(!project.isUserLocation(5, linker));
        QVERIFY(!project.isUserLocation(6, linker));
        QVERIFY(project.isUserLocation(2, linker));
    }

    void activeControl()
    {
        // Both locations show enginery 7, but only the control in Room is clickable. Site comes
        // first in the tree, so answering 2 proves that the flag decides and not the order.
        auto root = ProjectJson()
                        .location(location(1, "Site", {model(10, {down(2)}, {QJsonObject{{"engineryID", 7}, {"clickable", false}}})}))
                        .location(location(2, "Room", {model(20, {}, {QJsonObject{{"engineryID", 7}, {"clickable", true}}})}))
                        .root();
        const auto linker = QSharedPointer<Zir::Linker>::create(root);
        Project project(nullptr, true, root);
        project.updateUserLocations(1, root, linker);
        QCOMPARE(project.locationIdWithActiveControl(7), 2);
        // No location has a control for 8, and 0 reports that.
        QCOMPARE(project.locationIdWithActiveControl(8), 0);
    }

    void pin()
    {
        // The root is not const because loadHeader() changes it, giving the project the id 5 and
        // the PIN before Project is built over it.
        auto root = ProjectJson().root();
        root->loadHeader(R"({"header":{"project":{"id":5,"name":"P","pin":"Ab12"}}})");
        Project project(nullptr, false, root);
        QCOMPARE(project.id(), 5);
        QVERIFY(!project.forceInit);
        // The PIN has to match exactly: another case, a trailing space or a null string is
        // refused.
        QVERIFY(project.checkPin(QStringLiteral("Ab12")));
        QVERIFY(!project.checkPin(QStringLiteral("ab12")));
        QVERIFY(!project.checkPin(QStringLiteral("Ab12 ")));
        QVERIFY(!project.checkPin(QString()));
        // Without its records a project has no PIN, not an empty one that the empty text matches.
        Project bare(nullptr, false, QSharedDataPointer<Zir::Root>());
        QVERIFY(!bare.checkPin(QString()));
        QVERIFY(!bare.checkPin(QStringLiteral("Ab12")));
    }

    void presets()
    {
        const auto root = ProjectJson().location(location(1, "Site")).root();
        Project project(nullptr, true, root);
        // The preset messages sent through topics() below reach the project only between this call
        // and relieveEntities().
        project.assignEntities(registry(root));
        QSignalSpy changed(&project, &Project::presetsChanged);
        const QString base = QStringLiteral("Project/%1/Local/Preset/ButtonPreset").arg(project.id());

        // One level below the registered topic, as the gateway sends them.
        m_manager->topics()->processItem(base + "/7", R"({"name":"Seven","isToggle":true})");
        m_manager->topics()->processItem(base + "/10", R"({"handlers":[]})");
        // The last part of the topic is the key and the payload's name the value. A preset without
        // a name is still listed, with an empty text.
        QCOMPARE(project.getPresetsMap(), (QVariantMap{{"7", "Seven"}, {"10", ""}}));
        QCOMPARE(changed.count(), 2);

        BelvoTest::MessageCapture cap;
        // "[1,2" is cut off JSON of four bytes, hence "payload len: 4". It logs one critical
        // message and leaves preset 7 as it was.
        project.ProcessItem(base + "/7", "[1,2", 0);
        QCOMPARE(cap.texts(QtCriticalMsg).size(), 1);
        QVERIFY(cap.texts(QtCriticalMsg).at(0).startsWith("error loading payload, topic: " + base + "/7 parse error:"));
        QVERIFY(cap.texts(QtCriticalMsg).at(0).endsWith("payload len: 4"));
        // A last topic part that is not a number is dropped; the count still being 2 covers this
        // call and the broken payload before it.
        project.ProcessItem(base + "/x", R"({"name":"X"})", 0);
        QCOMPARE(changed.count(), 2);

        // An empty payload means removal and not a parse error: 7 leaves the map and the change is
        // signalled.
        project.ProcessItem(base + "/7", QByteArray(), 0);
        QCOMPARE(project.getPresetsMap(), (QVariantMap{{"10", ""}}));
        QCOMPARE(changed.count(), 3);

        project.relieveEntities();
        // After the release the topic no longer leads to the project, so this message changes
        // nothing and the count stays at 3.
        m_manager->topics()->processItem(base + "/4", R"({"name":"Four"})");
        QCOMPARE(changed.count(), 3);
        QCOMPARE(project.entities(), nullptr);
    }

    void qmlReadsTheContainers()
    {
        registerEntityCoreQmlTypes();
        // The second arrangement is an empty object and still counts, so QML must see two. No
        // record exists for neighbour 3; neighbours are bare ids and are counted all the same.
        auto root = ProjectJson()
                        .enginery(5, "DimmingLight")
                        .subsystem(40, "Lighting", 1, {5})
                        .location(QJsonObject{{"id", 1},
                                              {"name", "Site*"},
                                              {"arrangements", QJsonArray{QJsonObject{{"title", "a"}}, QJsonObject{}}},
                                              {"models", QJsonArray{model(10, {down(2), beside(3)})}}})
                        .location(location(2, "Room"))
                        .root();
        const auto linker = QSharedPointer<Zir::Linker>::create(root);
        Project project(nullptr, true, root);
        project.assignEntities(registry(root));
        project.updateUserLocations(1, root, linker);

        // The engine comes after the project and the QML object after the engine, so they are
        // destroyed in the opposite order and no binding outlives what it reads.
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("project", &project);
        QQmlComponent component(&engine);
        component.setData(R"(import QtQml 2.15
QtObject {
    property var site: project.location(1)
    property int children: site.childrenLocations.length
    property int firstChild: site.childrenLocations[0]
    property int neighbours: site.neighbours.length
    property int views: site.arrangements.length
    property int models: site.iModels.length
    property int modelId: site.iModels[0].id
    property int groups: site.subgineries.length
    property int controls: site.engineries.length
    property int rights: site.accessRights
    property int user: project.userLocId
    property int ids: project.locationIds().length
})",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("children").toInt(), 1);
        QCOMPARE(object->property("firstChild").toInt(), 2);
        QCOMPARE(object->property("neighbours").toInt(), 1);
        QCOMPARE(object->property("views").toInt(), 2);
        QCOMPARE(object->property("models").toInt(), 1);
        QCOMPARE(object->property("modelId").toInt(), 10);
        QCOMPARE(object->property("groups").toInt(), 1);
        // The record has no status bar, so the list is empty but still has a length that QML can
        // read.
        QCOMPARE(object->property("controls").toInt(), 0);
        QCOMPARE(object->property("user").toInt(), 1);
        // The ids are user root 1 and its child 2; the neighbour 3 is not part of the tree.
        QCOMPARE(object->property("ids").toInt(), 2);

        // The rights binding follows its signal.
        QCOMPARE(object->property("rights").toInt(), int(AccessRights::None));
        project.location(1)->invalidateAccessRights(true);
        QCOMPARE(object->property("rights").toInt(), int(AccessRights::Editor));

        // The type is known to QML for reading only, so creating one there must fail with the
        // registered message.
        QQmlComponent create(&engine);
        create.setData("import Orvel 1.0\nILocation {}", QUrl());
        QVERIFY(create.isError());
        QVERIFY(create.errorString().contains("ILocation uncreatable"));
        project.relieveEntities();
    }

private:
    // The root must be the one the project was built over, so that the ids in the locations match
    // the entities. The factory has to be filled before this call, as init() does, because build()
    // creates the entities from it.
    QSharedPointer<OVLEntities> registry(const QSharedDataPointer<Zir::Root>& root)
    {
        auto made = QSharedPointer<OVLEntities>::create(m_manager.get(), nullptr, nullptr, 17, *m_factory);
        RegistryTest::build(*made, root);
        return made;
    }

    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<EntityFactory> m_factory;
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;
};

BELVO_TEST_MAIN(TestProject)
#include "tst_project.moc"
