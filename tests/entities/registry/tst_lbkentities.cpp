// The simulated registry over a project read by the model's own readers, with recording twins
// on every tier, the shared DALI-2 headers and a real loader thread.
#include <QtTest>

#include "app/settings/CoreOptions.h"

#include "GenericEntities.h"
#include "RegistryCases.h"
#include "RegistryProject.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/dali/JointDali2Header.h"
#include "entities/core/registry/LbkEntities.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

using RegistryTest::built;
using RegistryTest::logged;

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using RegistryTest::GDali2Couple;
using RegistryTest::ProjectJson;

namespace {

Rozodu::BusBinder group(unsigned char g)
{
    return Rozodu::BusBinder(Zir::BusBinding::Group, g);
}

Rozodu::BusBinder device(unsigned char d)
{
    return Rozodu::BusBinder(Zir::BusBinding::Device, d);
}

} // namespace

// Each test fills the shared inputs first, meaning the options and the initial binders, and only
// then calls make(), because the twins take both while they are being built. The registry is a
// local of the test, so it is gone before cleanup() drops the manager and the factory it was
// created with.
class TestLbkEntities : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyProject();
    void buildOrderAndLinks_data();
    void buildOrderAndLinks();
    void devicesWithoutTwinGoToTheIdList();
    void lightingTwinsGetTheHistoryCouple();
    void shadingFollowsTheDemoOptionAlone();
    void dali2DevicesShareAHeaderPerBinding();
    void rebindingMovesTheHeader();
    void builtOnLoaderThreadRunsOnMain();
    void destructionLeavesNoRegistration();

private:
    QSharedPointer<LbkEntities> make(const QSharedDataPointer<Zir::Root>& root);

    // Created by the first init() and kept for the whole class, unlike the factory and the
    // manager. A value set by one test is therefore still there in the next unless init() sets it
    // again.
    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<EntityFactory> m_factory;
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;
};

// Gives each test a new manager and factory and puts the project source and the JSON option back
// to Demo and true, which shadingFollowsTheDemoOptionAlone changes. A failed QVERIFY here makes Qt
// Test skip the test function.
void TestLbkEntities::init()
{
    if (!m_options)
        m_options = std::make_unique<System::CoreOptions>();
    m_options->setProjectSrc(ProjectSrc::Demo);
    m_options->setUseJSONPacketsInDemo(true);
    m_manager = std::make_unique<BelvoTest::RecordingNavoManager>();
    m_factory = std::make_unique<EntityFactory>(FactorySide::Simulated);
    QVERIFY(m_factory->add<JointDali2Header>("JointDali2Header"));
    RegistryTest::addGenericClasses(*m_factory);
    // The binders are static state shared by all couples. Without this, provider 3 of one test
    // would start with the binding an earlier test gave its own provider 3.
    GDali2Couple::initialBinders().clear();
}

void TestLbkEntities::cleanup()
{
    m_factory.reset();
    m_manager.reset();
}

// Creates the registry under a shared pointer and then builds the project into it. The manager
// goes in as a raw pointer, so it has to outlive the result.
QSharedPointer<LbkEntities> TestLbkEntities::make(const QSharedDataPointer<Zir::Root>& root)
{
    auto registry = QSharedPointer<LbkEntities>::create(m_manager.get(), 17, *m_factory);
    RegistryTest::build(*registry, root);
    return registry;
}

void TestLbkEntities::emptyProject()
{
    const auto registry = make(ProjectJson().root());
    // The history, where there is one, is the only child an empty project leaves: one child with
    // it, none without it.
    QCOMPARE(registry->children().size(), registry->history() ? 1 : 0);
    QVERIFY(registry->bindingMap().isEmpty());
}

void TestLbkEntities::buildOrderAndLinks_data()
{
    RegistryTest::addBuildCases();
}

void TestLbkEntities::buildOrderAndLinks()
{
    QFETCH(ProjectJson, project);
    QFETCH(QStringList, simulated);
    // The helper gets a function instead of a finished registry, so the build can happen under its
    // control. The rows are shared with the live registry's test, which reads the "live" column
    // where this one reads "simulated".
    RegistryTest::runBuildCase<LbkEntities>([&] { return make(project.root()); }, simulated, *m_manager);
}

