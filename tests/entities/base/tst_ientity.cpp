/*
 * Exercises the entity base through two small subclasses, a bare Node and a TestDevice with
 * readers and variables, both attached to a recording session manager. Outgoing traffic is read
 * back from the manager's recorded bundles and topic lists; incoming traffic is pushed into its
 * variable manager by deliverItem and deliverVariable. A TestDevice already holds one reference
 * when its constructor returns, so the manager has to be fully set up beforehand, and the counts
 * in the tests start from 1.
 */
#include "entities/core/base/IHardware.h"
#include "entities/base/TestDevice.h"

#include "packets/items/AckItem.h"
#include "packets/items/Address.h"
#include "packets/holders/AtomData.h"
#include "packets/items/SynItem.h"
#include "sync/variables/VarId.h"
#include "sync/variables/Variable.h"

#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

#include <QSignalSpy>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using BelvoTest::RecordingNavoManager;
using EntityTest::TestDevice;
using Rozodu::ClassId;

using ValiditySteps = QVector<QPair<int, bool>>;
// The alias is needed as well as the declaration: the template arguments contain a comma, which
// the preprocessor would take as separating two macro arguments.
Q_DECLARE_METATYPE(ValiditySteps)

namespace {

// A hardware node: the base's topics (none) and its own kind.
class Node : public IHardware
{
    Q_OBJECT
public:
    // Every node gets a fresh random UUID, so the tests can rely on the numeric id and the name
    // but not on the UUID. Without a manager a node can still be used for identity and tree
    // checks.
    Node(int id, const QString& name, Synchronizer::INavoManager* manager = nullptr)
        : IHardware(id, QUuid::createUuid(), name, manager)
    {
    }
    int entityType() const override { return 4; }
};

// Flattens an address path into plain ints in its own order, so that it can be compared with a
// literal list.
QVector<int> pathOf(const Rozodu::Address& address)
{
    QVector<int> ids;
    for (const auto& id : address.path())
        ids.append(id->value());
    return ids;
}

Synchronizer::Value intValue(int v)
{
    Synchronizer::Value value;
    value.SetInt(v);
    return value;
}

// Plays the part of the remote side: builds a state item for one entity id and class and feeds it
// straight into the variable manager. The address and the data are heap objects handed over to the
// item, so they are not deleted here. If no reader is registered for the pair, the manager holds
// the item, which some tests count.
void deliverItem(RecordingNavoManager& manager, int id, ClassId::Enum cls, int value)
{
    Rozodu::SynItem item(nullptr, 0LL);
    item.setAction(Rozodu::Action::state);
    auto* address = new Rozodu::Address;
    address->setId(id);
    address->setCls(int(cls));
    item.set_address(address);
    item.set_data(new Rozodu::AtomData<int>(value));
    manager.variableManager().processItem(&item);
}

// The variable id combines the entity id with the index of the data point, so index 1 of device 12
// is a different variable from index 0.
void deliverVariable(RecordingNavoManager& manager, int id, int index, int value)
{
    manager.variableManager().processVariable(
        Synchronizer::Variable(Synchronizer::buildVarId(uint(id), uint(index)), intValue(value)));
}

// A provider (3) under a manager (5), sending to a recording session manager.
struct ProviderFixture
{
    // The order of the members matters: node takes the manager's address, so the manager must be
    // constructed before it and destroyed after it.
    RecordingNavoManager manager;
    QSharedPointer<Node> parent = QSharedPointer<Node>::create(5, QStringLiteral("manager"));
    Node node{3, QStringLiteral("provider"), &manager};
    ProviderFixture() { node.setZirParent(parent); }
};

// The position in this list is the reader's index in TestDevice: readers.at(0) takes the On items
// and readers.at(1) the brightness items.
const QVector<ClassId::Enum> twoClasses{ClassId::DimmingLight_On, ClassId::DimmingLight_BrightnessLevel};

} // namespace

