// The live registry over a project read by the model's own readers, with recording entity
// classes on every tier and a real loader thread.
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QtTest>

#include "app/settings/CoreOptions.h"

#include "GenericEntities.h"
#include "RegistryCases.h"
#include "RegistryProject.h"
#include "entities/core/alerts/AlarmsMapObject.h"
#include "entities/core/registry/CoreEntities.h"
#include "entities/core/dali/DaliMediator.h"
#include "entities/core/registry/EntityFactory.h"
#include "support/RecordingScheduler.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/SopraMediator.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

using RegistryTest::built;
using RegistryTest::logged;

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using RegistryTest::ProjectJson;

namespace Vesk::Orvel::Logic::Entities {

// Stands for the security family's camera, which door phones look for by class.
class CameraObject : public RegistryTest::GDevice
{
    Q_OBJECT
public:
    using GDevice::GDevice;
};

} // namespace Vesk::Orvel::Logic::Entities

namespace {

// Made-up addresses that are only passed along and compared; reading through them would crash.
// They differ so that a test can tell which of the two controllers an entity was given.
auto* const events = reinterpret_cast<Logic::IAlertController*>(0x1000);
auto* const alarms = reinterpret_cast<Logic::IAlertController*>(0x2000);

// Records which indicators the registry hands over, and with which controller, in place of the
// base class's handling, which is not called.
class TestAlarmsMap : public AlarmsMapObject
{
    Q_OBJECT
public:
    using AlarmsMapObject::AlarmsMapObject;
    void initHandling(const QSharedPointer<EngineryObject>& indicator, const QSharedDataPointer<Zir::Root>&,
                      const QSharedPointer<Zir::Linker>&, Logic::IAlertController* controller) override
    {
        handled.append(qMakePair(indicator->devId(), controller));
    }
    QVector<QPair<int, Logic::IAlertController*>> handled;
};

// A manager that can also fill, and only counts the requests. GManager has to stay the first base,
// because moc expects the QObject side first in multiple inheritance.
class TestMailbox : public RegistryTest::GManager, public BelvoTest::RecordingScheduler
{
    Q_OBJECT
public:
    using GManager::GManager;
    void startFilling() override { ++started; }
    void stopFilling() override { ++stopped; }
    int started = 0;
    int stopped = 0;
};

// Not derived from std::exception, so a handler for that type misses it and only a catch-all stops
// it.
struct NotAnException
{
};

// Fails in its constructor in one of two ways, picked by the record's id: an odd id throws a type
// with no message, an even id throws a runtime_error whose text should reach the log.
class ThrowingDevice : public RegistryTest::GDevice
{
    Q_OBJECT
public:
    ThrowingDevice(const QByteArray& name, ArgKind kind, const DeviceArgs& a) : GDevice(name, kind, a)
    {
        // Thrown after the bases registered their reader, so their undoing is tested too.
        if (a.record->get_id() % 2)
            throw NotAnException();
        throw std::runtime_error("bad attributes");
    }
};

// Registers Cls under a name so that each object learns the name and argument kind it was built
// with. The function has to return void, because QVERIFY leaves it with a plain return; that ends
// this helper only, and the caller goes on with the failure recorded.
template<class Cls, class Args>
void addAs(EntityFactory& factory, const char* name, ArgKind kind)
{
    // The lambda captures this copy because the factory calls it later, during a build.
    const QByteArray key(name);
    QVERIFY(factory.add<Args>(name, [key, kind](const Args& args) { return QSharedPointer<Cls>::create(key, kind, args); }));
}

// Keeps the order of the list, so comparisons made with it check the build order as well as the
// members.
QVector<int> ids(const std::vector<EngineryObject*>& list)
{
    QVector<int> out;
    for (EngineryObject* e : list)
        out.append(e->devId());
    return out;
}

} // namespace

