/*
 * Checks the bus request, answer and event records, and the key that orders bus bindings. The
 * record tests fill from JSON, compare the logged messages, and then compare the saved text with
 * the expected one. For the save request, the command decides which kind of parameters object is
 * built, and copies of the request share that object until one of them asks for it through a
 * non-const getter. The binder tests build keys directly and from attribute descriptions, then
 * check the stored address and the sort order.
 */
#include "app/json/JsonEnum.h"
#include "model/attributes/Channel8Desc.h"
#include "model/attributes/DaliBindDesc.h"
#include "packets/dali/BusActionParams.h"
#include "packets/dali/BusBinder.h"
#include "packets/dali/BusFoundEventData.h"
#include "packets/dali/BusGetRequestData.h"
#include "packets/dali/BusGetResponceData.h"
#include "packets/dali/BusSaveRequestData.h"
#include "packets/classid/ClassId.h"
#include "packets/items/SynItem.h"

#include "support/JsonText.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QJsonDocument>

#include <algorithm>
#include <vector>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Rozodu;
using BelvoTest::compact;

// Lets the enum travel in a QVariant, which addColumn and QFETCH need for the binding columns. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Vesk::Orvel::Zir::BusBinding::Enum)

namespace {

// "none", "scan <scope>" or "collect <scope> <intersect>": what a request's parameters are.
QString describe(const BusActionParams* p)
{
    // A null pointer is a normal case: a request that was given no parameters has none to return.
    if (!p)
        return QStringLiteral("none");
    // The bool goes through arg() as a number, so a collect with scope dali2 and intersect set
    // reads "collect dali2 1".
    if (const auto* c = dynamic_cast<const BusCollectParams*>(p))
        return QStringLiteral("collect %1 %2").arg(enumToStr(c->get_scope())).arg(c->get_intersect());
    if (const auto* s = dynamic_cast<const BusScanParams*>(p))
        return QStringLiteral("scan %1").arg(enumToStr(s->get_scope()));
    // Matches no expected text in the tables, so a parameters object of some further kind makes
    // the row fail.
    return QStringLiteral("other");
}

// The common starting point for the tests that change or copy a request: an extend command holding
// collect parameters with scope dali2 and intersect true. The caller owns the returned object and
// puts it in a QScopedPointer.
BusSaveRequestData* extendRequest()
{
    auto* request = new BusSaveRequestData;
    request->fill(BelvoTest::parseObject(R"({"async":true,"command":"extend","index":2,"name":"",)"
                        R"("parameters":{"intersect":true,"scope":"dali2"}})"));
    return request;
}

} // namespace

class tst_BusRecords : public QObject
{
    Q_OBJECT

private slots:
    void saveRequest_data();
    void saveRequest();
    void parametersNotObjectKeepEarlier_data();
    void parametersNotObjectKeepEarlier();
    void copyDetachesParameters();
    void answers_data();
    void answers();
    void responseIsTheWholeData();
    void binder_data();
    void binder();
    void binderOrder();
    void binderFromDescriptions_data();
    void binderFromDescriptions();
};

