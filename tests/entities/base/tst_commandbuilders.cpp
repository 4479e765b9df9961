/*
 * Checks the items that the command builders append to a vector: action, address, key, timestamp
 * and data. The table test stores each builder call as a function, runs it on an empty vector and
 * reads the result back from the packet text made by prepare, so it sees what would be written out
 * rather than the objects' fields. Further tests cover fresh keys, absent parameters and address,
 * the count limit of index-value vectors, and the items that describe a device's initial binding.
 */
#include "entities/core/base/CommandBuilders.h"
#include "entities/core/base/IEntity.h"

#include "packets/items/Address.h"
#include "packets/dali/BusActionParams.h"
#include "packets/classid/ClassId.h"
#include "packets/holders/IdxValVectorData.h"
#include "packets/items/ItemBuilders.h"
#include "packets/interfaces/simulated/lighting/JILbkKestraDaliBinder.h"
#include "packets/items/Prepare.h"
#include "packets/items/SynItem.h"

#include "support/JsonText.h"
#include "support/TestMain.h"

#include <QJsonArray>

#include <functional>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Rozodu;

namespace {

using Build = std::function<void(QVector<SynItem*>&, Address*)>;

// A fixed key, so a key passed in by the caller can be told from one the builder generates.
const QUuid kKey(QStringLiteral("{7d444840-9dc0-11d1-b245-5ffdce74fad2}"));

// Makes a new object for each call. The tests hand it to a builder and do not delete it
// themselves.
Address* address(int id = 17, int cls = ClassId::KestraDaliDimmer_Binding)
{
    auto* a = new Address;
    a->setId(id);
    a->setCls(cls);
    return a;
}

// The one item of the packet text the builder's vector makes.
QJsonObject onlyItem(const QVector<SynItem*>& items)
{
    const QJsonArray array = BelvoTest::parseObject(prepare(items, false)).value("items").toArray();
    // Stops the program instead of using QCOMPARE, whose plain return does not fit a function that
    // returns a value.
    if (array.size() != 1)
        qFatal("expected one item, got %d", int(array.size()));
    return array.first().toObject();
}

// Milliseconds must be kept: a stamp cut to whole seconds could fall before the clock reading
// taken just ahead of the build.
QDateTime stamp(const QJsonObject& item)
{
    return QDateTime::fromString(item.value("timestamp").toString(), Qt::ISODateWithMs);
}

// Reports a group and a device number whatever the binding is, so the test shows that the binding
// alone decides which one is sent.
class Binder : public JILbkKestraDaliBinder
{
public:
    Binder(Zir::BusBinding::Enum binding, unsigned char group, unsigned char device)
        : m_binding(binding), m_group(group), m_device(device)
    {
    }
    Zir::BusBinding::Enum binding() const override { return m_binding; }
    unsigned char bindingGroup() const override { return m_group; }
    unsigned char bindingDevice() const override { return m_device; }

private:
    Zir::BusBinding::Enum m_binding;
    unsigned char m_group;
    unsigned char m_device;
};

// Has no manager; the binding test needs only its id and its parent.
class Entity : public Logic::Entities::IEntity
{
    Q_OBJECT
public:
    explicit Entity(int id) : IEntity(id, QUuid::createUuid(), QString(), nullptr) {}
    int entityType() const override { return 8; }
};

} // namespace

// Lets QTest keep a std::function in a data column. It has to stand at global scope, outside the
// anonymous namespace.
Q_DECLARE_METATYPE(Build)

class TestCommandBuilders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void builders_data();
    void builders();
    void twoCallsTwoKeys();
    void busSaveWithoutParameters();
    void nullAddress();
    void idxValVectorCount();
    void initialBinding_data();
    void initialBinding();
};