// Most tests describe a small project, build it with make() and look at what the recording classes
// noted. The registry is a local of the test and is destroyed before cleanup() resets the factory
// and the manager.
class TestOVLEntities : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyProject();
    void buildOrderAndLinks_data();
    void buildOrderAndLinks();
    void meterRecordsSetMercurySilently();
    void daliProviderWithoutManager();
    void hardwareParents();
    void doorPhones();
    void alertHookWhereTheBuildCallsIt();
    void indicatorsJoinTheAlarmsMap();
    void mediatorsAndMailboxes();
    void lookupsLogTheirMiss_data();
    void lookupsLogTheirMiss();
    void throwingConstructor();
    void builtOnLoaderThreadRunsOnMain();
    void destructionLeavesNoRegistration();
    void qmlSeesTheLists();

private:
    QSharedPointer<OVLEntities> make(const QSharedDataPointer<Zir::Root>& root);

    // Made once and kept across tests. The registry is not handed this object, yet the Ews manager
    // must end up with exactly this one, as mediatorsAndMailboxes checks.
    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<EntityFactory> m_factory;
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;
};

// The specific classes are registered ahead of the generic ones, so that names such as
// CameraObject lead to them. The source is set to Demo again for every test, since the options
// object outlives each of them.
void TestOVLEntities::init()
{
    if (!m_options)
        m_options = std::make_unique<System::CoreOptions>();
    m_options->setProjectSrc(ProjectSrc::Demo);
    m_manager = std::make_unique<BelvoTest::RecordingNavoManager>();
    m_factory = std::make_unique<EntityFactory>(FactorySide::Live);
    QVERIFY(m_factory->add<TestAlarmsMap>("AlarmsMapObject"));
    QVERIFY(m_factory->add<SopraMediator>("SopraMediator"));
    QVERIFY(m_factory->add<DaliMediator>("DaliMediator"));
    addAs<CameraObject, DeviceArgs>(*m_factory, "CameraObject", ArgKind::Device);
    // With the Demo source, a manager of type Ews is built from this name. Its argument kind
    // includes the options, which the Ubro registration below does without.
    addAs<TestMailbox, ManagerArgs>(*m_factory, "EwsDemoObject", ArgKind::ManagerOptions);
    addAs<TestMailbox, ManagerArgs>(*m_factory, "UbroObject", ArgKind::Manager);
    RegistryTest::addGenericClasses(*m_factory);
}

void TestOVLEntities::cleanup()
{
    m_factory.reset();
    m_manager.reset();
}

QSharedPointer<OVLEntities> TestOVLEntities::make(const QSharedDataPointer<Zir::Root>& root)
{
    // The order of the two controllers matters: events goes to the entities' alert hook and alarms
    // to the alarms map. The number 17 comes back as the device id of the alarms map.
    auto registry = QSharedPointer<OVLEntities>::create(m_manager.get(), events, alarms, 17, *m_factory);
    RegistryTest::build(*registry, root);
    return registry;
}

void TestOVLEntities::emptyProject()
{
    const auto registry = make(ProjectJson().root());
    QVERIFY(registry->alarmsMap());
    QCOMPARE(registry->alarmsMap()->name(), QStringLiteral("AlarmsMap"));
    QCOMPARE(registry->alarmsMap()->devId(), 17);
    QCOMPARE(registry->alarmsMap()->parent(), registry.data());
    // The alarms map is there even for an empty project, so the count is one, or two when there is
    // a history.
    QCOMPARE(registry->children().size(), registry->history() ? 2 : 1);
    QVERIFY(registry->engineryObjects().empty() && registry->duvovodazObjects().empty());
    QVERIFY(!registry->hasDali());
    QVERIFY(!registry->hasMercury());
}

void TestOVLEntities::buildOrderAndLinks_data()
{
    RegistryTest::addBuildCases();
}

void TestOVLEntities::buildOrderAndLinks()
{
    QFETCH(ProjectJson, project);
    QFETCH(QStringList, live);
    // Shares its rows with the simulated registry's test but takes the "live" column, so one
    // project can expect a different build on each side.
    RegistryTest::runBuildCase<OVLEntities>([&] { return make(project.root()); }, live, *m_manager);
}

