// The entity inspector without a window: its tree of the first demo project as the real UI
// session loads it, the page each node asks for, the history with undo and redo, the control
// base (changed state, save and cancel, the rights gate, information rows), the item builders,
// and the provider, equipment and project page bases on the session's live registry.
#include "entities/registry/GenericEntities.h"
#include "entities/registry/RegistryProject.h"
#include "entities/session/DemoClasses.h"
#include "entities/session/SessionDoubles.h"
#include "ui/shell/support/ShellHost.h"

#include "app/channels/StoredChannel.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/project/Project.h"
#include "entities/registration/EntityRegistration.h"
#include "ui/inspector/base/InspectorSession.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/core/tiers/ProviderObject.h"
#include "packets/enums/CLTuningSpeed.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/IdxValVectorData.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "ui/inspector/InspectorQml.h"
#include "ui/inspector/InspectorResources.h"
#include "ui/inspector/bar/EntityInspector.h"
#include "ui/inspector/bar/PageUrls.h"
#include "ui/inspector/base/EntityCtrl.h"
#include "ui/inspector/base/EquipmentControl.h"
#include "ui/inspector/base/ProviderCtrl.h"
#include "ui/inspector/builders/InspectorBuilders.h"
#include "ui/shell/channels/StoredChannelView.h"
#include "ui/shell/language/MessageController.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/tree/TreeControl.h"
#include "ui/shell/tree/TreeItem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;
namespace H = Vesk::Orvel::Logic::HardwareControls;
using Engine::StoredChannelView;
using Engine::TreeItem;
using Logic::Bars::EntityInspector;
using BelvoShellTest::ShellHost;

namespace {

// The tests append bare file names to this prefix and compare the whole URL, so the folder
// constant has to carry its own trailing separator.
const QString kPages = QString::fromLatin1(Logic::Bars::kPagesFolder);

// A control with the views a page would declare, and the base's operations within reach.
class ProbeCtrl : public H::EntityCtrl
{
    Q_OBJECT
    Q_PROPERTY(QObject* level MEMBER level)
    Q_PROPERTY(QObject* speed MEMBER speed)
    Q_PROPERTY(int plain MEMBER plain)

public:
    // The view pointers are not owned: the tests point them at views on their own stack. Exposing
    // them as properties lets bindChannel find a view by its name, as it would on a real page.
    QObject* level = nullptr;
    // set() does not look at this view, so an edit here counts towards changed but never makes an
    // item to send.
    QObject* speed = nullptr;
    // A property that exists but holds no view, for checking that bindChannel returns null for it.
    int plain = 0;
    // The entity whose address goes into the item and on whose behalf sendItems passes the gate.
    // It is not owned, and the test must keep it alive; while it is null, set() prepares no item.
    E::IEntity* target = nullptr;
    int sets = 0;

    using H::EntityCtrl::addInfo;
    using H::EntityCtrl::addRawInfo;
    using H::EntityCtrl::bindChannel;
    using H::EntityCtrl::removeInfo;
    using H::EntityCtrl::removeRawInfo;
    using H::EntityCtrl::sendItems;

protected:
    // One item for the level's edit, when it differs.
    void set() override
    {
        ++sets;
        QVector<R::SynItem*> items;
        // The cast gives null for an unset pointer as well as for an object of another type, and
        // in both cases the item list stays empty.
        auto* view = qobject_cast<StoredChannelView*>(level);
        if (target && view)
            Logic::_prepare_Atom<unsigned char>(static_cast<unsigned char>(view->current().toInt()), view, "value", items,
                                                target->makeAddress(R::ClassId::DaliDimmer, true));
        // Called with an empty list too: the first save in controlSaveAndGate relies on that
        // reaching the base without a bundle being recorded and without the control staying
        // disabled.
        sendItems(target, items);
    }
};

// What one builder made: the item's action, the "value" its holder writes, its address's class.
struct Built
{
    int action = -1;
    QJsonValue value;
    int cls = -1;
};

// Reads the item back through the JSON its data holder saves, so one helper serves each builder
// whatever type the holder keeps. A holder without a "value" key would give Undefined. The item
// stays the caller's to delete, and the copied fields outlive it.
Built built(const R::SynItem* item)
{
    Built out;
    out.action = int(item->action());
    out.value = item->get_data()->save().value(QStringLiteral("value"));
    out.cls = int(item->get_address()->cls());
    return out;
}

// Plays the answer of the other side: each call writes under a fresh id and the present time, and
// views bound to the channel react to it. controlSaveAndGate uses this to end a pending save.
void store(StoredChannel<int>& channel, int value)
{
    channel.setData<int>(QUuid::createUuid(), QDateTime::currentDateTime(), value, false, false, false);
}

// Every node under `node` as "caption|type|id", depth first, indented by level.
void outline(const TreeItem* node, int depth, QStringList& lines)
{
    // The line is appended before the recursion, so a parent always precedes its children, and the
    // number of leading spaces is the depth. A node without a type prints an empty middle part;
    // one without an id would print 0.
    const QJsonObject data = node->data();
    lines << QString(depth, QLatin1Char(' ')) + node->caption() + QLatin1Char('|') + data.value("type").toString()
                 + QLatin1Char('|') + QString::number(data.value("id").toInt());
    for (const TreeItem* child : node->childNodes())
        outline(child, depth + 1, lines);
}

// Looks at direct children only and returns the first match, or null when no caption fits.
const TreeItem* childNamed(const TreeItem* node, const QString& caption)
{
    for (const TreeItem* child : node->childNodes())
        if (child->caption() == caption)
            return child;
    return nullptr;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and they share one session on the first
// demo and one extra registry. Tests that change rights or a static pointer put them back before
// they end. projectLeaves loads another project, so it has to stay last: the tests before it
// depend on the first demo's ids.
class tst_Inspector : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    // Compiled once in initTestCase and used by inspector() for each new instance. The test object
    // is its parent and deletes it.
    QQmlComponent* m_component = nullptr;

    // Makes a fresh inspector for each test, so no history carries over from one to the next.
    // Callers still have to call open() before the tree or the history holds anything.
    std::unique_ptr<EntityInspector> inspector()
    {
        std::unique_ptr<QObject> made(m_component->create());
        auto* item = qobject_cast<EntityInspector*>(made.get());
        if (!item)
            qWarning() << m_component->errors();
        // The first pointer must let go before the typed one takes over, or both would delete the
        // same object.
        made.release();
        return std::unique_ptr<EntityInspector>(item);
    }

    // Puts the two import lines in front of the given snippet, so callers write only the element
    // itself. The created object does not depend on the local component staying alive, and the
    // caller owns it. The snippet's root must be a QQuickItem, since anything else ends as null.
    std::unique_ptr<QQuickItem> page(const QByteArray& qml)
    {
        QQmlComponent component(ShellHost::instance());
        component.setData("import QtQuick 2.15\nimport Orvel 1.0\n" + qml, QUrl("qrc:/inspector/page.qml"));
        std::unique_ptr<QObject> made(component.create());
        if (!made)
            qWarning() << component.errors();
        return std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem*>(made.release()));
    }