// The bus builders take the caller's key, here kKey, while the others make their own; the givenKey
// column says which is expected.
void TestCommandBuilders::builders_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("givenKey");
    // The compact data text; empty when the item carries no data.
    QTest::addColumn<QByteArray>("data");

    QTest::newRow("simpleBool true") << Build([](auto& v, auto* a) { Logic::_prepareSimpleBool(true, v, a); })
                                     << "set" << false << QByteArray(R"({"value":true})");
    QTest::newRow("simpleBool false") << Build([](auto& v, auto* a) { Logic::_prepareSimpleBool(false, v, a); })
                                      << "set" << false << QByteArray(R"({"value":false})");
    QTest::newRow("reset") << Build([](auto& v, auto* a) { Logic::_prepareReset(v, a); }) << "reset" << false
                           << QByteArray();
    // Same action as simpleBool but without any data, which the empty byte array stands for.
    QTest::newRow("emptySet") << Build([](auto& v, auto* a) { Logic::_prepareEmptySet(v, a); }) << "set" << false
                              << QByteArray();
    QTest::newRow("simpleRun") << Build([](auto& v, auto* a) { Logic::_prepareSimpleRun(v, a); }) << "run" << false
                               << QByteArray();
    QTest::newRow("busSave scan") << Build([](auto& v, auto* a) {
        auto* params = new BusScanParams;
        params->set_scope(BusScope::all);
        Logic::_prepareBusSave(v, a, kKey, BusCommand::scan, params);
    }) << "run" << true
       << QByteArray(R"({"async":true,"command":"scan","index":0,"name":"","parameters":{"scope":"all"}})");
    // The scope is not set here, yet "all" is expected, so the row also pins the default that is
    // written out.
    QTest::newRow("busSave extend") << Build([](auto& v, auto* a) {
        auto* params = new BusCollectParams;
        params->set_intersect(true);
        Logic::_prepareBusSave(v, a, kKey, BusCommand::extend, params);
    }) << "run" << true
       << QByteArray(R"({"async":true,"command":"extend","index":0,"name":"",)"
                     R"("parameters":{"intersect":true,"scope":"all"}})");
    QTest::newRow("busGet") << Build([](auto& v, auto* a) { Logic::_prepareBusGet(v, a, kKey); }) << "get" << true
                            << QByteArray(R"({"index":0})");
    // Guards against an unsigned char being written as a character: 12 must appear as a number.
    QTest::newRow("prepareAtomSt uchar") << Build([](auto& v, auto* a) {
        v.append(prepareAtomSt<unsigned char>(12, a));
    }) << "state" << false << QByteArray(R"({"value":12})");
    // The indices 3, 0, 15 are out of order on purpose: the entries must be written in the order
    // given, not sorted.
    QTest::newRow("prepareIdxValVector bool") << Build([](auto& v, auto* a) {
        v.append(prepareIdxValVector<bool>({{3, true}, {0, false}, {15, true}}, a));
    }) << "set" << false
       << QByteArray(R"({"value":[{"index":3,"value":true},{"index":0,"value":false},{"index":15,"value":true}]})");
}

void TestCommandBuilders::builders()
{
    QFETCH(Build, build);
    QFETCH(QString, action);
    QFETCH(bool, givenKey);
    QFETCH(QByteArray, data);

    QVector<SynItem*> items;
    const QDateTime before = QDateTime::currentDateTime();
    build(items, address());
    const QDateTime after = QDateTime::currentDateTime();
    // Checked before onlyItem, which would end the whole run on a wrong count instead of failing
    // this row.
    QCOMPARE(items.size(), 1);
    const QJsonObject item = onlyItem(items);

    QCOMPARE(item.value("action").toString(), action);
    QCOMPARE(BelvoTest::compact(item.value("address").toObject()),
             QByteArray(R"({"class":31090181,"id":17})"));
    const QUuid key(item.value("key").toString());
    // Needed beside the comparison below, since a null key also differs from kKey and would pass
    // as a generated one.
    QVERIFY(!key.isNull());
    QCOMPARE(key == kKey, givenKey);
    // Stamped now, without delay.
    const QDateTime t = stamp(item);
    // Both ends are included, because the clock may not advance by a millisecond during the build.
    QVERIFY2(t >= before && t <= after,
             qPrintable(t.toString(Qt::ISODateWithMs)));
    QVERIFY(!item.contains("flags"));
    if (data.isEmpty())
        QVERIFY(!item.contains("data"));
    else
        QCOMPARE(BelvoTest::compact(item.value("data").toObject()), data);
}

void TestCommandBuilders::twoCallsTwoKeys()
{
    QVector<SynItem*> items;
    Logic::_prepareSimpleBool(true, items, address());
    Logic::_prepareSimpleBool(true, items, address());
    QCOMPARE(items.size(), 2);
    QVERIFY(items[0] != items[1]);
    // Equal input must still give separate keys, or two identical commands could not be told
    // apart.
    QVERIFY(items[0]->keyValue() != items[1]->keyValue());
    // The vector is appended to, never cleared.
    Logic::_prepareReset(items, address());
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[2]->action(), Action::reset);
    const QJsonArray array = BelvoTest::parseObject(prepare(items, false)).value("items").toArray();
    QCOMPARE(array.size(), 3);
}