// Mercury records raise the flag but build no manager and no provider, and unlike an unknown
// manager type they leave no message.
void TestOVLEntities::meterRecordsSetMercurySilently()
{
    // Set up before the build, because the messages in question come from building.
    BelvoTest::MessageCapture cap(false);
    const auto registry = make(ProjectJson()
                                   .manager(1, "Mercury", 0)
                                   .provider(2, "MercuryElectricMeter", 1)
                                   .provider(3, "MercuryElectricMeter", 1)
                                   .root());
    QVERIFY(registry->hasMercury());
    QVERIFY(!registry->hasDali());
    QVERIFY(registry->managers().empty() && registry->providers().empty());
    QCOMPARE(logged(cap), QStringList());
}

// The provider record alone is enough to set the Dali flag. Its manager is of an unknown type, so
// that is logged with type and id, and the provider is built without a parent.
void TestOVLEntities::daliProviderWithoutManager()
{
    BelvoTest::MessageCapture cap(false);
    const auto registry = make(ProjectJson().manager(1, "Teletask", 0).provider(2, "DaliDimmer", 1).root());
    QVERIFY(registry->hasDali());
    QVERIFY(registry->managers().empty());
    QCOMPARE(logged(cap, QtDebugMsg), QStringList{QStringLiteral("Unknown manager type: Teletask 1")});
    QVERIFY(!registry->getProvider(2)->zirParent());
}

void TestOVLEntities::hardwareParents()
{
    const auto registry = make(ProjectJson()
                                   .server(1, "Sopra")
                                   .server(2, "Unknown")
                                   .manager(10, "Dali", 1)
                                   .manager(11, "Ubro", 2)
                                   .manager(12, "Vintra", 99)
                                   .provider(20, "DaliDimmer", 10)
                                   .provider(21, "UbroDimmer", 11)
                                   .provider(22, "VintraRelay", 42)
                                   .root());
    // The cast gives both sides of the comparison the same pointer type, which QCOMPARE needs.
    QCOMPARE(registry->getProvider(20)->zirParent(), qSharedPointerCast<IEntity>(registry->getManager(10)));
    QCOMPARE(registry->getManager(10)->zirParent(), qSharedPointerCast<IEntity>(registry->getServer(1)));
    // The path starts at the nearest parent and leads upwards, here manager 10 and then server 1,
    // without the provider itself.
    QCOMPARE(registry->getProvider(20)->makePath(), (QVector<int>{10, 1}));
    QCOMPARE(built(registry->getServer(1).data()).list, QVector<int>{10});
    QCOMPARE(built(registry->getManager(10).data()).list, QVector<int>{20});
    // A manager whose server builds nothing, and one of a server that does not exist.
    QVERIFY(!registry->getManager(11)->zirParent());
    // Manager 12 names server 99, which is not in the project; it is still built, only without a
    // parent.
    QVERIFY(!registry->getManager(12)->zirParent());
    // A missing server breaks the chain only at the manager. Provider 21 still gets manager 11,
    // while provider 22 names manager 42, which does not exist, and gets none.
    QVERIFY(registry->getProvider(21)->zirParent());
    QVERIFY(!registry->getProvider(22)->zirParent());
    QVERIFY(registry->hasDali());
}