    // The tree's nodes of one inspector opened on the demo.
    static const TreeItem* root(const EntityInspector& item)
    {
        // The inspector has a single top node, the project. Before open(), or without a project,
        // there is none and the result is null.
        const auto top = item.tree()->topNodes();
        return top.isEmpty() ? nullptr : top.first();
    }

    // A registry of every manager and provider kind the page table names, over a recording
    // session manager, for the entities the demo lacks.
    struct Kinds
    {
        // Declared ahead of the registry, which is constructed with this manager's address.
        // Members are destroyed in reverse order, so the registry goes while the manager still
        // exists.
        BelvoTest::RecordingNavoManager manager;
        E::EntityFactory factory{E::FactorySide::Live};
        QSharedPointer<E::OVLEntities> registry;
    };
    // Used by the page table, gate and address tests. It lives apart from the session's registry,
    // so its ids, such as provider 149, mean nothing to session().entities().
    std::unique_ptr<Kinds> m_kinds;

private slots:
    void initTestCase()
    {
        // The classes and the QML types have to be registered before the component is compiled and
        // the project loaded. The returned options are kept in a member so that they last through
        // all tests.
        m_options = UiSessionTest::registerDemoClasses();
        Engine::initInspectorResources();
        Engine::registerInspectorQmlTypes();
        m_component = new QQmlComponent(ShellHost::instance(), this);
        // The root declares selectedCaption itself, in place of the tab bar: historyTypeAndId
        // writes it as a user changing tabs would, and reads back what undo and redo restore.
        m_component->setData("import QtQuick 2.15\nimport Orvel 1.0\n"
                             "EntityInspector { property string selectedCaption: \"\"\n"
                             "  TreeControl { objectName: \"treeView\" } }\n",
                             QUrl("qrc:/inspector/inspector.qml"));
        QVERIFY2(m_component->isReady(), qPrintable(m_component->errorString()));
        // Loading is asynchronous, so the wait for project 1001 is what makes session().entities()
        // usable below. When a check fails in initTestCase, Qt Test runs none of the test
        // functions.
        startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
        QVERIFY(waitForProject(1001));

        RegistryTest::ProjectJson records;
        // The third server has a type name that leads to no page; pageUrl_data expects an empty
        // URL for it.
        records.server(1, "Sopra").server(2, "Ferro").server(3, "Nothing");
        const QList<QPair<int, const char*>> managers{{11, "Dali"}, {12, "Vintra"}, {13, "KestraDali"}, {14, "Ubro"},
                                                      {15, "Ews"}, {16, "Knx"}, {17, "KestraRelay"}, {18, "Animeo"},
                                                      {19, "Modbus"}, {20, "Mercury"}};
        for (const auto& [id, type] : managers)
            records.manager(id, type, 1);
        // The number is the provider's type value, and the id given to the record is 100 more:
        // DaliDimmer, 49, becomes provider 149. pageUrl() subtracts the 100 again for the types it
        // looks up directly, so both places must keep the same offset.
        const QList<QPair<int, const char*>> providers{
            {49, "DaliDimmer"}, {50, "DaliRelay"}, {51, "DaliTunableWhite"}, {55, "DaliRgbwaf"}, {56, "DaliEmergency"},
            {60, "VintraDimmer"}, {61, "VintraRelay"}, {65, "KestraDaliDimmer"}, {66, "KestraDaliRelay"},
            {69, "KestraDaliTunableWhite"}, {52, "DaliLightSensor"}, {53, "DaliPresenceSensor"}, {54, "DaliPushButton"},
            {70, "KestraDaliLightSensor"}, {71, "KestraDaliPresenceSensor"}, {62, "VintraCombiLight"},
            {63, "VintraCombiPresence"}, {67, "KestraDaliCombiLight"}, {68, "KestraDaliCombiPresence"},
            {73, "UbroDimmer"}, {75, "EwsRoom"}, {76, "EwsEquipment"}, {77, "KnxDimmer"}, {78, "KnxRelay"},
            {79, "KnxMotor"}, {80, "KnxTemperatureSensor"}, {86, "AnimeoRemote"}, {88, "ModbusGeneric"},
            {89, "KestraRelaySingle"}, {90, "KestraRelayGroup"}, {57, "DaliMotor"}, {58, "DaliInput"},
            {59, "DaliFeedback"}, {64, "VintraTunableWhite"}};
        // All providers hang from manager 11 whatever their kind, because the page depends on the
        // provider's own type.
        for (const auto& [id, type] : providers)
            records.provider(100 + id, type, 11);
        // This device has provider 149 as its only provider. The markup in its name lets
        // gateEnginery check that the warning prints the name unchanged.
        records.enginery(500, "DimmingLight", {149}).named(500, QStringLiteral("Lamp <b>"));
        m_kinds = std::make_unique<Kinds>();
        // The factory has to know the classes before build() turns the records into entities with
        // it.
        RegistryTest::addGenericClasses(m_kinds->factory);
        m_kinds->registry = QSharedPointer<E::OVLEntities>::create(&m_kinds->manager, nullptr, nullptr, 1, m_kinds->factory);
        BelvoTest::MessageCapture quiet;
        RegistryTest::build(*m_kinds->registry, records.root());
    }

    void cleanupTestCase()
    {
        // Teardown runs against the order of initTestCase: the extra registry was built last and
        // goes first, then the fixture's session, then the simulated registry.
        m_kinds.reset();
        reset();
        E::clearSimulatedRegistry();
    }