void tst_BusRecords::saveRequest_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QByteArray>("out");
    // The text stops inside the command's value, so each row goes on with the command name and its
    // closing quote. The params piece below ends with the brace that closes the whole request.
    const QByteArray head = R"({"async":true,"command":")";
    const QByteArray params = R"(,"parameters":{"intersect":true,"scope":"dali2"}})";
    QTest::newRow("extend") << head + R"(extend","index":2,"name":"")" + params << int(BusCommand::extend)
                            << "collect dali2 1" << QStringList()
                            << head + R"(extend","index":2,"name":"")" + params;
    // Extend and construct both take collect parameters; the index 0 and the name "x" come back
    // unchanged.
    QTest::newRow("construct") << head + R"(construct","index":0,"name":"x")" + params << int(BusCommand::construct)
                               << "collect dali2 1" << QStringList()
                               << head + R"(construct","index":0,"name":"x")" + params;
    // The same parameters text as above, but the scan command builds scan parameters, so intersect
    // is dropped without a message and is missing from the output.
    QTest::newRow("scan reads no intersect") << head + R"(scan","index":2,"name":"")" + params
                                             << int(BusCommand::scan) << "scan dali2" << QStringList()
                                             << head + R"(scan","index":2,"name":"","parameters":{"scope":"dali2"}})";
    // Parameters are optional: leaving them out logs nothing, yields a null pointer, and the saved
    // text has no such key.
    QTest::newRow("no parameters") << head + R"(extend","index":2,"name":""})" << int(BusCommand::extend) << "none"
                                   << QStringList() << head + R"(extend","index":2,"name":""})";
    // Without a command the default, scan, stays in place and also decides the kind of parameters,
    // so intersect is dropped here too.
    QTest::newRow("no command") << QByteArray(R"({"async":false,"index":1,"name":"n",)"
                                              R"("parameters":{"intersect":true,"scope":"dali1"}})")
                                << int(BusCommand::scan) << "scan dali1" << QStringList{"not exists"}
                                << QByteArray(R"({"async":false,"command":"scan","index":1,"name":"n",)"
                                              R"("parameters":{"scope":"dali1"}})");
    // An unknown command name is stored as -1 and saved as an empty string. The parameters are
    // then read as those of a scan.
    QTest::newRow("unknown command") << head + R"(rescan","index":2,"name":"")" + params << -1 << "scan dali2"
                                     << QStringList{"unknown key rescan of Vesk::Orvel::Rozodu::BusCommand"}
                                     << head + R"(","index":2,"name":"","parameters":{"scope":"dali2"}})";
    // An unknown scope also has no name to give back, which is why the description ends in a blank
    // after "scan" and the saved scope is empty.
    QTest::newRow("unknown scope") << head + R"(scan","index":2,"name":"","parameters":{"scope":"dali3"}})"
                                   << int(BusCommand::scan) << "scan " << QStringList{"unknown key dali3 of Vesk::Orvel::Rozodu::BusScope"}
                                   << head + R"(scan","index":2,"name":"","parameters":{"scope":""}})";
    // Four messages for async, command, index and name; the absent parameters add none.
    QTest::newRow("empty") << QByteArray("{}") << int(BusCommand::scan) << "none"
                           << QStringList{"not exists", "not exists", "not exists", "not exists"}
                           << QByteArray(R"({"async":false,"command":"scan","index":0,"name":""})");
}

void tst_BusRecords::saveRequest()
{
    QFETCH(QByteArray, in);
    QFETCH(int, command);
    QFETCH(QString, parameters);
    QFETCH(QStringList, messages);
    QFETCH(QByteArray, out);
    // Has to exist before fill(), since the messages are logged while the record is being read.
    BelvoTest::MessageCapture cap;
    BusSaveRequestData request;
    request.fill(BelvoTest::parseObject(in));
    QCOMPARE(cap.texts(), messages);
    QCOMPARE(int(request.get_command()), command);
    QCOMPARE(describe(request.get_parameters()), parameters);
    QCOMPARE(compact(request.save()), out);
}

// Values that are present but are not objects. Null belongs here as well: unlike an absent key, it
// is reported.
void tst_BusRecords::parametersNotObjectKeepEarlier_data()
{
    QTest::addColumn<QByteArray>("parameters");
    QTest::newRow("number") << QByteArray("5");
    QTest::newRow("null") << QByteArray("null");
    QTest::newRow("array") << QByteArray(R"([{"scope":"all"}])");
    QTest::newRow("text") << QByteArray(R"("scan")");
}

void tst_BusRecords::parametersNotObjectKeepEarlier()
{
    QFETCH(QByteArray, parameters);
    // The request already holds collect parameters, so the test can tell keeping them from
    // clearing them.
    QScopedPointer<BusSaveRequestData> request(extendRequest());
    BelvoTest::MessageCapture cap;
    request->fill(BelvoTest::parseObject(R"({"async":true,"command":"scan","index":3,"name":"b","parameters":)" + parameters + "}"));
    // This case is logged as a warning, while the other fields are read without any critical
    // message.
    QCOMPARE(cap.texts(QtWarningMsg), QStringList{"parameters is not object"});
    QCOMPARE(cap.texts(QtCriticalMsg), QStringList());
    QCOMPARE(int(request->get_command()), int(BusCommand::scan));
    // The command has moved on to scan, yet the parameters are still the earlier collect object.
    // After such input the two need not match in kind.
    QCOMPARE(describe(request->get_parameters()), QStringLiteral("collect dali2 1"));
}