void TestOVLEntities::doorPhones()
{
    // Builds the attributes of a door phone that takes its video from a camera. Zero leaves the id
    // out altogether and does not write an id of 0.
    const auto phone = [](int camera) {
        QJsonObject video{{"source", "Camera"}};
        if (camera)
            video.insert("id", camera);
        return QJsonObject{{"sip", QJsonObject{{"address", "sip:door@127.0.0.1"}}}, {"video", video}};
    };
    BelvoTest::MessageCapture cap(false);
    const auto registry = make(ProjectJson()
                                   .enginery(1, "Camera")
                                   .enginery(2, "Fan")
                                   .enginery(10, "DoorPhone")
                                   .enginery(11, "DoorPhone", {}, phone(0))
                                   .enginery(12, "DoorPhone", {}, phone(1))
                                   .enginery(13, "DoorPhone", {}, phone(77))
                                   .enginery(14, "DoorPhone", {}, phone(2))
                                   .root());
    // Phone 11 is missing: it asks for a camera but names none. Phone 10, with no attributes at
    // all, is built, and so are the phones whose camera id leads nowhere useful.
    QCOMPARE(ids(registry->engineryObjects()), (QVector<int>{1, 2, 10, 12, 13, 14}));
    QCOMPARE(built(registry->getEnginery(10).data()).camera, nullptr);
    QCOMPARE(built(registry->getEnginery(12).data()).camera, registry->getEnginery(1).data());
    QCOMPARE(built(registry->getEnginery(13).data()).camera, nullptr);
    // Id 2 exists but is a fan, so the class check turns it down. The lookup itself succeeded,
    // which is why the log below has a line for 77 and none for 2.
    QCOMPARE(built(registry->getEnginery(14).data()).camera, nullptr);
    QCOMPARE(built(registry->getEnginery(12).data()).kind, ArgKind::DoorPhone);
    // The camera reaches the phone through its own argument and is not counted among linked
    // devices.
    QVERIFY(built(registry->getEnginery(12).data()).list.isEmpty());
    QCOMPARE(logged(cap, QtDebugMsg).filter(QStringLiteral("not found")),
             QStringList{QStringLiteral("Enginery not found: 77")});
}

// Every tier takes part here, because the hook is called on servers, managers, providers, ordinary
// devices and subsystems, but not on lighting areas or door phones.
void TestOVLEntities::alertHookWhereTheBuildCallsIt()
{
    const auto registry = make(ProjectJson()
                                   .server(1, "Ferro")
                                   .manager(2, "Vintra", 1)
                                   .provider(3, "VintraDimmer", 2)
                                   .enginery(4, "DimmingLight", {3})
                                   .enginery(5, "LightingArea", {3})
                                   .enginery(6, "DoorPhone")
                                   .enginery(7, "VentilationUnit")
                                   .subsystem(8, "Lighting", 1, QJsonArray{4, 5})
                                   .root());
    const auto controllerOf = [](const QObject* entity) { return RegistryTest::probe(entity)->controller; };
    QCOMPARE(controllerOf(registry->getServer(1).data()), events);
    QCOMPARE(controllerOf(registry->getManager(2).data()), events);
    QCOMPARE(controllerOf(registry->getProvider(3).data()), events);
    QCOMPARE(controllerOf(registry->getEnginery(4).data()), events);
    QCOMPARE(controllerOf(registry->getEnginery(7).data()), events);
    QCOMPARE(controllerOf(registry->getDuvovodaz(8).data()), events);
    // Counts the calls instead of looking at the controller, since a null controller could also
    // come from a call that passed null.
    QCOMPARE(RegistryTest::probe(registry->getEnginery(5).data())->controllerCalls, 0);
    QCOMPARE(RegistryTest::probe(registry->getEnginery(6).data())->controllerCalls, 0);
}

void TestOVLEntities::indicatorsJoinTheAlarmsMap()
{
    const auto registry = make(ProjectJson().enginery(1, "Indicator").enginery(2, "Button").enginery(3, "Indicator").root());
    // The cast succeeds only if the registry built its map from the class registered in init(),
    // which is the one that records.
    const auto* map = qobject_cast<TestAlarmsMap*>(registry->alarmsMap().data());
    QVERIFY(map);
    // The button between the indicators is passed over, the order is that of the project, and the
    // controller is the alarms one, not the events one the entities get.
    QCOMPARE(map->handled, (QVector<QPair<int, Logic::IAlertController*>>{{1, alarms}, {3, alarms}}));
}