// Appends the tiers by hand instead of using make(), since the id list belongs to the caller and
// has to be looked at between the devices and the subsystems. The order is still providers,
// devices, subsystems, as each tier links to the one before.
void TestLbkEntities::devicesWithoutTwinGoToTheIdList()
{
    const auto root = ProjectJson()
                          .provider(1, "DaliDimmer", 0)
                          .enginery(10, "Panel", {1})
                          .enginery(11, "Camera", {1})
                          .enginery(12, "DoorPhone")
                          .enginery(13, "InflowAirPipe", {1})
                          .enginery(14, "OutflowAirPipe")
                          .enginery(15, "MeetingRoom", {1})
                          .enginery(16, "Fan", {1})
                          .subsystem(20, "Climate", 1, QJsonArray{10, 11, 12, 13, 14, 16})
                          .subsystem(21, "Handling", 1, QJsonArray{15, 16})
                          .root();
    auto registry = QSharedPointer<LbkEntities>::create(m_manager.get(), 17, *m_factory);
    // One list goes through all append calls. The device step writes the ids of devices without a
    // twin into it, and the subsystem step uses it to tell an expected gap from a missing device.
    QVector<int> list;
    for (const auto& r : root->providers())
        registry->append(r.constData(), list);
    BelvoTest::MessageCapture cap(false);
    for (const auto& r : root->engineries())
        registry->append(r.constData(), list);
    // Device 16 is a fan and has a twin, so it is not listed. Device 15 has no twin either, yet it
    // stays out of the list, which matters for the subsystems below.
    QCOMPARE(list, (QVector<int>{10, 11, 12, 13, 14}));
    QCOMPARE(logged(cap), QStringList());
    // Neither the twinless devices nor meeting rooms are users of their recipe's providers.
    QCOMPARE(registry->providerUsage().value(1), QSet<int>{16});

    // Subsystem 20 names 10 to 14 and 16: the first five are in the list and are passed over
    // without a message, which leaves 16. Subsystem 21 names 15 and 16: 15 is not in the list, so
    // it is looked up, missed and logged, and again only 16 is linked.
    for (const auto& r : root->subgineries())
        registry->append(r.constData(), list);
    QCOMPARE(built(registry->getDuvovodaz(20).data()).list, QVector<int>{16});
    QCOMPARE(built(registry->getDuvovodaz(21).data()).list, QVector<int>{16});
    // A meeting room has no twin, and nothing put it into the list.
    QCOMPARE(logged(cap, QtDebugMsg).filter(QStringLiteral("not found")),
             QStringList{QStringLiteral("Enginery not found: 15")});
}

void TestLbkEntities::lightingTwinsGetTheHistoryCouple()
{
    const auto registry = make(ProjectJson().enginery(1, "DimmingLight").enginery(2, "Fan").root());
    const RegistryTest::Built& light = built(registry->getEnginery(1).data());
    // The argument kind tells which constructor arguments the factory was handed. The light's
    // carry the registry's history, while the fan's are the plain device ones.
    QCOMPARE(light.kind, ArgKind::DeviceHistory);
    QCOMPARE(light.history, registry->history().data());
    QCOMPARE(built(registry->getEnginery(2).data()).kind, ArgKind::Device);
}

// The options are read during the build, so every step builds another registry after changing
// them. The trailing underscore in the class name needs both the Demo source and JSON packets; the
// MQTT step has JSON packets on as well and still gets the plain name.
void TestLbkEntities::shadingFollowsTheDemoOptionAlone()
{
    const auto root = ProjectJson().enginery(1, "Blind").enginery(2, "Shutter").root();
    m_options->setProjectSrc(ProjectSrc::MQTT);
    m_options->setUseFerroProto(true);
    // The registry is a temporary that lives to the end of the comparison, so the name may be read
    // from its entity here but must not be kept by reference beyond this statement.
    QCOMPARE(built(make(root)->getEnginery(1).data()).name, QByteArray("BlindCouple"));
    m_options->setProjectSrc(ProjectSrc::Demo);
    QCOMPARE(built(make(root)->getEnginery(2).data()).name, QByteArray("ShutterCouple_"));
    m_options->setUseJSONPacketsInDemo(false);
    QCOMPARE(built(make(root)->getEnginery(2).data()).name, QByteArray("ShutterCouple"));
}