void tst_BusRecords::copyDetachesParameters()
{
    QScopedPointer<BusSaveRequestData> first(extendRequest());
    BusSaveRequestData copy(*first);
    // The const getter reads without detaching. Going through the non-const one would split the
    // shared object and spoil the pointer comparison below.
    const BusSaveRequestData& constCopy = copy;
    QCOMPARE(constCopy.get_parameters(), static_cast<const BusSaveRequestData&>(*first).get_parameters());
    // This non-const call gives the copy its own clone, still of the collect kind, so the two
    // setters below do not reach the first request.
    auto* params = dynamic_cast<BusCollectParams*>(copy.get_parameters());
    QVERIFY(params);
    params->set_intersect(false);
    params->set_scope(BusScope::dali1);
    QCOMPARE(describe(static_cast<const BusSaveRequestData&>(*first).get_parameters()),
             QStringLiteral("collect dali2 1"));
    QCOMPARE(describe(constCopy.get_parameters()), QStringLiteral("collect dali1 0"));
    // Null is accepted as "no parameters" and takes the key out of the saved text; the first
    // request keeps its own object.
    copy.set_parameters(nullptr);
    QVERIFY(!copy.save().contains(QLatin1String("parameters")));
    QCOMPARE(describe(static_cast<const BusSaveRequestData&>(*first).get_parameters()),
             QStringLiteral("collect dali2 1"));
}

// The get request and the found event: what they read, what they say and what they write.
void tst_BusRecords::answers_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QByteArray>("out");
    QTest::newRow("get") << "get" << QByteArray(R"({"index":4})") << QStringList() << QByteArray(R"({"index":4})");
    QTest::newRow("get, no index") << "get" << QByteArray("{}") << QStringList{"not exists"}
                                   << QByteArray(R"({"index":0})");
    // The index is unsigned, so -2 is refused with a message and the default 0 stays.
    QTest::newRow("get, negative") << "get" << QByteArray(R"({"index":-2})") << QStringList{"invalid type of quint32"}
                                   << QByteArray(R"({"index":0})");
    QTest::newRow("found") << "found" << QByteArray(R"({"scope":"dali2","total":12,"value":{"address":3}})")
                           << QStringList() << QByteArray(R"({"scope":"dali2","total":12,"value":{"address":3}})");
    // Only an object is accepted as the value. The array is reported and an empty object is saved
    // in its place.
    QTest::newRow("found, value as array") << "found" << QByteArray(R"({"scope":"all","total":1,"value":[{}]})")
                                           << QStringList{"invalid type of QJsonObject"}
                                           << QByteArray(R"({"scope":"all","total":1,"value":{}})");
    QTest::newRow("found, empty") << "found" << QByteArray("{}")
                                  << QStringList{"not exists", "not exists", "not exists"}
                                  << QByteArray(R"({"scope":"all","total":0,"value":{}})");
}

void tst_BusRecords::answers()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, in);
    QFETCH(QStringList, messages);
    QFETCH(QByteArray, out);
    BelvoTest::MessageCapture cap;
    // Reading and saving both go through the common base class, so one test body serves both
    // records.
    QScopedPointer<SynDataBase> holder;
    if (record == QLatin1String("get"))
        holder.reset(new BusGetRequestData);
    else
        holder.reset(new BusFoundEventData);
    holder->fill(BelvoTest::parseObject(in));
    QCOMPARE(cap.texts(), messages);
    QCOMPARE(compact(holder->save()), out);
}

void tst_BusRecords::responseIsTheWholeData()
{
    // The keys stand in sorted order because the text is compared byte for byte with compact
    // output, and QJsonObject sorts its keys.
    const QByteArray data = R"({"devices":[{"address":1},{"address":2}],"index":0,"value":null})";
    BusGetResponceData direct;
    direct.fill(BelvoTest::parseObject(data));
    QCOMPARE(compact(direct.save()), data);

    // Created after the direct fill, so it collects just what reading the item logs.
    BelvoTest::MessageCapture cap;
    SynItem item;
    // The same data inside a whole item: with this action and address class the item must build
    // the response record, and its raw data must equal the text put in.
    item.fill(BelvoTest::parseObject(R"({"action":"state","address":{"class":32090001,"id":9},"data":)" + data + "}"));
    QVERIFY(cap.texts().isEmpty());
    QVERIFY(dynamic_cast<const BusGetResponceData*>(item.get_data()));
    QCOMPARE(compact(item.getRawData()), data);
}