void TestOVLEntities::mediatorsAndMailboxes()
{
    const auto registry = make(ProjectJson()
                                   .server(1, "Sopra")
                                   .server(2, "Ferro")
                                   .server(3, "Sopra")
                                   .manager(10, "Dali", 1)
                                   .manager(11, "Ubro", 1)
                                   .manager(12, "KestraDali", 1)
                                   .manager(13, "Ews", 1)
                                   .manager(14, "Vintra", 2)
                                   .root());
    // Another made-up address, good only for checking that the mediators hand back what they were
    // given.
    Rozodu::Scan* const scan = reinterpret_cast<Rozodu::Scan*>(0x3000);
    registry->fillSopraMediators(true);
    registry->fillDaliMediators(false, scan);
    // One mediator for each Sopra server, in project order: servers 1 and 3 count and the Ferro
    // server 2 is skipped, so index 1 belongs to server 3.
    QCOMPARE(registry->sopraMediators().size(), 2);
    QCOMPARE(registry->sopraMediators().at(1)->server(), registry->getServer(3));
    // Managers 10, 12 and 14 get a mediator, while Ubro and Ews do not. The Vintra manager
    // therefore counts although its type name does not mention Dali.
    QCOMPARE(registry->daliMediators().size(), 3);
    QCOMPARE(registry->daliMediators().at(2)->manager(), registry->getManager(14));
    QCOMPARE(registry->daliMediators().at(0)->scan(), scan);
    // Without a parent the mediator is not among the registry's children, so Qt's parent-child
    // cleanup does not delete it.
    QVERIFY(!registry->sopraMediators().at(0)->parent());

    // Only the Ews manager is a mailbox here, although the Ubro one could fill too.
    registry->ewsStartFilling();
    // Two starts and one stop give unequal counts, so swapped calls would show, and so would a
    // registry that swallowed the repeated start.
    registry->ewsStartFilling();
    registry->ewsStopFilling();
    const auto* ews = dynamic_cast<TestMailbox*>(registry->getManager(13).data());
    const auto* ubro = dynamic_cast<TestMailbox*>(registry->getManager(11).data());
    QVERIFY(ews && ubro);
    QCOMPARE(ews->started, 2);
    QCOMPARE(ews->stopped, 1);
    // Both counters begin at zero and only grow, so a sum of zero means that neither was touched.
    QCOMPARE(ubro->started + ubro->stopped, 0);
    QCOMPARE(built(ews).options, static_cast<QObject*>(m_options.get()));
}

// One row per tier. The first column selects the lookup and the second is the exact line expected,
// so a change to a message's wording has to be made here too.
void TestOVLEntities::lookupsLogTheirMiss_data()
{
    QTest::addColumn<QString>("tier");
    QTest::addColumn<QString>("line");
    QTest::newRow("server") << "server" << "Server not found: 70";
    QTest::newRow("manager") << "manager" << "Manager not found: 70";
    QTest::newRow("provider") << "provider" << "Provider not found: 70";
    QTest::newRow("enginery") << "enginery" << "Enginery not found: 70";
    QTest::newRow("duvovodaz") << "duvovodaz" << "Duvovodaz not found: 70";
}

void TestOVLEntities::lookupsLogTheirMiss()
{
    QFETCH(QString, tier);
    QFETCH(QString, line);
    const auto registry = make(ProjectJson().subsystem(1, "Lighting", 3, QJsonArray()).root());
    // Starts after the build, so that messages from building cannot get into the comparison, which
    // expects exactly one line.
    BelvoTest::MessageCapture cap(false);
    bool null = false;
    if (tier == "server")
        null = registry->getServer(70).isNull();
    else if (tier == "manager")
        null = registry->getManager(70).isNull();
    else if (tier == "provider")
        null = registry->getProvider(70).isNull();
    else if (tier == "enginery")
        null = registry->getEnginery(70).isNull();
    else
        null = registry->getDuvovodaz(70).isNull();
    QVERIFY(null);
    QCOMPARE(logged(cap, QtDebugMsg), QStringList{line});
    // Groups are found by the subsystem's group number, 3 here, and not by its id 1. An unknown
    // group gives an empty result.
    QVERIFY(registry->getGroups(4).isEmpty());
    QCOMPARE(registry->getGroups(3).size(), 1);
}