void TestLbkEntities::dali2DevicesShareAHeaderPerBinding()
{
    // Providers 3 and 4 share a binding under manager 1. Provider 5 has the same binding under
    // manager 2, and 6 has another one under manager 1, so the expected sharing depends on the
    // manager and the binding together.
    GDali2Couple::initialBinders() = {{3, group(2)}, {4, group(2)}, {5, group(2)}, {6, device(7)}};
    const auto registry = make(ProjectJson()
                                   .manager(1, "Dali", 0)
                                   .manager(2, "KestraDali", 0)
                                   .provider(3, "DaliLightSensor", 1)
                                   .provider(4, "DaliPresenceSensor", 1)
                                   .provider(5, "KestraDaliLightSensor", 2)
                                   .provider(6, "DaliPushButton", 1)
                                   .provider(7, "DaliDimmer", 1)
                                   .root());
    // The result of the cast is used unchecked, so pass only ids whose couple is a GDali2Couple.
    const auto header = [&](int id) { return qobject_cast<GDali2Couple*>(registry->getProvider(id).data())->header(); };
    QVERIFY(header(3));
    QCOMPARE(header(4), header(3));
    QVERIFY(header(5) && header(5) != header(3));
    QVERIFY(header(6) && header(6) != header(3));
    // The outer map is keyed by manager id. Manager 1 holds group 2 and device 7, manager 2 holds
    // only its own group 2, and the dimmer adds nothing.
    QCOMPARE(registry->bindingMap().size(), 2);
    QCOMPARE(registry->bindingMap().value(1).size(), 2);
    QCOMPARE(registry->bindingMap().value(2).size(), 1);
    QCOMPARE(header(3)->writer(), static_cast<Rozodu::JIPacketWriter*>(m_manager.get()));
    // Compares addresses: the header must refer to the very map inside the registry. The lookup
    // uses find() because value(1) would return a copy with an address of its own.
    QCOMPARE(&header(3)->headers(), &registry->bindingMap().find(1).value());
    // Asking again for a pair that is already in the map returns the existing header and makes no
    // second one.
    QCOMPARE(registry->updateBindingMap(group(2), 1), header(3));
}

void TestLbkEntities::rebindingMovesTheHeader()
{
    GDali2Couple::initialBinders() = {{3, group(2)}, {4, group(2)}, {5, device(9)}};
    const auto registry = make(ProjectJson()
                                   .manager(1, "Dali", 0)
                                   .provider(3, "DaliLightSensor", 1)
                                   .provider(4, "DaliLightSensor", 1)
                                   .provider(5, "DaliPresenceSensor", 1)
                                   .root());
    auto* moving = qobject_cast<GDali2Couple*>(registry->getProvider(3).data());
    auto* staying = qobject_cast<GDali2Couple*>(registry->getProvider(4).data());
    auto* there = qobject_cast<GDali2Couple*>(registry->getProvider(5).data());
    // Kept before the first move, because moving->header() changes with each rebind while the
    // other couple should still have this one.
    JointDali2Header* old = moving->header();

    // To a binding another couple already has: its header.
    QSignalSpy spy(moving, &Dali2PvdCouple::bindingChanged);
    moving->rebind(device(9));
    // A single rebind() gives two signals. The count is taken before the second move, whose
    // signals are not checked.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(moving->header(), there->header());
    QCOMPARE(staying->header(), old);

    // To a binding nobody has: a new header; every earlier one stays in the map.
    moving->rebind(group(12));
    QVERIFY(moving->header() && moving->header() != old && moving->header() != there->header());
    // The map starts with group 2 and device 9. The first move reuses device 9 and the second adds
    // group 12, which makes three.
    QCOMPARE(registry->bindingMap().value(1).size(), 3);
    QVERIFY(registry->bindingMap().value(1).contains(group(2)));
}