// The entity base: identity, tree, addressing, the items it sends, its subscription by
// reference count and the validity of its data points.
class TestIEntity : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void identity_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("projectName");
        // An empty name is replaced by one made from the id, "Id:42", while projectName stays
        // empty and so still tells that no name was given.
        QTest::newRow("empty name") << 42 << QString() << QStringLiteral("Id:42") << QString();
        QTest::newRow("given name") << 7 << QStringLiteral("Hall") << QStringLiteral("Hall") << QStringLiteral("Hall");
    }

    void identity()
    {
        QFETCH(int, id);
        QFETCH(QString, given);
        Node node(id, given);
        QTEST(node.name(), "name");
        QTEST(node.projectName(), "projectName");
        // A new node uses its own id as class id, has no owner (-1), no references and no parent.
        // The values read through property() show that the same data is available to QML and other
        // users of the meta-object.
        QCOMPARE(node.devId(), id);
        QCOMPARE(node.devClassId(), id);
        QCOMPARE(node.devOwnerId(), -1);
        QCOMPARE(node.refCount(), 0);
        QVERIFY(node.zirParent().isNull());
        QVERIFY(node.entityName().isEmpty());
        QCOMPARE(node.property("name").toString(), node.name());
        QCOMPARE(node.property("devId").toInt(), id);
        node.setDevOwnerId(9);
        QCOMPARE(node.property("devOwnerId").toInt(), 9);
    }

    // A provider under a manager under a server.
    void pathAndAddress()
    {
        auto server = QSharedPointer<Node>::create(7, QStringLiteral("server"));
        auto manager = QSharedPointer<Node>::create(5, QStringLiteral("manager"));
        Node provider(3, QStringLiteral("provider"));
        // Links the chain from the top down: server 7 is the parent of manager 5, which is the
        // parent of provider 3.
        manager->setZirParent(server);
        provider.setZirParent(manager);

        // The path lists the ancestors from the nearest upwards and leaves out the node itself, so
        // provider 3 gives {5, 7} and the server, which has no parent, gives an empty list.
        QCOMPARE(provider.makePath(), (QVector<int>{5, 7}));
        QCOMPARE(server->makePath(), QVector<int>());

        // makeAddress returns a raw pointer that the caller has to delete, hence the unique_ptr.
        std::unique_ptr<Rozodu::Address> with(provider.makeAddress(ClassId::DimmingLight_On, true));
        QCOMPARE(with->id(), 3);
        QCOMPARE(with->cls(), int(ClassId::DimmingLight_On));
        QVERIFY(with->withPath());
        QVERIFY(with->tag().isNull());
        QCOMPARE(pathOf(*with), (QVector<int>{5, 7}));

        // Without the path the address keeps its id and class, but neither path() nor the saved
        // JSON may mention the ancestors.
        std::unique_ptr<Rozodu::Address> without(provider.makeAddress(ClassId::DimmingLight_On, false));
        QVERIFY(!without->withPath());
        QVERIFY(without->path().isEmpty());
        QVERIFY(!without->save().contains(QStringLiteral("path")));

        // withPath() tells that a path was asked for, not that it has entries: for the root the
        // flag is set and the path is empty.
        std::unique_ptr<Rozodu::Address> root(server->makeAddress(ClassId::DimmingLight_On, true));
        QVERIFY(root->withPath());
        QVERIFY(root->path().isEmpty());

        std::unique_ptr<Rozodu::Address> tagged(provider.makeAddress(ClassId::DimmingLight_On, QStringLiteral("a"), false));
        QCOMPARE(tagged->tag(), QStringLiteral("a"));
    }

    void getBundle_data()
    {
        QTest::addColumn<int>("count");
        // The count must not exceed the three classes in the test's array. Zero and negative
        // counts are allowed and must give a bundle without items.
        QTest::newRow("three") << 3;
        QTest::newRow("none") << 0;
        QTest::newRow("negative") << -2;
    }

    void getBundle()
    {
        QFETCH(int, count);
        ProviderFixture fixture;
        RecordingNavoManager& manager = fixture.manager;
        Node& node = fixture.node;
        const ClassId::Enum classes[] = {ClassId::DimmingLight_On, ClassId::DimmingLight_BrightnessLevel,
                                         ClassId::DimmingLight_Power};
        // The two times bracket the call, so the timestamps can be checked without knowing the
        // exact moment at which the items were made.
        const QDateTime before = QDateTime::currentDateTime();
        node.getBundle(classes, count);
        const QDateTime after = QDateTime::currentDateTime();

        // One call sends exactly one bundle, even an empty one. For a count of -2, qMax gives 0
        // expected items.
        QCOMPARE(manager.synBundles.size(), 1);
        const auto& items = manager.synBundles.first().items;
        QCOMPARE(items.size(), qMax(count, 0));
        QSet<QUuid> keys;
        for (int i = 0; i < items.size(); ++i) {
            // Each request is a get without data or flags, in the order of the classes given, and
            // addressed with the full path, which here is the parent's id 5.
            const Rozodu::SynItem& item = *items.at(i);
            QCOMPARE(item.action(), Rozodu::Action::get);
            QCOMPARE(item.flags(), Rozodu::SynItem::Flags());
            QVERIFY(!item.get_data());
            QCOMPARE(item.get_address()->cls(), int(classes[i]));
            QCOMPARE(item.get_address()->id(), 3);
            QVERIFY(item.get_address()->withPath());
            QCOMPARE(pathOf(*item.get_address()), QVector<int>{5});
            QVERIFY(item.timestamp() >= before && item.timestamp() <= after);
            QVERIFY(!item.keyValue().isNull());
            keys.insert(item.keyValue());
        }
        // A set drops duplicates, so equal sizes prove that each item has a key of its own, by
        // which its answer can be matched.
        QCOMPARE(keys.size(), items.size());
    }

    void replyAck()
    {
        ProviderFixture fixture;
        RecordingNavoManager& manager = fixture.manager;
        Node& node = fixture.node;
        const QUuid key = QUuid::createUuid();
        const QDateTime before = QDateTime::currentDateTime();
        // The key is returned unchanged so that the sender can match the answer. The last
        // argument, 250, is added in milliseconds to the current time to form the timestamp, which
        // is why both limits below are shifted by the same amount.
        node.replyAck(ClassId::DimmingLight_On, key, 250);
        const QDateTime after = QDateTime::currentDateTime();

        QCOMPARE(manager.ackBundles.size(), 1);
        QCOMPARE(manager.ackBundles.first().items.size(), 1);
        const Rozodu::AckItem& item = *manager.ackBundles.first().items.first();
        QCOMPARE(item.keyValue(), key);
        QVERIFY(!item.get_error());
        QVERIFY(item.timestamp() >= before.addMSecs(250) && item.timestamp() <= after.addMSecs(250));
        QCOMPARE(item.get_address()->cls(), int(ClassId::DimmingLight_On));
        // Unlike the requests from getBundle, a reply carries the address without the path.
        QVERIFY(!item.get_address()->withPath());
        QVERIFY(item.get_address()->path().isEmpty());
        QVERIFY(manager.synBundles.isEmpty());
    }

    void replySyn_data()
    {
        QTest::addColumn<bool>("inconsistent");
        QTest::newRow("inconsistent") << true;
        QTest::newRow("consistent") << false;
    }

    void replySyn()
    {
        QFETCH(bool, inconsistent);
        ProviderFixture fixture;
        RecordingNavoManager& manager = fixture.manager;
        Node& node = fixture.node;
        const QUuid key = QUuid::createUuid();
        // Handed over to replySyn as a raw pointer and not deleted here. The item later returns
        // this very pointer, so the holder was passed on and not copied.
        auto* holder = new Rozodu::AtomData<bool>(true);
        const QDateTime before = QDateTime::currentDateTime();
        node.replySyn(ClassId::DimmingLight_On, key, 40, holder, inconsistent);
        const QDateTime after = QDateTime::currentDateTime();

        QCOMPARE(manager.synBundles.size(), 1);
        QCOMPARE(manager.synBundles.first().items.size(), 1);
        const Rozodu::SynItem& item = *manager.synBundles.first().items.first();
        QCOMPARE(item.keyValue(), key);
        QCOMPARE(item.action(), Rozodu::Action::state);
        QCOMPARE(item.flags().testFlag(Rozodu::ActionMode::inconsistent), inconsistent);
        // Pins the numeric value of the flag as well as its name: 4 when inconsistent, 0
        // otherwise. A renumbered enum would pass the line above and fail here.
        QCOMPARE(int(item.flags()), inconsistent ? 4 : 0);
        QCOMPARE(item.get_data(), holder);
        QVERIFY(item.timestamp() >= before.addMSecs(40) && item.timestamp() <= after.addMSecs(40));
        QVERIFY(!item.get_address()->withPath());
        QVERIFY(!item.save().value(QStringLiteral("address")).toObject().contains(QStringLiteral("path")));
    }

    // A device takes its first reference while being constructed. With a manager this has to
    // happen under the lock; without one there is nothing to lock, yet the count still goes to 1.
    void firstReferenceUnderTheLock()
    {
        RecordingNavoManager manager;
        TestDevice device(12, &manager, twoClasses, {0, 1});
        QCOMPARE(device.refCount(), 1);
        QVERIFY(device.lockedAtFirstReference);

        TestDevice alone(13, nullptr, twoClasses, {0});
        QCOMPARE(alone.refCount(), 1);
        QVERIFY(!alone.lockedAtFirstReference);
        alone.sendInt(0, 1);   // nowhere to send, nothing happens
    }

    // Readers, variables and topics are registered on 0 -> 1 only and undone on 1 -> 0 only.
    void referenceCounting()
    {
        RecordingNavoManager manager(true);
        // Set before the device is built, because the constructor subscribes at once and the
        // project id becomes part of the topic: "Test/17/12/On" is project 17, device 12 and the
        // tail "On".
        manager.topics()->setProjectID(17);
        TestDevice device(12, &manager, twoClasses, {0, 1}, {QStringLiteral("On")});
        QCOMPARE(manager.topics()->subscribed, (QVector<QStringList>{{QStringLiteral("Test/17/12/On")}}));

        // The count is already 1 from construction, so two more references and two releases end at
        // 1 again. The device stays subscribed throughout and the topic lists must not change.
        QCOMPARE(device.addRef(), 2);
        QCOMPARE(device.addRef(), 3);
        QCOMPARE(device.release(), 2);
        QCOMPARE(device.release(), 1);
        QCOMPARE(manager.topics()->subscribed.size(), 1);
        QVERIFY(manager.topics()->unsubscribed.isEmpty());

        // The item must reach the brightness reader, index 1, and leave the other one untouched.
        // The variable is matched by its index in the same way, and being the first value for it,
        // it arrives marked isFirst.
        deliverItem(manager, 12, ClassId::DimmingLight_BrightnessLevel, 55);
        QCOMPARE(device.readers.at(1)->syn.size(), 1);
        QCOMPARE(device.readers.at(1)->syn.first().value(QStringLiteral("data")).toObject().value(QStringLiteral("value")).toInt(), 55);
        QVERIFY(device.readers.at(0)->syn.isEmpty());
        deliverVariable(manager, 12, 1, 8);
        QCOMPARE(device.received.size(), 1);
        QCOMPARE(device.received.first().index, 1u);
        QVERIFY(device.received.first().hasValue);
        QCOMPARE(device.received.first().value, 8);
        QVERIFY(device.received.first().isFirst);

        // The last reference goes, so the topics are unsubscribed and the readers and variables
        // are taken out of the manager.
        QCOMPARE(device.release(), 0);
        QCOMPARE(manager.topics()->unsubscribed, (QVector<QStringList>{{QStringLiteral("Test/17/12/On")}}));
        deliverItem(manager, 12, ClassId::DimmingLight_BrightnessLevel, 56);
        deliverVariable(manager, 12, 1, 9);
        // The device's records keep their old sizes, so nothing more was delivered; the manager
        // holds the new item and the new value for whoever registers next.
        QCOMPARE(device.readers.at(1)->syn.size(), 1);
        QCOMPARE(device.received.size(), 1);
        QCOMPARE(manager.variableManager().heldItemPairCount(), 1);
        QCOMPARE(manager.variableManager().heldVariableCount(), 1);
    }

    // A release without a reference is the caller's fault: logged, and the count stays 0, so
    // the next reference subscribes again.
    void releaseBelowZeroIsClamped()
    {
        RecordingNavoManager manager(true);
        TestDevice device(12, &manager, twoClasses, {0});
        QCOMPARE(device.release(), 0);
        BelvoTest::MessageCapture cap;
        // The return value and the count differ on purpose: -1 reports the misuse to the caller,
        // while refCount() remains 0. Were the stored count to drop to -1, the next addRef would
        // give 0 and never pass through 0 -> 1.
        QCOMPARE(device.release(), -1);
        QCOMPARE(cap.count(QtWarningMsg, QStringLiteral("release of device without a reference")), 1);
        QCOMPARE(device.refCount(), 0);
        // Still the single unsubscription from the proper release; the surplus one must not send
        // another.
        QCOMPARE(manager.topics()->unsubscribed.size(), 1);

        QCOMPARE(device.addRef(), 1);
        // Two subscriptions by now, one from construction and one from this addRef, and the
        // variable delivered next shows that the registration is back as well.
        QCOMPARE(manager.topics()->subscribed.size(), 2);
        deliverVariable(manager, 12, 0, 4);
        QCOMPARE(device.received.size(), 1);
    }

    // Destroyed while subscribed: what it registered is undone, what arrives later is held.
    void destroyedWhileSubscribed()
    {
        RecordingNavoManager manager(true);
        auto device = std::make_unique<TestDevice>(12, &manager, twoClasses, QVector<int>{0, 1});
        // Raises the count to 2, so the destructor has to undo the registration whatever the
        // count, and do so once.
        device->addRef();
        device.reset();
        // No project id was set and no topic tails were given, hence the -1 and the wildcard "#"
        // in the topic.
        QCOMPARE(manager.topics()->unsubscribed, (QVector<QStringList>{{QStringLiteral("Test/-1/12/#")}}));
        deliverItem(manager, 12, ClassId::DimmingLight_On, 1);
        deliverVariable(manager, 12, 0, 1);
        QCOMPARE(manager.variableManager().heldItemPairCount(), 1);
        QCOMPARE(manager.variableManager().heldVariableCount(), 1);
    }

    // The loser of a key keeps its hands off the winner's registration.
    void lostRegistrationIsNotUndone()
    {
        RecordingNavoManager manager;
        TestDevice first(12, &manager, twoClasses, {0});
        {
            // Asks for the same id, classes and index as the first device and so gets none of the
            // registrations. Releasing and destroying it must leave those of the first in place,
            // which the deliveries after the block check.
            TestDevice second(12, &manager, twoClasses, {0});
            QCOMPARE(second.release(), 0);
        }
        deliverItem(manager, 12, ClassId::DimmingLight_On, 1);
        deliverVariable(manager, 12, 0, 3);
        QCOMPARE(first.readers.at(0)->syn.size(), 1);
        QCOMPARE(first.received.size(), 1);
    }

    void mqttSubscription()
    {
        RecordingNavoManager server;
        TestDevice overTcp(12, &server, {}, {});
        QVERIFY(server.getMQTTManagerPtr().isNull());
        overTcp.mqttSubsribe({QStringLiteral("x")});   // no topic manager: nothing, no crash

        RecordingNavoManager broker(true);
        broker.topics()->setProjectID(17);
        TestDevice device(12, &broker, {}, {});
        // Clears what was recorded while the device was constructed, so that the lists below
        // contain only the explicit calls.
        broker.clear();
        const QStringList tails{QStringLiteral("a"), QStringLiteral("b")};
        // The tails are expanded into full topics with the project id; subscribing and
        // unsubscribing must produce the same list, or a topic would stay subscribed.
        device.mqttSubsribe(tails);
        QCOMPARE(broker.topics()->subscribed, QVector<QStringList>{device.buildTopics(17, tails)});
        device.mqttUnsubsribe(tails);
        QCOMPARE(broker.topics()->unsubscribed, QVector<QStringList>{device.buildTopics(17, tails)});

        // A bare Node has no topics to build, so even with a topic manager present both calls send
        // nothing and the counts stay at 1.
        Node node(3, QStringLiteral("node"), &broker);
        node.mqttSubsribe(tails);
        node.mqttUnsubsribe(tails);
        QCOMPARE(broker.topics()->subscribed.size(), 1);
        QCOMPARE(broker.topics()->unsubscribed.size(), 1);
    }

    // Each row gives the starting entries, the setValid steps and the expected result. An entity
    // is valid when it has at least one entry and none of them is false. The signal is expected
    // only when that overall state flips: with {true, true}, turning both entries false gives one
    // signal, at the first step.
    void validity_data()
    {
        QTest::addColumn<QVector<bool>>("entries");
        QTest::addColumn<ValiditySteps>("steps");
        QTest::addColumn<bool>("validBefore");
        QTest::addColumn<bool>("validAfter");
        QTest::addColumn<int>("signals");
        using S = ValiditySteps;
        QTest::newRow("empty map") << QVector<bool>{} << S{{0, true}} << false << false << 0;
        // Setting an index that has no entry is ignored and does not create one, otherwise the
        // result would turn false.
        QTest::newRow("index without entry") << QVector<bool>{true} << S{{5, false}} << true << true << 0;
        QTest::newRow("same value") << QVector<bool>{false} << S{{0, false}} << false << false << 0;
        QTest::newRow("one entry turns false") << QVector<bool>{true, true} << S{{0, false}} << true << false << 1;
        QTest::newRow("second one changes nothing") << QVector<bool>{true, true} << S{{0, false}, {1, false}} << true
                                                    << false << 1;
        QTest::newRow("last one turns true") << QVector<bool>{false, true} << S{{0, true}} << false << true << 1;
        QTest::newRow("still one false") << QVector<bool>{false, false} << S{{0, true}} << false << false << 0;
    }

    void validity()
    {
        QFETCH(QVector<bool>, entries);
        QFETCH(ValiditySteps, steps);
        TestDevice device(12, nullptr, {}, {});
        for (int i = 0; i < entries.size(); ++i)
            device.addEntry(i, entries.at(i));
        QTEST(device.valid(), "validBefore");
        QVector<const QObject*> senders;
        // Connected after the entries are added, so the count covers the steps alone. The signal
        // carries the entity that changed, and the loop at the end checks that it is this device.
        connect(&device, &IEquipment::validChanged, this, [&](const QObject* sender) { senders.append(sender); });
        for (const auto& step : steps)
            device.setValid(step.first, step.second);
        QTEST(device.valid(), "validAfter");
        QTEST(device.property("valid").toBool(), "validAfter");
        QTEST(int(senders.size()), "signals");
        for (const QObject* sender : senders)
            QCOMPARE(sender, static_cast<const QObject*>(&device));
    }

    // An entry given again takes the new value; the count of false entries behind valid()
    // follows it.
    void validityGivenAgain()
    {
        // Traced by the number of false entries: entry 0 raises it to 1 and, given again as true,
        // lowers it to 0; entry 1 does the reverse and leaves it at 1. The setValid calls then
        // take it to 0 and back to 1. If a repeated entry did not adjust the number, valid() would
        // be wrong from the first check on.
        TestDevice device(12, nullptr, {}, {});
        device.addEntry(0, false);
        device.addEntry(0, true);
        QVERIFY(device.valid());
        device.addEntry(1, true);
        device.addEntry(1, false);
        QVERIFY(!device.valid());
        device.setValid(1, true);
        QVERIFY(device.valid());
        device.setValid(0, false);
        QVERIFY(!device.valid());
    }
};

BELVO_TEST_MAIN(TestIEntity)
#include "tst_ientity.moc"