// A constructor that throws must cost only its own entity: the build goes on, the failure is
// logged as critical and nothing of the device stays registered.
void TestOVLEntities::throwingConstructor()
{
    // Replaces the factory from init(), where FanObject already belongs to a generic class. In the
    // new one the throwing class is registered before the generic ones are added.
    m_factory = std::make_unique<EntityFactory>(FactorySide::Live);
    addAs<ThrowingDevice, DeviceArgs>(*m_factory, "FanObject", ArgKind::Device);
    RegistryTest::addGenericClasses(*m_factory);

    BelvoTest::MessageCapture cap(false);
    const auto registry =
        make(ProjectJson().enginery(1, "Fan").enginery(2, "Thermoregulator").enginery(4, "Fan").root());
    // Device 2 stands between the two failing ones, so its presence shows that the build carried
    // on after the first failure, and the message for 4 shows that it got past 2.
    QCOMPARE(ids(registry->engineryObjects()), QVector<int>{2});
    // Id 1 is odd and throws the type without a message, which is logged as unknown; id 4 is even
    // and its exception's own text is logged.
    QCOMPARE(logged(cap, QtCriticalMsg),
             (QStringList{QStringLiteral("Entity not built: FanObject (Fan, id 1): unknown exception"),
                          QStringLiteral("Entity not built: FanObject (Fan, id 4): bad attributes")}));
    // The half-built devices took their registrations with them.
    auto& vm = m_manager->variableManager();
    QVERIFY(!vm.classIdReader({1, int(RegistryTest::probeClass)}));
    QVERIFY(!vm.classIdReader({4, int(RegistryTest::probeClass)}));
    // The counterpart to the two checks above: the lookup does find a device that was built, so an
    // empty result for 1 and 4 is not just a wrong key.
    QVERIFY(vm.classIdReader({2, int(RegistryTest::probeClass)}));
}

// Builds on a loader thread and then checks that every tier, and the alarms map too, has moved to
// the main thread together with the registry.
void TestOVLEntities::builtOnLoaderThreadRunsOnMain()
{
    const auto root = ProjectJson()
                          .server(1, "Sopra")
                          .manager(2, "Dali", 1)
                          .provider(3, "DaliDimmer", 2)
                          .enginery(4, "DimmingLight", {3})
                          .enginery(5, "LightingArea", {3})
                          .subsystem(6, "Lighting", 1, QJsonArray{4, 5})
                          .root();
    QThread* loader = nullptr;
    const auto registry = RegistryTest::onLoaderThread<OVLEntities>([&] {
        // Noted inside the build function, to prove below that the build really took place on
        // another thread.
        loader = QThread::currentThread();
        return make(root);
    });
    QVERIFY(loader && loader != QThread::currentThread());

    QVector<QObject*> objects{registry.data(), registry->alarmsMap().data(), registry->getServer(1).data(),
                              registry->getManager(2).data(), registry->getProvider(3).data(),
                              registry->getEnginery(4).data(), registry->getEnginery(5).data(),
                              registry->getDuvovodaz(6).data()};
    // Eight calls on the main thread add up to 8. If one ran elsewhere the sum would be 107, and
    // the wait below would time out.
    int ran = 0;
    for (QObject* object : objects) {
        QVERIFY(object);
        QCOMPARE(object->thread(), QThread::currentThread());
        // Queued, so that the call has to go through the event loop of the thread that owns the
        // object.
        QMetaObject::invokeMethod(
            object, [&ran] { ran += QThread::currentThread() == qApp->thread() ? 1 : 100; }, Qt::QueuedConnection);
    }
    QTRY_COMPARE(ran, objects.size());
}