    // Project > Hardware > server > managers, providers grouped by type in ascending order with
    // ids drawn in creation order, then the equipment folder.
    void tree()
    {
        const auto item = inspector();
        QVERIFY(item);
        // open() builds the tree from the current project and also records the first history
        // entry.
        item->open();
        const TreeItem* project = root(*item);
        QVERIFY(project);
        QStringList lines;
        outline(project, 0, lines);
        // Folders and groups draw negative ids from a counter, while entities keep their own. The
        // server and the manager both have id 1 here, so an id identifies a node only together
        // with its type.
        const QStringList head{"Project|project|-1",
                               " Hardware|Hardware|-2",
                               "  Demo server|server|1",
                               "   DALI line 1|manager|1",
                               "    DaliDimmer|sName|-3"};
        QCOMPARE(lines.mid(0, head.size()), head);
        // Path by position: Hardware is the project's first child, then the first server, then its
        // first manager.
        const TreeItem* line = project->childNodes().at(0)->childNodes().at(0)->childNodes().at(0);
        QStringList groups;
        for (const TreeItem* group : line->childNodes())
            groups << group->caption() + QLatin1Char(':') + QString::number(group->data().value("id").toInt());
        // The groups follow the numeric type value, not the caption: light sensor, presence sensor
        // and push button are 52 to 54 and so come before DaliRgbwaf, 55, and DaliEmergency, 56.
        QCOMPARE(groups, QStringList({"DaliDimmer:-3", "DaliRelay:-4", "DaliTunableWhite:-5", "DaliLightSensor:-6",
                                      "DaliPresenceSensor:-7", "DaliPushButton:-8", "DaliRgbwaf:-9", "DaliEmergency:-10"}));
        QList<int> colour;
        for (const TreeItem* provider : childNamed(line, "DaliRgbwaf")->childNodes())
            colour << provider->data().value("id").toInt();
        // Inside a group the providers are not sorted by id: 9 comes after 15 here.
        QCOMPARE(colour, QList<int>({4, 5, 14, 15, 9}));
        const TreeItem* equipments = project->childNodes().at(1);
        QCOMPARE(equipments->caption(), QStringLiteral("Equipments"));
        // After the DALI line's eight groups, the meeting rooms' mail manager's two.
        QCOMPARE(equipments->data(), QJsonObject({{"type", "Equipments"}, {"id", -13}}));
        // Subsystem and type groups carry no type; their ids go on from the folder's.
        const TreeItem* firstGroup = equipments->childNodes().value(0);
        QVERIFY(firstGroup);
        // Ids are drawn depth first, so the first subsystem takes -14 and its own first type group
        // -15 before a second subsystem gets one.
        QCOMPARE(firstGroup->data(), QJsonObject({{"id", -14}}));
        QCOMPARE(firstGroup->childNodes().value(0)->data(), QJsonObject({{"id", -15}}));
        // Folders start open and the manager closed, so a freshly opened inspector shows the lines
        // but not their providers.
        QVERIFY(!project->collapsed() && !project->childNodes().at(0)->collapsed() && !equipments->collapsed());
        QVERIFY(line->collapsed());
    }

    // Every device of the demo sits once under its subsystem and type and asks for its page.
    void everyDevice()
    {
        const auto item = inspector();
        item->open();
        const TreeItem* equipments = root(*item)->childNodes().at(1);
        // Maps a device id to "subsystem/type", built from the captions the tree shows, for
        // comparison with what the registry says.
        QHash<int, QString> placed;
        for (const TreeItem* subsystem : equipments->childNodes())
            for (const TreeItem* type : subsystem->childNodes())
                for (const TreeItem* device : type->childNodes()) {
                    const int id = device->data().value("id").toInt();
                    // Checked before the insert, which would silently overwrite an earlier place.
                    // Together with the size comparison below, this proves that each device
                    // appears exactly once.
                    QVERIFY2(!placed.contains(id), qPrintable(QString::number(id)));
                    QCOMPARE(device->data().value("type").toString(), QStringLiteral("enginery"));
                    placed.insert(id, subsystem->caption() + QLatin1Char('/') + type->caption());
                }
        const auto& engineries = session().entities()->engineries();
        QCOMPARE(placed.size(), int(engineries.size()));
        for (const auto& enginery : engineries) {
            // The group is stored as a plain number and has to be cast to its enum before it can
            // be named. The expected captions are the enumerator names themselves, so a renamed
            // enumerator changes the tree.
            const QString where = enumToStr<Zir::DuvovodazType>(Zir::DuvovodazType::Enum(enginery->group())) + QLatin1Char('/')
                                  + enumToStr<Zir::EngineryType>(enginery->type());
            // A device missing from the tree yields an empty string here and fails the comparison.
            QCOMPARE(placed.value(enginery->devId()), where);
            const QString file = enginery->type() == Zir::EngineryType::LightingArea ? "LightArea.qml" : "DefaultEquipment.qml";
            QCOMPARE(Logic::Bars::pageUrl(session().entities().data(), "enginery", enginery->devId()), kPages + file);
        }
        // Two areas named by id, because the loop above takes its expectation from the device's
        // type and would also pass on a demo with no lighting area at all.
        QCOMPARE(Logic::Bars::pageUrl(session().entities().data(), "enginery", 8), kPages + "LightArea.qml");
        QCOMPARE(Logic::Bars::pageUrl(session().entities().data(), "enginery", 18), kPages + "LightArea.qml");
    }