void tst_BusRecords::binder_data()
{
    QTest::addColumn<Zir::BusBinding::Enum>("binding");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("stored");
    // Just group and device bindings keep the address they are given. With broadcast, 7 is
    // replaced by 255.
    QTest::newRow("broadcast ignores the address") << Zir::BusBinding::Broadcast << 7 << 255;
    QTest::newRow("group") << Zir::BusBinding::Group << 3 << 3;
    QTest::newRow("device") << Zir::BusBinding::Device << 63 << 63;
    QTest::newRow("device 0") << Zir::BusBinding::Device << 0 << 0;
    // A value outside the enum is kept as the binding, but the address 5 is treated as for
    // broadcast and becomes 255.
    QTest::newRow("no binding") << Zir::BusBinding::Enum(-1) << 5 << 255;
}

void tst_BusRecords::binder()
{
    QFETCH(Zir::BusBinding::Enum, binding);
    QFETCH(int, address);
    QFETCH(int, stored);
    const BusBinder b(binding, (unsigned char)address);
    QCOMPARE(int(b.address()), stored);
    QCOMPARE(b.binding(), binding);
    // A default-made binder equals a broadcast one: no address, hence 255.
    QCOMPARE(int(BusBinder().address()), 255);
    QCOMPARE(BusBinder().binding(), Zir::BusBinding::Broadcast);
}

void tst_BusRecords::binderOrder()
{
    using B = Zir::BusBinding;
    // Deliberately unsorted. The binding decides first and the address second, so Group 3 comes
    // before Device 0, and the broadcast key shows 255 instead of its 9.
    std::vector<BusBinder> keys{{B::Device, 2}, {B::Device, 0}, {B::Group, 3}, {B::Device, 1}, {B::Broadcast, 9}};
    std::sort(keys.begin(), keys.end());
    QStringList order;
    for (const BusBinder& k : keys)
        order << QStringLiteral("%1 %2").arg(enumToStr(k.binding())).arg(k.address());
    QCOMPARE(order, (QStringList{"Broadcast 255", "Group 3", "Device 0", "Device 1", "Device 2"}));
    // A key must not be less than its equal; std::sort relies on such a strict order.
    QVERIFY(!(BusBinder(B::Group, 3) < BusBinder(B::Group, 3)));
}

void tst_BusRecords::binderFromDescriptions_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<Zir::BusBinding::Enum>("binding");
    QTest::addColumn<int>("address");
    // Group and device numbers are both present in each row, so the result shows that the binding
    // picks between them: 4 for a group, 9 for a device, neither for broadcast.
    QTest::newRow("group") << QByteArray(R"({"binding":"Group","group":4,"device":9})") << Zir::BusBinding::Group << 4;
    QTest::newRow("device") << QByteArray(R"({"binding":"Device","group":4,"device":9})") << Zir::BusBinding::Device
                            << 9;
    QTest::newRow("broadcast") << QByteArray(R"({"binding":"Broadcast","group":4,"device":9})")
                               << Zir::BusBinding::Broadcast << 255;
}

void tst_BusRecords::binderFromDescriptions()
{
    QFETCH(QByteArray, attributes);
    QFETCH(Zir::BusBinding::Enum, binding);
    QFETCH(int, address);
    Zir::DaliBindDesc desc;
    desc.fillDesc(BelvoTest::parseObject(attributes));
    const BusBinder b = BusBinder::fromZirDaliBindDesc(&desc);
    QCOMPARE(b.binding(), binding);
    QCOMPARE(int(b.address()), address);

    // A channel description has no binding of its own to choose from: its channel number becomes
    // the address of a device binding.
    Zir::Channel8Desc channel;
    channel.fillDesc(BelvoTest::parseObject(R"({"channel":6})"));
    const BusBinder c = BusBinder::fromZirChannel8Desc(&channel);
    QCOMPARE(c.binding(), Zir::BusBinding::Device);
    QCOMPARE(int(c.address()), 6);
}

BELVO_TEST_MAIN(tst_BusRecords)
#include "tst_busrecords.moc"