void TestOVLEntities::destructionLeavesNoRegistration()
{
    QPointer<QObject> watched;
    {
        const auto registry = make(ProjectJson()
                                       .server(1, "Sopra")
                                       .manager(2, "Dali", 1)
                                       .provider(3, "DaliDimmer", 2)
                                       .enginery(4, "DimmingLight", {3})
                                       .enginery(5, "LightingArea", {3})
                                       .enginery(6, "Camera")
                                       .enginery(7, "DoorPhone")
                                       .enginery(8, "VentilationUnit", {}, {{"engineries", QJsonArray{4}}})
                                       .subsystem(9, "Air", 1, QJsonArray{4, 8})
                                       .root());
        // Both sets of mediators are filled as well, since they refer to servers and managers and
        // could otherwise keep those alive unnoticed.
        registry->fillSopraMediators(true);
        registry->fillDaliMediators(true, nullptr);
        QCOMPARE(registry->engineryObjects().size(), size_t(5));
        // Device 4 is named by the ventilation unit and by the subsystem besides being in the
        // registry's own list, so it is deleted only if all of them let go of it.
        watched = registry->getEnginery(4).data();
        // Shows that the readers were there to begin with; without it, the checks after the block
        // could pass for a project that registered nothing.
        for (int id : {1, 2, 3, 4, 5, 6, 7, 8})
            QVERIFY(m_manager->variableManager().classIdReader({id, int(RegistryTest::probeClass)}));
    }
    // Tells deletion apart from mere unregistering: the object itself must be gone, not only its
    // reader.
    QVERIFY(watched.isNull());
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8})
        QVERIFY(!m_manager->variableManager().classIdReader({id, int(RegistryTest::probeClass)}));
}

void TestOVLEntities::qmlSeesTheLists()
{
    // Has to run before the engine reads the lists, because QML can index a vector of these
    // pointers only once its type is registered.
    OVLEntities::registerTypes();
    const auto registry = make(ProjectJson()
                                   .provider(1, "DaliRelay", 0)
                                   .enginery(2, "Fan")
                                   .enginery(3, "Button")
                                   .subsystem(4, "Climate", 1, QJsonArray{2})
                                   .root());
    // Declared after the registry and so destroyed before it, which means the context property
    // does not outlive the object it points to.
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("entities"), registry.data());
    // An expression that fails gives an invalid value, which would turn into 0 or false without a
    // word. The warning puts the QML error next to the failed comparison.
    const auto evaluate = [&](const QString& text) {
        QQmlExpression expression(engine.rootContext(), nullptr, text);
        const QVariant value = expression.evaluate();
        if (expression.hasError())
            qWarning() << expression.error().toString();
        return value;
    };
    QCOMPARE(evaluate(QStringLiteral("entities.engineryObjects.length")).toInt(), 2);
    // The index counts from zero in build order, so entry 1 is the button with id 3.
    QCOMPARE(evaluate(QStringLiteral("entities.engineryObjects[1].devId")).toInt(), 3);
    QCOMPARE(evaluate(QStringLiteral("entities.duvovodazObjects.length")).toInt(), 1);
    // The relay provider alone sets this, although the project has no manager.
    QCOMPARE(evaluate(QStringLiteral("entities.hasDali")).toBool(), true);
    QCOMPARE(evaluate(QStringLiteral("entities.hasMercury")).toBool(), false);

    QQmlComponent component(&engine);
    component.setData("import Orvel 1.0\nOVLEntities {}\n", QUrl());
    // Creation is expected to fail. The scoped pointer owns the result, so an object made against
    // expectation would still be deleted.
    const QScopedPointer<QObject> created(component.create());
    QVERIFY(!created);
    QVERIFY(component.isError());
    // The lookup goes by text, so the name must match the registered one to the letter, namespaces
    // and the space before the asterisk included.
    QVERIFY(QMetaType::type("std::vector<Vesk::Orvel::Logic::Entities::EngineryObject *>") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("std::vector<Vesk::Orvel::Logic::Entities::DuvovodazObject *>") != QMetaType::UnknownType);
}

BELVO_TEST_MAIN(TestOVLEntities)
#include "tst_ovlentities.moc"