    // An empty file column stands for an empty URL. There are two kinds of miss: a known node type
    // whose entity is missing or has no page gives an empty URL, while an unknown node type gives
    // UnknownEntity.qml.
    void pageUrl_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("file");
        QTest::newRow("server Sopra") << "server" << 1 << "SopraSrvEntity.qml";
        QTest::newRow("server Ferro") << "server" << 2 << "FerroSrvEntity.qml";
        QTest::newRow("server Unknown") << "server" << 3 << "";
        // The ids match the managers built in initTestCase. The three DALI flavours share one
        // page, and so do 16 and 17.
        const QList<QPair<int, const char*>> managers{
            {11, "DaliMgrEntity.qml"}, {12, "DaliMgrEntity.qml"}, {13, "DaliMgrEntity.qml"}, {14, "UbroMgrEntity.qml"},
            {15, "EwsMgrEntity.qml"}, {16, "DefaultMqttMgrEntity.qml"}, {17, "DefaultMqttMgrEntity.qml"},
            {18, "AnimeoMgrEntity.qml"}, {19, "ModbusMgrEntity.qml"}, {20, "DefaultManager.qml"}};
        for (const auto& [id, file] : managers)
            QTest::addRow("manager %d", id) << "manager" << id << file;
        const QList<QPair<QList<int>, const char*>> providers{
            {{49, 50, 51, 55, 56, 60, 61, 65, 66, 69}, "DaliLighting.qml"},
            {{52, 53, 54, 70, 71}, "Dali2Instance.qml"},
            {{62, 63, 67, 68}, "DaliCombiSens.qml"},
            {{73}, "UbroDimmer.qml"},
            {{75, 76}, "EwsProvider.qml"},
            {{77, 78, 79, 80}, "KnxProvider.qml"},
            {{86}, "AnimeoProvider.qml"},
            {{88}, "ModbusProvider.qml"},
            {{89, 90}, "KestraIOProvider.qml"},
            {{57, 58, 59, 64}, "DefaultProvider.qml"}};
        // Each type becomes a row of its own, with the same 100 added as in initTestCase, so type
        // 73 asks for provider 173.
        for (const auto& [types, file] : providers)
            for (int type : types)
                QTest::addRow("provider type %d", type) << "provider" << 100 + type << file;
        QTest::newRow("project") << "project" << -1 << "ProjectEntity.qml";
        QTest::newRow("enginery") << "enginery" << 500 << "DefaultEquipment.qml";
        // Folder, group and untyped nodes have no entity behind them, so the negative id plays no
        // part in the choice.
        for (const char* node : {"Hardware", "Equipments", "sName", ""})
            QTest::addRow("node %s", node) << node << -5 << "UnknownEntity.qml";
        QTest::newRow("missing server") << "server" << 99 << "";
        QTest::newRow("missing manager") << "manager" << 99 << "";
        QTest::newRow("missing provider") << "provider" << 99 << "";
        QTest::newRow("missing enginery") << "enginery" << 99 << "";
        // Server 1 exists, so this row shows that the type is compared with regard to case.
        QTest::newRow("Server is not server") << "Server" << 1 << "UnknownEntity.qml";
    }

    // Most rows go through the registry. Manager 20 and providers 157, 158, 159 and 164 ask the
    // type tables directly, the providers with their id less 100: 164 gives type 64. A type that
    // gains a class can be dropped from these exceptions.
    void pageUrl()
    {
        QFETCH(QString, type);
        QFETCH(int, id);
        QFETCH(QString, file);
        BelvoTest::MessageCapture quiet(false);
        // Without this case, a row with no file would expect the bare folder instead of an empty
        // URL.
        const QString expected = file.isEmpty() ? QString() : kPages + file;
        // Types no class is built for on this tree yet are chosen by their type alone.
        if (type == QLatin1String("manager") && id == 20)
            QCOMPARE(Logic::Bars::managerPageUrl(Zir::ManagerType::Mercury), expected);
        else if (type == QLatin1String("provider") && QList<int>({157, 158, 159, 164}).contains(id))
            QCOMPARE(Logic::Bars::providerPageUrl(Zir::ProviderType::Enum(id - 100)), expected);
        else
            QCOMPARE(Logic::Bars::pageUrl(m_kinds->registry.data(), type, id), expected);
    }

    void history()
    {
        const auto item = inspector();
        QSignalSpy changes(item.get(), &EntityInspector::historyChanged);
        item->open();
        // Opening records the project itself under id -1, so position 0 is always the project and
        // there is nothing to undo yet.
        const QJsonObject first{{"type", "project"}, {"entityId", -1}, {"page", ""}};
        QCOMPARE(item->history(), QJsonArray{first});
        QCOMPARE(item->historyPosition(), 0);
        QVERIFY(!item->hasUndo() && !item->hasRedo());
        QCOMPARE(item->entityData().value("url").toString(), kPages + "ProjectEntity.qml");
        QCOMPARE(item->entityData().value("initialGet").toBool(), true);

        item->selectByData("enginery", 2);
        item->selectByData("enginery", 12);
        item->selectByData("enginery", 8);
        // The three selections put the position at 3, and two undos bring it to 1, the enginery 2.
        // The records behind it stay for redo, so the size remains 4.
        item->undo();
        item->undo();
        QCOMPARE(item->history().size(), 4);
        QCOMPARE(item->historyPosition(), 1);
        QCOMPARE(item->entityData().value("entityId").toInt(), 2);
        QVERIFY(item->hasUndo() && item->hasRedo());
        QCOMPARE(item->tree()->current()->data().value("id").toInt(), 2);
        // The entity of the last record again adds nothing.
        item->selectByData("enginery", 8);
        QCOMPARE(item->history().size(), 4);
        QCOMPARE(item->historyPosition(), 1);
        // A new entity selected from position 1 cuts off the records after it, 12 and 8, and is
        // appended at position 2, which leaves nothing to redo.
        item->selectByData("enginery", 18);
        QStringList ids;
        // Type and id are joined without a separator, so the minus in "project-1" is the sign of
        // the project's id.
        for (const QJsonValue& record : item->history())
            ids << record.toObject().value("type").toString() + QString::number(record.toObject().value("entityId").toInt());
        QCOMPARE(ids, QStringList({"project-1", "enginery2", "enginery18"}));
        QCOMPARE(item->historyPosition(), 2);
        QVERIFY(!item->hasRedo());
    }

    // The desk lamp's provider has the lamp's id: reached from the lamp it is a step of its own,
    // and undo goes back to the lamp on the tab it was left on.
    void historyTypeAndId()
    {
        const auto item = inspector();
        item->open();
        item->selectByData("enginery", 2);
        item->setProperty("selectedCaption", "Providers");
        // Stores the present caption in the current record, the lamp's. Without this call, undo
        // would have no "Providers" to return to.
        item->changeHistoryPage();
        // Changed without changeHistoryPage, so the lamp's record keeps "Providers", and the
        // record made by the next selection takes "Info".
        item->setProperty("selectedCaption", "Info");
        item->selectByData("provider", 2);
        // Project, lamp and provider. Comparing ids alone would take provider 2 for the lamp, also
        // 2, and stop at two records.
        QCOMPARE(item->history().size(), 3);
        QCOMPARE(item->history().at(2).toObject(), QJsonObject({{"type", "provider"}, {"entityId", 2}, {"page", "Info"}}));
        QCOMPARE(item->entityData().value("url").toString(), kPages + "DaliLighting.qml");
        item->selectByData("provider", 2);
        QCOMPARE(item->history().size(), 3);
        item->undo();
        QCOMPARE(item->entityData().value("type").toString(), QStringLiteral("enginery"));
        QCOMPARE(item->property("selectedCaption").toString(), QStringLiteral("Providers"));
        item->redo();
        QCOMPARE(item->property("selectedCaption").toString(), QStringLiteral("Info"));
        QCOMPARE(item->tree()->current()->data().value("type").toString(), QStringLiteral("provider"));
    }

    // A group node is recorded with an empty type and its id, and found again by them.
    void historyGroups()
    {
        const auto item = inspector();
        item->open();
        // The first subsystem group under the equipment folder. Its id is read from the node
        // because it comes from the tree's counter.
        TreeItem* lighting = root(*item)->childNodes().at(1)->childNodes().at(0);
        const int id = lighting->data().value("id").toInt();
        item->selectByItem(lighting);
        QCOMPARE(item->history().last().toObject(), QJsonObject({{"type", ""}, {"entityId", id}, {"page", ""}}));
        QCOMPARE(item->entityData().value("url").toString(), kPages + "UnknownEntity.qml");
        item->selectByData("enginery", 2);
        item->undo();
        QCOMPARE(item->tree()->current(), lighting);
        // Goes back to the project and forward again, so the group is found from both directions.
        item->undo();
        item->redo();
        QCOMPARE(item->tree()->current(), lighting);
        // Selecting no node is ignored: the project, the group and the lamp stay recorded.
        item->selectByItem(nullptr);
        QCOMPARE(item->history().size(), 3);
    }

    // Without a project: a warning and an empty tree.
    void openWithoutProject()
    {
        auto* configurator = Logic::ZirConfigurator::m_current;
        // The pointer is static and shared with the other tests. It is put back straight after
        // open(), ahead of the checks, because a failing check returns from the function at once.
        Logic::ZirConfigurator::m_current = nullptr;
        const auto item = inspector();
        // Created after the inspector, so only the messages of open() are counted.
        BelvoTest::MessageCapture cap;
        item->open();
        Logic::ZirConfigurator::m_current = configurator;
        QVERIFY(item->tree()->topNodes().isEmpty());
        QVERIFY(item->history().isEmpty());
        QCOMPARE(cap.texts(QtWarningMsg).filter("without a loaded project").size(), 1);
    }

    // changed is the OR of the views; save waits for the answer, cancel returns at once.
    void controlChanged()
    {
        ProbeCtrl ctrl;
        StoredChannelView a;
        StoredChannelView b;
        ctrl.level = &a;
        ctrl.speed = &b;
        StoredChannel<int> first;
        StoredChannel<int> second;
        // The channels are filled before they are bound, so the views start from 10 and 20 and
        // count as unchanged.
        store(first, 10);
        store(second, 20);
        QVERIFY(!ctrl.changed());
        QCOMPARE(ctrl.bindChannel("level", &first), &a);
        QCOMPARE(ctrl.bindChannel("speed", &second), &b);
        // A property that holds no view, and a name that is no property at all, both give null.
        QCOMPARE(ctrl.bindChannel("plain", &first), nullptr);
        QCOMPARE(ctrl.bindChannel("missing", &first), nullptr);
        QSignalSpy changed(&ctrl, &H::EntityCtrl::changedChanged);
        a.setValue(11);
        b.setValue(21);
        a.setValue(10);
        QVERIFY(ctrl.changed());
        b.setValue(20);
        QVERIFY(!ctrl.changed());
        // Two signals for four edits: a at 11 turns changed on, b at 21 adds nothing, a back at 10
        // leaves b still edited, and only b back at 20 turns it off.
        QCOMPARE(changed.count(), 2);

        a.setValue(12);
        ctrl.cancel();
        QVERIFY(!ctrl.changed());
        QVERIFY(ctrl.isEnabled());
        // Cancel brings the view back to the channel's 10 and drops the typed 12.
        QCOMPARE(a.value().toInt(), 10);
    }

    // Save sends one bundle through the gate and waits disabled until the channel answers; a save
    // with nothing to send, or one the gate refuses, leaves the page usable.
    void controlSaveAndGate()
    {
        const QSharedPointer<E::ProviderObject> provider = m_kinds->registry->getProvider(149);
        QVERIFY(provider);
        ProbeCtrl ctrl;
        ctrl.target = provider.data();
        StoredChannelView level;
        ctrl.level = &level;
        StoredChannel<int> channel;
        store(channel, 100);
        ctrl.bindChannel("level", &channel);
        // The recording manager is shared between tests, so the list is emptied before anything is
        // counted.
        auto& sent = m_kinds->manager.synBundles;
        sent.clear();

        // Nothing is edited yet, so the list is empty and no bundle goes out. The control must not
        // wait here, since no answer would come to enable it again.
        ctrl.save();
        QCOMPARE(sent.size(), 0);
        QVERIFY(ctrl.isEnabled());

        // Out of range on purpose: set() prepares an unsigned char, so 300 goes out as 255.
        level.setValue(300);
        ctrl.save();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).items.size(), 1);
        QCOMPARE(built(sent.at(0).items.at(0).data()).value, QJsonValue(255));
        QVERIFY(!ctrl.isEnabled());
        // The answer is 255, not the typed 300, and still ends the wait: the view no longer counts
        // as edited and the control is usable again.
        store(channel, 255);
        QVERIFY(!ctrl.changed());
        QVERIFY(ctrl.isEnabled());

        // The project's rights refused: a warning naming the provider, nothing sent, still usable.
        E::Project* project = session().project().data();
        // The provider comes from the extra registry, yet its gate asks the rights of the
        // session's project, so the refusal is set up there, on the root location.
        project->initAR({{project->rootLocId(), Auth::AccessRights::Reviewer}});
        level.setValue(7);
        {
            BelvoTest::MessageCapture cap;
            ctrl.save();
            QCOMPARE(cap.texts(QtWarningMsg).filter(provider->name()).size(), 1);
        }
        // The project is the session's and serves later tests, so the reduced rights must not stay
        // behind.
        project->releaseAR();
        QCOMPARE(sent.size(), 1);
        QVERIFY(ctrl.isEnabled());
        // The refused edit, 7, is kept, so the user can save again once the rights allow it.
        QVERIFY(ctrl.changed());
    }

    // An enginery's own right decides for it.
    void gateEnginery()
    {
        const QSharedPointer<E::EngineryObject> lamp = m_kinds->registry->getEnginery(500);
        QVERIFY(lamp);
        // The right is set for id 500 alone, through the manager the device's registry was built
        // on.
        m_kinds->manager.initAR(Synchronizer::INavoManager::AbsRights{{500, Auth::AccessRights::Reviewer}});
        // Needed after each change of the manager's rights, here and after releaseAR(), so that
        // the device works its right out anew.
        lamp->invalidateAccessRights(true);
        // The project is passed as well, but for a device its own right is the one returned.
        QCOMPARE(H::editRights(*lamp, session().project().data()), Auth::AccessRights::Reviewer);
        ProbeCtrl ctrl;
        ctrl.target = lamp.data();
        m_kinds->manager.synBundles.clear();
        QVector<R::SynItem*> items{R::prepareAtom<bool>(true, lamp->makeAddress(R::ClassId::DaliDimmer, true))};
        BelvoTest::MessageCapture cap;
        QVERIFY(!ctrl.sendItems(lamp.data(), items));
        QVERIFY(m_kinds->manager.synBundles.isEmpty());
        QCOMPARE(cap.texts(QtWarningMsg).filter("Lamp <b>").size(), 1);
        m_kinds->manager.releaseAR();
        lamp->invalidateAccessRights(true);
        // With the manager's rights released the device allows editing, and no project is needed
        // for that answer.
        QCOMPARE(H::editRights(*lamp, nullptr), Auth::AccessRights::Editor);
    }

    void infoRows()
    {
        ProbeCtrl ctrl;
        ctrl.addInfo("barInspectorType", "DaliDimmer");
        ctrl.addInfo("barInspectorName", "Lamp");
        ctrl.addInfo("barInspectorId", 7);
        QJsonArray rows = ctrl.info();
        // The rows were added as Type, Name, Id and come out sorted by caption.
        QCOMPARE(rows, QJsonArray({QJsonObject{{"key", "Id"}, {"val", 7}}, QJsonObject{{"key", "Name"}, {"val", "Lamp"}},
                                   QJsonObject{{"key", "Type"}, {"val", "DaliDimmer"}}}));
        // Two keys of one text share a row, the last wins; unknown keys share the empty caption.
        ctrl.addInfo("barInspectorLabelTuningSpeed", 1);
        ctrl.addInfo("barPreferencesTabEngineryTuningSpeed", 2);
        ctrl.addInfo("noSuchKeyAnywhere", 3);
        ctrl.addRawInfo("Raw <i>", 4);
        ctrl.removeInfo("barInspectorName");
        rows = ctrl.info();
        QStringList keys;
        // Values may be numbers or text. QJsonValue::toString() gives an empty string for a
        // number, hence the detour through QVariant.
        for (const QJsonValue& row : rows)
            keys << row.toObject().value("key").toString() + QLatin1Char('=') + row.toObject().value("val").toVariant().toString();
        // The empty caption sorts first, and the raw row takes its place among the translated
        // ones, between Id and Type. The Name row is gone because removeInfo was given its key.
        QCOMPARE(keys, QStringList({"=3", "Control speed=1", "Id=7", "Raw <i>=4", "Type=DaliDimmer"}));
        // Raw rows are removed by the caption itself, not by a language key.
        ctrl.removeRawInfo("Raw <i>");
        QCOMPARE(ctrl.info().size(), 4);
        // A list of numbers becomes one text joined with semicolons, and an empty list an empty
        // text.
        QCOMPARE(H::EntityCtrl::toInfoValue({1, 2, 255}), QStringLiteral("1;2;255"));
        QCOMPARE(H::EntityCtrl::toInfoValue({}), QString());
        // Without a language pack the key is the caption.
        {
            auto* pack = Engine::MessageController::m_current;
            Engine::MessageController::m_current = nullptr;
            ProbeCtrl bare;
            bare.addInfo("barInspectorId", 1);
            // The pack is back before info() is read, and the row still shows the key: the caption
            // is settled when the row is added, not when it is shown.
            Engine::MessageController::m_current = pack;
            QCOMPARE(bare.info().at(0).toObject().value("key").toString(), QStringLiteral("barInspectorId"));
        }
        QSignalSpy info(&ctrl, &H::EntityCtrl::infoChanged);
        // Invoked by name, so the method must stay visible to the meta-object system under exactly
        // this name.
        QMetaObject::invokeMethod(&ctrl, "updateEntityInfo");
        QCOMPARE(info.count(), 1);
    }

    void builderAtoms_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("current");
        QTest::addColumn<QVariant>("edited");
        QTest::addColumn<QJsonValue>("written");
        QTest::addColumn<int>("warnings");
        // Undefined in the written column means that no item may be made. JSON null would not do,
        // as it is a value of its own.
        const QJsonValue none = QJsonValue::Undefined;
        QTest::newRow("u8 equal") << "u8" << QVariant(5) << QVariant(5) << none << 0;
        QTest::newRow("u8 differs") << "u8" << QVariant(5) << QVariant(6) << QJsonValue(6) << 0;
        // Whole numbers outside the type's range go to the nearest limit without a warning,
        // whereas a value that is no whole number is refused with one.
        QTest::newRow("u8 300 clamps") << "u8" << QVariant(5) << QVariant(300) << QJsonValue(255) << 0;
        QTest::newRow("u8 -5 clamps") << "u8" << QVariant(5) << QVariant(-5) << QJsonValue(0) << 0;
        QTest::newRow("u8 text number") << "u8" << QVariant(5) << QVariant("9") << QJsonValue(9) << 0;
        QTest::newRow("u8 not a number") << "u8" << QVariant(5) << QVariant("lots") << none << 1;
        QTest::newRow("u8 not whole") << "u8" << QVariant(5) << QVariant(2.5) << none << 1;
        // The current value is 0 on purpose: reading a missing edit as 0 would look like "equal"
        // and pass without the expected warning.
        QTest::newRow("u8 nothing") << "u8" << QVariant(0) << QVariant() << none << 1;
        QTest::newRow("u16 70000 clamps") << "u16" << QVariant(5) << QVariant(70000) << QJsonValue(65535) << 0;
        QTest::newRow("u16 equal") << "u16" << QVariant(700) << QVariant(700) << none << 0;
        QTest::newRow("bool differs") << "bool" << QVariant(false) << QVariant(true) << QJsonValue(true) << 0;
        QTest::newRow("bool equal") << "bool" << QVariant(true) << QVariant(true) << none << 0;
        QTest::newRow("bool text") << "bool" << QVariant(true) << QVariant("yes") << none << 1;
        QTest::newRow("double equal") << "double" << QVariant(1.5) << QVariant(1.5) << none << 0;
        QTest::newRow("double differs") << "double" << QVariant(1.5) << QVariant(2.25) << QJsonValue(2.25) << 0;
        // NaN equals nothing, so a channel without a usable number still accepts the first edit.
        QTest::newRow("double NaN current") << "double" << QVariant(std::nan("")) << QVariant(1.5) << QJsonValue(1.5) << 0;
        QTest::newRow("double not a number") << "double" << QVariant(1.5) << QVariant(QStringList{"x"}) << none << 1;
        QTest::newRow("object equal") << "object" << QVariant(QJsonObject{{"a", 1}}) << QVariant(QJsonObject{{"a", 1}}) << none << 0;
        // The edit comes as a variant map, not a QJsonObject, and is accepted as the same kind of
        // value.
        QTest::newRow("object differs") << "object" << QVariant(QJsonObject{{"a", 1}}) << QVariant(QVariantMap{{"a", 2}})
                                        << QJsonValue(QJsonObject{{"a", 2}}) << 0;
        QTest::newRow("object not one") << "object" << QVariant(QJsonObject{{"a", 1}}) << QVariant(3) << none << 1;
    }

    void builderAtoms()
    {
        QFETCH(QString, kind);
        QFETCH(QVariant, current);
        QFETCH(QVariant, edited);
        QFETCH(QJsonValue, written);
        QFETCH(int, warnings);
        StoredChannelView view;
        // The view is bound to no channel, so it holds just the edit, and the current value goes
        // to the builder as its own argument.
        view.setValue(edited);
        QVector<R::SynItem*> items;
        auto* address = new R::Address;
        BelvoTest::MessageCapture cap(false);
        if (kind == "u8")
            Logic::_prepare_Atom<unsigned char>(static_cast<unsigned char>(current.toInt()), &view, "value", items, address);
        else if (kind == "u16")
            Logic::_prepare_Atom<unsigned short>(static_cast<unsigned short>(current.toInt()), &view, "value", items, address);
        else if (kind == "bool")
            Logic::_prepare_Atom<bool>(current.toBool(), &view, "value", items, address);
        else if (kind == "double")
            Logic::_prepare_Atom<double>(current.toDouble(), &view, "value", items, address);
        else
            Logic::_prepare_Atom<QJsonObject>(current.toJsonObject(), &view, "value", items, address);
        // A refused edit must be reported and an equal one must stay silent; neither makes an
        // item, so only the warnings tell them apart.
        QCOMPARE(cap.texts(QtWarningMsg).size(), warnings);
        QCOMPARE(items.size(), written.isUndefined() ? 0 : 1);
        if (!items.isEmpty()) {
            QCOMPARE(built(items.at(0)).value, written);
            QCOMPARE(built(items.at(0)).action, int(R::Action::set));
            // The item carries the very address object passed in, not a copy.
            QCOMPARE(items.at(0)->get_address(), address);
        }
        qDeleteAll(items);
    }

    void builderEnums_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QVariant>("edited");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QJsonValue>("written");
        QTest::newRow("equal") << int(R::CLTuningSpeed::ts5Hz) << QVariant(int(R::CLTuningSpeed::ts5Hz)) << "ts"
                               << QJsonValue(QJsonValue::Undefined);
        // The item holds the enumerator's name without the prefix: ts1div2Hz less "ts" gives
        // "1div2Hz". With an empty prefix the full name is written.
        QTest::newRow("ts prefix") << int(R::CLTuningSpeed::ts10Hz) << QVariant(int(R::CLTuningSpeed::ts1div2Hz)) << "ts"
                                   << QJsonValue("1div2Hz");
        QTest::newRow("empty prefix") << int(R::CLTuningSpeed::ts10Hz) << QVariant(int(R::CLTuningSpeed::ts1div2Hz)) << ""
                                      << QJsonValue("ts1div2Hz");
        // The edit may also be the enumerator's name as text, given in full with its prefix.
        QTest::newRow("by key") << int(R::CLTuningSpeed::ts10Hz) << QVariant("ts2Hz") << "ts" << QJsonValue("2Hz");
        // 40 matches no enumerator, so it is dropped with a warning instead of being sent as a
        // number.
        QTest::newRow("no enumerator") << int(R::CLTuningSpeed::ts10Hz) << QVariant(40) << "ts" << QJsonValue(QJsonValue::Undefined);
    }

    void builderEnums()
    {
        QFETCH(int, current);
        QFETCH(QVariant, edited);
        QFETCH(QString, prefix);
        QFETCH(QJsonValue, written);
        StoredChannelView view;
        view.setValue(edited);
        QVector<R::SynItem*> items;
        BelvoTest::MessageCapture cap(false);
        Logic::_prepare_Enum<R::CLTuningSpeed::Enum>(R::CLTuningSpeed::Enum(current), &view, "value", items, new R::Address, prefix);
        QCOMPARE(items.size(), written.isUndefined() ? 0 : 1);
        if (!items.isEmpty())
            QCOMPARE(built(items.at(0)).value, written);
        QCOMPARE(cap.texts(QtWarningMsg).size(), edited == QVariant(40) ? 1 : 0);
        qDeleteAll(items);
    }

    void builderVectors()
    {
        QVector<R::SynItem*> items;
        // An empty list makes no item at all, rather than an item with an empty array.
        Logic::_prepare_VarVector<R::IdxVal<bool>>({}, items, new R::Address);
        QVERIFY(items.isEmpty());
        Logic::_prepare_VarVector<R::IdxVal<bool>>({{3, true}, {7, false}}, items, new R::Address);
        QCOMPARE(items.size(), 1);
        const QJsonArray entries = items.at(0)->get_data()->save().value("value").toArray();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0).toObject().value("index").toInt(), 3);
        QCOMPARE(entries.at(1).toObject().value("index").toInt(), 7);
        QList<R::IdxVal<unsigned char>> many;
        // 300 entries, more than the builder puts into one item. The cast wraps the index, so
        // entry 256 has index 0 again; only the number of entries matters here.
        for (int i = 0; i < 300; ++i)
            many.append({static_cast<unsigned char>(i), 1});
        Logic::_prepare_VarVector<R::IdxVal<unsigned char>>(many, items, new R::Address);
        // One call makes one item, cut to 255 entries, so 45 of the 300 are left out. It sits at
        // position 1, behind the item of the previous call.
        QCOMPARE(items.at(1)->get_data()->save().value("value").toArray().size(), 255);
        qDeleteAll(items);
    }

    // Each call takes an address of its own: two items never share one.
    void builderAddresses()
    {
        const QSharedPointer<E::ProviderObject> provider = m_kinds->registry->getProvider(149);
        StoredChannelView view;
        // 9 differs from both current values, 1 and 2, so each call makes an item.
        view.setValue(9);
        QVector<R::SynItem*> items;
        Logic::_prepare_Atom<unsigned char>(1, &view, "value", items, provider->makeAddress(R::ClassId::DaliDimmer, true));
        Logic::_prepare_Atom<unsigned char>(2, &view, "value", items, provider->makeAddress(R::ClassId::DaliDimmer, true));
        QCOMPARE(items.size(), 2);
        QVERIFY(items.at(0)->get_address() != items.at(1)->get_address());
        QVERIFY(items.at(0)->get_key() != items.at(1)->get_key());
        // The first item is deleted before the second one's address is read, which would fail if
        // they shared it. Taking it out of the list keeps qDeleteAll from deleting it twice.
        delete items.takeFirst();
        QCOMPARE(built(items.at(0)).cls, int(R::ClassId::DaliDimmer));
        qDeleteAll(items);
    }

    // The default provider page: the lookup through the configurator's session, one reference
    // under the lock while it lives, ready once also for a missing id, three rows.
    void providerPage()
    {
        const QSharedPointer<E::ProviderObject> dimmer = session().entities()->getProvider(2);
        QVERIFY(dimmer);
        // Others may hold the provider already, so the checks below compare with this count and
        // not with fixed numbers.
        const int before = dimmer->refCount();
        {
            // The this-> is needed: the new variable is also called page and already hides the
            // method inside its own initialiser.
            const auto page = this->page("DefaultPvdCtrl { entityId: 2 }");
            QVERIFY(page);
            auto* ctrl = qobject_cast<H::ProviderCtrl*>(page.get());
            QCOMPARE(ctrl->provider(), dimmer.data());
            QCOMPARE(dimmer->refCount(), before + 1);
            {
                const auto second = this->page("DefaultPvdCtrl { entityId: 2 }");
                QCOMPARE(dimmer->refCount(), before + 2);
            }
            // The other holder keeps it subscribed.
            QCOMPARE(dimmer->refCount(), before + 1);
            QStringList rows;
            for (const QJsonValue& row : ctrl->info())
                rows << row.toObject().value("key").toString() + QLatin1Char('=') + row.toObject().value("val").toVariant().toString();
            QCOMPARE(rows, QStringList({"Id=2", "Name=" + dimmer->name(), "Type=DaliDimmer"}));
        }
        // Destroying the page gives its reference back, so the count is where it began.
        QCOMPARE(dimmer->refCount(), before);
        BelvoTest::MessageCapture cap(false);
        QQmlComponent component(ShellHost::instance());
        // The signal is counted by a handler in the QML itself, because it can fire while the
        // object is being created, before a spy could be attached from outside.
        component.setData("import Orvel 1.0\nDefaultPvdCtrl { entityId: 9999; property int ready: 0; onProviderReady: ++ready }",
                          QUrl("qrc:/inspector/missing.qml"));
        std::unique_ptr<QObject> missing(component.create());
        QVERIFY(missing);
        QCOMPARE(missing->property("ready").toInt(), 1);
        // A missing provider leaves the page without rows, though it still reported ready.
        QCOMPARE(qobject_cast<H::EntityCtrl*>(missing.get())->info(), QJsonArray());
    }

    // The default equipment page: the providers in the device's order, three rows, nothing sent.
    void equipmentPage()
    {
        const auto lamp = page("DefaultEqCtrl { entityId: 2; initialGet: true }");
        QVERIFY(lamp);
        auto* ctrl = qobject_cast<H::EquipmentControl*>(lamp.get());
        QCOMPARE(ctrl->providers(), QJsonArray({QJsonObject{{"provId", 2}, {"provType", "DaliDimmer"}}}));
        QCOMPARE(ctrl->info().size(), 3);
        // Rows are sorted by caption, Id, Name, Type, so index 2 is the type.
        QCOMPARE(ctrl->info().at(2).toObject().value("val").toString(), QStringLiteral("DimmingLight"));
        QVERIFY(!ctrl->changed());
        // Device 8 is a lighting area and lists several providers, which makes their order
        // visible; the lamp above has only one.
        const auto area = page("DefaultEqCtrl { entityId: 8 }");
        QList<int> ids;
        for (const QJsonValue& provider : qobject_cast<H::EquipmentControl*>(area.get())->providers())
            ids << provider.toObject().value("provId").toInt();
        QCOMPARE(ids, QList<int>({1, 2, 3, 4, 5, 6, 7, 8}));
        BelvoTest::MessageCapture cap(false);
        // An unknown id still creates the page, with no providers and no rows.
        const auto none = page("DefaultEqCtrl { entityId: 9999 }");
        QCOMPARE(qobject_cast<H::EquipmentControl*>(none.get())->providers(), QJsonArray());
        QCOMPARE(qobject_cast<H::EntityCtrl*>(none.get())->info(), QJsonArray());
    }

    void projectPage()
    {
        const auto item = page("ProjectCtrl {}");
        QVERIFY(item);
        const QJsonArray rows = qobject_cast<H::EntityCtrl*>(item.get())->info();
        QStringList keys;
        for (const QJsonValue& row : rows)
            keys << row.toObject().value("key").toString() + QLatin1Char('=') + row.toObject().value("val").toVariant().toString();
        // The rows come out in caption order. The id is the same 1001 that initTestCase waits for.
        QCOMPARE(keys, QStringList({"Build=1", "Builder=BELVO", "Date=2026-01-01T00:00:00.000Z", "Id=1001", "Name=Project1",
                                    "Title=Demo office", "Type=Demo", "Version=4.2"}));
    }

    // Another project loaded while a provider page is open: the page gives its reference back
    // before the registry goes and the bar closes.
    void projectLeaves()
    {
        std::unique_ptr<QQuickItem> bar = page("ModalBar {}");
        QVERIFY(bar);
        const auto item = inspector();
        // This sets only the visual parent, through which the bar and the pages find each other.
        // The unique pointers remain the owners and, being locals, delete the provider page first
        // and the bar last.
        item->setParentItem(bar.get());
        item->open();
        const auto provider = page("DefaultPvdCtrl { entityId: 4 }");
        provider->setParentItem(item.get());
        // Holding the provider here keeps the object alive after its registry is gone, so that its
        // count can still be read.
        const QSharedPointer<E::ProviderObject> held = session().entities()->getProvider(4);
        // Taken with the page open, so the expected result is exactly one less, whatever other
        // holders there are.
        const int withPage = held->refCount();
        QSignalSpy closing(qobject_cast<Engine::ModalBar*>(bar.get()), &Engine::ModalBar::beforeClose);
        global->source = QJsonObject{{"type", "embedded"}, {"path", "://Project2"}};
        // The new source takes effect through this signal. The switch then runs in the event loop,
        // which is why the next check waits instead of comparing at once.
        emit global->projectSettingsChanged();
        QTRY_COMPARE(closing.count(), 1);
        QCOMPARE(held->refCount(), withPage - 1);
        QCOMPARE(qobject_cast<H::ProviderCtrl*>(provider.get())->provider(), nullptr);
    }
};

// ProbeCtrl and tst_Inspector declare Q_OBJECT in a source file, so the generated .moc file has to
// be included after them; without it their meta-object code would be missing at link time.
BELVO_SHELL_TEST_MAIN(tst_Inspector)

#include "tst_inspector.moc"