void TestLbkEntities::builtOnLoaderThreadRunsOnMain()
{
    GDali2Couple::initialBinders() = {{3, group(1)}};
    const auto root = ProjectJson()
                          .server(1, "Sopra")
                          .manager(2, "Dali", 1)
                          .provider(3, "DaliLightSensor", 2)
                          .enginery(4, "DimmingLight", {3})
                          .enginery(5, "LightingArea", {3})
                          .subsystem(6, "Lighting", 1, QJsonArray{4, 5})
                          .root();
    // Written on the loader thread and read after the helper has returned. It is only compared as
    // an address, since the thread itself may be gone by then.
    QThread* loader = nullptr;
    const auto registry = RegistryTest::onLoaderThread<LbkEntities>([&] {
        loader = QThread::currentThread();
        return make(root);
    });
    QVERIFY(loader && loader != QThread::currentThread());

    auto* couple = qobject_cast<GDali2Couple*>(registry->getProvider(3).data());
    QVERIFY(couple && couple->header());
    QVector<QObject*> objects{registry.data(), registry->getServer(1).data(), registry->getManager(2).data(),
                              couple, couple->header(), registry->getEnginery(4).data(),
                              registry->getEnginery(5).data(), registry->getDuvovodaz(6).data()};
    if (registry->history())
        objects.append(registry->history().data());
    // A call on the main thread adds 1 and a call elsewhere adds 100. With eight or nine objects,
    // one wrong thread already pushes the sum past the expected count.
    int ran = 0;
    for (QObject* object : objects) {
        QVERIFY(object);
        QCOMPARE(object->thread(), QThread::currentThread());
        // A queued call is delivered by the event loop of the object's own thread, so it shows
        // where the object really runs and not just what thread() reports. QTRY_COMPARE keeps the
        // main loop turning until the calls arrive.
        QMetaObject::invokeMethod(
            object, [&ran] { ran += QThread::currentThread() == qApp->thread() ? 1 : 100; }, Qt::QueuedConnection);
    }
    QTRY_COMPARE(ran, objects.size());

    // Rebinding after the move runs on the registry's new thread.
    couple->rebind(group(5));
    // Group 5 was not in the map, so this header was made by the rebind and did not move over with
    // the others.
    QCOMPARE(couple->header()->thread(), QThread::currentThread());
}

void TestLbkEntities::destructionLeavesNoRegistration()
{
    GDali2Couple::initialBinders() = {{3, group(1)}};
    // A QPointer turns null when its object is deleted, so it can show after the block that the
    // header did not outlive the registry.
    QPointer<QObject> header;
    {
        const auto registry = make(ProjectJson()
                                       .server(1, "Ferro")
                                       .manager(2, "Vintra", 1)
                                       .provider(3, "DaliPushButton", 2)
                                       .enginery(4, "SwitchingLight", {3})
                                       .enginery(5, "LightingArea", {3})
                                       .enginery(6, "VentilationUnit", {}, {{"engineries", QJsonArray{4}}})
                                       .subsystem(7, "Lighting", 70, QJsonArray{4, 5})
                                       .root());
        header = qobject_cast<GDali2Couple*>(registry->getProvider(3).data())->header();
        QVERIFY(header);
        // Checked while the registry is alive, so that the same lookup coming back empty
        // afterwards means something. The subsystem's twin is found under 70, its group number,
        // and not under its own id 7.
        for (int id : {1, 2, 3, 4, 5, 6, 70})
            QVERIFY(m_manager->variableManager().classIdReader({id, int(RegistryTest::probeClass)}));
    }
    QVERIFY(header.isNull());
    for (int id : {1, 2, 3, 4, 5, 6, 70})
        QVERIFY(!m_manager->variableManager().classIdReader({id, int(RegistryTest::probeClass)}));
}

BELVO_TEST_MAIN(TestLbkEntities)
#include "tst_lbkentities.moc"