void TestCommandBuilders::busSaveWithoutParameters()
{
    QVector<SynItem*> items;
    // With null parameters the "parameters" entry is left out altogether, while the other fields
    // stay as in the rows with parameters.
    Logic::_prepareBusSave(items, address(), kKey, BusCommand::construct, nullptr);
    const QJsonObject item = onlyItem(items);
    QCOMPARE(QUuid(item.value("key").toString()), kKey);
    QCOMPARE(BelvoTest::compact(item.value("data").toObject()),
             QByteArray(R"({"async":true,"command":"construct","index":0,"name":""})"));
}

void TestCommandBuilders::nullAddress()
{
    QVector<SynItem*> items;
    // A null address is accepted: the item is still made and just lacks its "address" entry.
    Logic::_prepareSimpleRun(items, nullptr);
    const QJsonObject item = onlyItem(items);
    QVERIFY(!item.contains("address"));
    QCOMPARE(item.value("action").toString(), QStringLiteral("run"));
}

void TestCommandBuilders::idxValVectorCount()
{
    const QVector<IdxVal<bool>> entries{{1, true}, {2, false}, {7, true}};
    // The second argument limits how many leading entries are taken. 0 gives an empty array, not a
    // missing value, and 2 keeps the indices 1 and 2 and drops 7. The scoped pointer frees the
    // returned object.
    QScopedPointer<IdxValVectorData<bool>> none(createIdxValVector(entries, 0));
    QCOMPARE(BelvoTest::compact(none->save()), QByteArray(R"({"value":[]})"));
    QScopedPointer<IdxValVectorData<bool>> two(createIdxValVector(entries, 2));
    QCOMPARE(BelvoTest::compact(two->save()),
             QByteArray(R"({"value":[{"index":1,"value":true},{"index":2,"value":false}]})"));
}

void TestCommandBuilders::initialBinding_data()
{
    QTest::addColumn<int>("binding");
    // One compact "address|data" text per item, in order.
    QTest::addColumn<QStringList>("items");

    // Each expected list starts with the kind of binding. Device is followed by the number 12
    // under its own class, Group by 5 under another, and Broadcast by nothing, as it has no number
    // to send.
    const QString binding = QStringLiteral(R"({"class":31090181,"id":17}|{"value":"%1"})");
    QTest::newRow("device 12") << int(Zir::BusBinding::Device)
                               << QStringList{binding.arg("Device"), R"({"class":31090182,"id":17}|{"value":12})"};
    QTest::newRow("group 5") << int(Zir::BusBinding::Group)
                             << QStringList{binding.arg("Group"), R"({"class":31090183,"id":17}|{"value":5})"};
    QTest::newRow("broadcast") << int(Zir::BusBinding::Broadcast) << QStringList{binding.arg("Broadcast")};
}

void TestCommandBuilders::initialBinding()
{
    QFETCH(int, binding);
    QFETCH(QStringList, items);

    Entity device(17);
    // A hardware parent, so that a path would show if one were made.
    QSharedPointer<Entity> manager(new Entity(4));
    device.setZirParent(manager);
    // Group 5 and device 12 differ, so sending the wrong one of the two would show.
    const Binder binder(Zir::BusBinding::Enum(binding), 5, 12);

    // Appended after what the vector already holds.
    QVector<SynItem*> vector;
    Logic::_prepareReset(vector, address());
    // The class ids go in the order group, device, binding, although the binding item is the first
    // one appended.
    Logic::fillInitialBinding(vector, &binder, &device, ClassId::KestraDaliDimmer_BindingGroup,
                              ClassId::KestraDaliDimmer_BindingDevice, ClassId::KestraDaliDimmer_Binding);
    QCOMPARE(vector.size(), 1 + items.size());

    const QJsonArray array = BelvoTest::parseObject(prepare(vector, false)).value("items").toArray();
    QStringList seen;
    QSet<QString> keys;
    // Starts at 1 to skip the reset item that was put in beforehand.
    for (int i = 1; i < array.size(); ++i) {
        const QJsonObject item = array.at(i).toObject();
        QCOMPARE(item.value("action").toString(), QStringLiteral("state"));
        QVERIFY(!item.contains("flags"));
        keys.insert(item.value("key").toString());
        seen.append(QString::fromUtf8(BelvoTest::compact(item.value("address").toObject()) + '|'
                                      + BelvoTest::compact(item.value("data").toObject())));
    }
    QCOMPARE(seen, items);
    // A set drops duplicates, so equal sizes mean that each item has its own key.
    QCOMPARE(keys.size(), items.size());
}

// The moc include after this line supplies the meta-objects of the Q_OBJECT classes defined in
// this source.
BELVO_TEST_MAIN(TestCommandBuilders)
#include "tst_commandbuilders.moc"
