/*
 * Tests the JSON text of syn and ack items and of the packets that carry them. Writing is checked
 * through prepare(), which turns a vector of item pointers into {"items":[...]}. Reading goes
 * through roundTrip(), which fills a blank record from parsed JSON and saves it again, so a row's
 * output shows what survived, while captured log messages show what was rejected. A second table
 * feeds wrongly typed values to the same readers and requires that none of them throws. The last
 * tests cover who owns the items passed to prepare() and how copied items share their sub-records
 * until one is written.
 */
#include "packets/items/AckPacket.h"
#include "packets/holders/AtomData.h"
#include "packets/classid/ClassId.h"
#include "packets/items/Prepare.h"
#include "packets/items/SynPacket.h"

#include "support/JsonText.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"


using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Rozodu;

using BelvoTest::compact;
using BelvoTest::parseObject;

namespace {

// Item texts show this key with braces and lower-case digits, the form QUuid writes.
const QUuid kKey(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}"));

Auth::Sender* ann()
{
    auto* sender = new Auth::Sender;
    auto* data = new Auth::SenderUserData;
    data->setDisplayName(QStringLiteral("Ann"));
    data->setId(5);
    sender->set_data(data);
    return sender;
}

// Builds a heap item with no owner, so the caller must wrap it or pass it to prepare(). With a
// null key pointer the item still gets a key, which handedOverItemsAreFreed counts on.
SynItem* dimmerOn(const QUuid* key)
{
    auto* item = new SynItem(key, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 678), Qt::LocalTime));
    item->setAction(Action::set);
    auto* address = new Address;
    // Without this flag the path appended below would not be written; addressPathFlag shows that
    // case.
    address->setWithPath(true);
    address->setId(17);
    address->setCls(ClassId::DimmingLight_On);
    // Append order is text order: 5 then 2 gives "path":[5,2].
    address->appendPath(5);
    address->appendPath(2);
    item->set_address(address);
    item->set_data(createAtom(true));
    item->set_sender(ann());
    return item;
}

// Reads the text as the given kind of record and writes it back.
QByteArray roundTrip(const QByteArray& kind, const QJsonObject& object)
{
    // The record starts blank for each call, so nothing in the returned text can be left over from
    // an earlier row.
    if (kind == "syn") {
        SynItem item;
        item.fill(object);
        return compact(item.save());
    }
    if (kind == "ack") {
        AckItem item;
        item.fill(object);
        return compact(item.save());
    }
    if (kind == "synpacket") {
        SynPacket packet;
        packet.fill(object);
        return compact(packet.save());
    }
    // Any kind not matched above ends up here, so a misspelled kind in a table row is read as an
    // ack packet instead of failing.
    AckPacket packet;
    packet.fill(object);
    return compact(packet.save());
}

} // namespace

class TestItems : public QObject
{
    Q_OBJECT

private slots:
    void commandText();
    void emptyPacket();
    void ackErrorText();
    void addressPathFlag();
    void reading_data();
    void reading();
    void malformed_data();
    void malformed();
    void dropKeys();
    void handedOverItemsAreFreed();
    void copiesShareUntilWritten();
};

void TestItems::commandText()
{
    // The fresh item is passed without keeping a pointer to it. The false argument keeps the key
    // in the text, and the class appears as its number, 1010201.
    QCOMPARE(prepare(QVector<SynItem*>{dimmerOn(&kKey)}, false),
             QByteArray(R"({"items":[{"action":"set","address":{"class":1010201,"id":17,"path":[5,2]},)"
                        R"("data":{"value":true},"key":"{0f8fad5b-d9cb-469f-a165-70867728950e}",)"
                        R"("sender":{"data":{"displayName":"Ann","id":5},"type":"User"},)"
                        R"("timestamp":"2024-01-02T03:04:05.678"}]})"));
}

void TestItems::emptyPacket()
{
    // An empty vector still yields an "items" array, with or without dropped keys.
    QCOMPARE(prepare(QVector<SynItem*>(), false), QByteArray(R"({"items":[]})"));
    QCOMPARE(prepare(QVector<AckItem*>(), true), QByteArray(R"({"items":[]})"));
}

void TestItems::ackErrorText()
{
    QCOMPARE(DefaultAckError(3, QStringLiteral("x")).prepare(), QByteArray(R"({"code":3,"message":"x"})"));
    // An invalid QDateTime leaves "timestamp" out of the ack's text altogether.
    auto* ack = new AckItem(&kKey, QDateTime());
    ack->set_error(new DefaultAckError(3, QStringLiteral("x")));
    QCOMPARE(prepare(QVector<AckItem*>{ack}, false),
             QByteArray(R"({"items":[{"error":{"code":3,"message":"x"},"key":"{0f8fad5b-d9cb-469f-a165-70867728950e}"}]})"));
}

void TestItems::addressPathFlag()
{
    Address address;
    address.setId(4);
    address.setCls(ClassId::Dali_Bus);
    // The path has an entry, but the path flag is unset, so the text holds just class and id.
    address.appendPath(1);
    QCOMPARE(compact(address.save()), QByteArray(R"({"class":32090001,"id":4})"));
    Address root;
    root.setWithPath(true);
    // With the flag set even an empty path is written, as []. Class and id appear as 0 when never
    // set.
    QCOMPARE(compact(root.save()), QByteArray(R"({"class":0,"id":0,"path":[]})"));
}

void TestItems::reading_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QStringList>("criticals");
    QTest::addColumn<QStringList>("warnings");
    const QStringList none;
    // Takes plain C strings so that each row stays short; the two lists hold the expected critical
    // and warning messages, in order.
    const auto row = [](const char* name, const char* kind, const char* in, const char* out,
                        QStringList criticals, QStringList warnings) {
        QTest::newRow(name) << QByteArray(kind) << QByteArray(in) << QByteArray(out) << criticals << warnings;
    };
    // Reading a path does not switch on its output, so [5,2] is missing from the written address.
    row("path read, not written", "syn", R"({"action":"state","address":{"class":1010201,"id":17,"path":[5,2]}})",
        R"({"action":"state","address":{"class":1010201,"id":17}})", none, none);
    // Class names are not looked up: text in place of the number is logged and leaves 0.
    row("class as name", "syn", R"({"action":"state","address":{"class":"DimmingLight_On","id":17}})",
        R"({"action":"state","address":{"class":0,"id":17}})", {"invalid type of qint32"}, none);
    // The two messages stand for the missing class and id. A missing tag or path is not reported,
    // as other rows show.
    row("address without keys", "syn", R"({"action":"get","address":{}})",
        R"({"action":"get","address":{"class":0,"id":0}})", {"not exists", "not exists"}, none);
    // An empty tag differs from an absent one and is written back.
    row("empty tag kept", "syn", R"({"action":"get","address":{"class":1,"id":2,"tag":""}})",
        R"({"action":"get","address":{"class":1,"id":2,"tag":""}})", none, none);
    row("tag not text", "syn", R"({"action":"get","address":{"class":1,"id":2,"tag":5}})",
        R"({"action":"get","address":{"class":1,"id":2}})", {"invalid type of QString"}, none);
    row("path not array", "syn", R"({"action":"get","address":{"class":1,"id":2,"path":3}})",
        R"({"action":"get","address":{"class":1,"id":2}})", {"invalid type of QJsonArray"}, none);
    row("timestamp kept", "syn", R"({"action":"get","timestamp":"2024-01-02T03:04:05.678"})",
        R"({"action":"get","timestamp":"2024-01-02T03:04:05.678"})", none, none);
    // A null timestamp counts as a wrong type, yet the item ends up without a timestamp rather
    // than with an empty one.
    row("timestamp null", "syn", R"({"action":"state","timestamp":null})", R"({"action":"state"})",
        {"invalid type of QDateTime"}, none);
    // A null key is logged but still counts as present, so the all-zero UUID is written.
    row("key null", "syn", R"({"action":"get","key":null})",
        R"({"action":"get","key":"{00000000-0000-0000-0000-000000000000}"})", {"invalid type of QUuid"}, none);
    row("key without braces", "syn", R"({"action":"get","key":"0F8FAD5B-D9CB-469F-A165-70867728950E"})",
        R"({"action":"get","key":"{0f8fad5b-d9cb-469f-a165-70867728950e}"})", none, none);
    // Text that is no UUID also becomes the all-zero one, but without a message, since its JSON
    // type is right.
    row("key not uuid", "syn", R"({"action":"get","key":"nope"})",
        R"({"action":"get","key":"{00000000-0000-0000-0000-000000000000}"})", none, none);
    row("flags empty", "syn", R"({"action":"state","flags":[]})", R"({"action":"state"})", none, none);
    // Flags combine as bits, so duplicates collapse and the input order is lost: three entries
    // come back as two.
    row("flags in bit order", "syn", R"({"action":"state","flags":["inconsistent","invalid","inconsistent"]})",
        R"({"action":"state","flags":["invalid","inconsistent"]})", none, none);
    // An unknown flag is logged and skipped; the flags after it are still read.
    row("flag not a key", "syn", R"({"action":"state","flags":["bogus","preliminary"]})",
        R"({"action":"state","flags":["preliminary"]})", {"unknown key bogus of Vesk::Orvel::Rozodu::ActionMode"},
        none);
    row("flags null", "syn", R"({"action":"state","flags":null})", R"({"action":"state"})", none, none);
    // The list action discards data silently, even though the address is valid and the data is an
    // object.
    row("list keeps no data", "syn", R"({"action":"list","address":{"class":1010201,"id":1},"data":{"value":1}})",
        R"({"action":"list","address":{"class":1010201,"id":1}})", none, none);
    row("reset keeps no data", "syn", R"({"action":"reset","address":{"class":1010201,"id":1},"data":{}})",
        R"({"action":"reset","address":{"class":1010201,"id":1}})", none, none);
    // Set data is dropped without a message when there is no address.
    row("data without address", "syn", R"({"action":"set","data":{"value":true}})", R"({"action":"set"})", none,
        none);
    row("data null", "syn", R"({"action":"set","address":{"class":1010201,"id":1},"data":null})",
        R"({"action":"set","address":{"class":1010201,"id":1}})", none, {"data is not object"});
    // The object check applies even without an address, so this row warns where the previous
    // address-less one stays silent.
    row("data number", "syn", R"({"action":"state","data":3})", R"({"action":"state"})", none,
        {"data is not object"});
    // Without an action neither flags nor data are looked at: the 3 in data causes no second
    // warning. The key is still read.
    row("no action", "syn", R"({"flags":["invalid"],"data":3,"key":"0f8fad5b-d9cb-469f-a165-70867728950e"})",
        R"({"action":"","key":"{0f8fad5b-d9cb-469f-a165-70867728950e}"})", none, {"action not exists"});
    // An unknown action is written as empty text and its data is dropped, while the address is
    // kept.
    row("unknown action", "syn", R"({"action":"jump","address":{"class":1010201,"id":1},"data":{}})",
        R"({"action":"","address":{"class":1010201,"id":1}})", {"unknown key jump of Vesk::Orvel::Rozodu::Action"},
        none);
    // One bad value gives two messages: the number is read as empty text, which is then looked up
    // as an action name. That explains the double space in the second message.
    row("action not text", "syn", R"({"action":2})", R"({"action":""})",
        {"invalid type of QString", "unknown key  of Vesk::Orvel::Rozodu::Action"}, none);
    row("sender", "syn", R"({"action":"get","sender":{"type":"Service","data":{"displayName":"S"}}})",
        R"({"action":"get","sender":{"data":{"displayName":"S"},"type":"Service"}})", none, none);
    row("sender null", "syn", R"({"action":"get","sender":null})", R"({"action":"get"})", none, none);
    row("error null", "ack", R"({"error":null})", "{}", none, {"error is not object"});
    row("error number", "ack", R"({"error":1})", "{}", none, {"error is not object"});
    // An empty error object is accepted silently and gets code 0 and an empty message, whereas an
    // empty address logs its missing keys.
    row("error empty", "ack", R"({"error":{}})", R"({"error":{"code":0,"message":""}})", none, none);
    row("error", "ack", R"({"error":{"message":"x","code":3}})", R"({"error":{"code":3,"message":"x"}})", none,
        none);
    // The code is checked before the message, which fixes the order of the two criticals.
    row("error wrong types", "ack", R"({"error":{"message":1,"code":"x"}})",
        R"({"error":{"code":0,"message":""}})", {"invalid type of qint32", "invalid type of QString"}, none);
    // Null entries keep their positions, so the entry count and order survive a round trip.
    row("null entries kept", "synpacket", R"({"items":[null,{"action":"get"},null]})",
        R"({"items":[null,{"action":"get"},null]})", none, none);
    row("items absent", "synpacket", "{}", R"({"items":[]})", none, none);
    row("items null", "ackpacket", R"({"items":null})", R"({"items":[]})", none, none);
    row("items not array", "synpacket", R"({"items":5})", R"({"items":[]})", {"invalid type of QJsonArray"}, none);
    // The 3 is read as an empty object, so it logs the wrong type and then the missing action, and
    // an item with an empty action remains in the list.
    row("item not object", "synpacket", R"({"items":[3]})", R"({"items":[{"action":""}]})",
        {"invalid type of QJsonObject"}, {"action not exists"});
    row("ack entries", "ackpacket", R"({"items":[{"key":null},null]})",
        R"({"items":[{"key":"{00000000-0000-0000-0000-000000000000}"},null]})", {"invalid type of QUuid"}, none);
}

void TestItems::reading()
{
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, written);
    QFETCH(QStringList, criticals);
    QFETCH(QStringList, warnings);
    // Must exist before roundTrip() runs, or the readers' messages would be missed.
    BelvoTest::MessageCapture cap;
    QCOMPARE(roundTrip(kind, parseObject(input)), written);
    // Criticals and warnings are compared separately, so the order between the two levels is not
    // checked.
    QCOMPARE(cap.texts(QtCriticalMsg), criticals);
    QCOMPARE(cap.texts(QtWarningMsg), warnings);
}

void TestItems::malformed_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("input");
    // Covers each JSON type; the last entry uses keys the readers know but gives them values of
    // the wrong type.
    const char* const wrong[] = {"null", "true", "1.5", "-7", "\"s\"", "[]", "[null,1,\"x\",{}]", "{}",
                                 "{\"type\":[],\"data\":[],\"id\":{},\"class\":null,\"path\":[[],{}]}"};
    const char* const synKeys[] = {"address", "key", "timestamp", "sender", "action", "flags", "data"};
    // The action is "set" and a valid address is included, since data would otherwise be skipped
    // before its value is examined. The address rows leave that address out because they supply
    // their own.
    for (const char* key : synKeys)
        for (const char* value : wrong)
            QTest::addRow("syn %s=%s", key, value)
                << QByteArray("syn")
                << (qstrcmp(key, "address") == 0
                        ? QByteArray("{\"action\":\"set\",\"address\":") + value + "}"
                        : QByteArray("{\"action\":\"set\",\"address\":{\"class\":1010201,\"id\":1},\"") + key
                              + "\":" + value + "}");
    const char* const ackKeys[] = {"address", "key", "timestamp", "sender", "error"};
    for (const char* key : ackKeys)
        for (const char* value : wrong)
            QTest::addRow("ack %s=%s", key, value)
                << QByteArray("ack") << QByteArray("{\"") + key + "\":" + value + "}";
    // The syn packet gets the bad value as "items" itself, the ack packet as the single entry of a
    // proper array, so both levels are exercised.
    for (const char* value : wrong) {
        QTest::addRow("synpacket %s", value) << QByteArray("synpacket") << QByteArray("{\"items\":") + value + "}";
        QTest::addRow("ackpacket %s", value) << QByteArray("ackpacket") << QByteArray("{\"items\":[") + value + "]}";
    }
}

void TestItems::malformed()
{
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, input);
    BelvoTest::MessageCapture cap(false);
    try {
        const QByteArray text = roundTrip(kind, parseObject(input));
        // The content isn't compared here; reading and saving just have to finish and produce some
        // text.
        QVERIFY(!text.isEmpty());
    } catch (...) {
        QFAIL("a reader threw");
    }
}

void TestItems::dropKeys()
{
    // The shared pointer holds a reference, so prepare() must leave this item alive. The item made
    // next has no holder and is given away, so it isn't touched after the call.
    QSharedDataPointer<SynItem> held(dimmerOn(&kKey));
    SynItem* handed = dimmerOn(nullptr);
    const QByteArray text = prepare(QVector<SynItem*>{held.data(), handed, nullptr}, true);
    QVERIFY(!text.contains("\"key\""));
    // The null pointer in the vector is written as null in its place, here the last.
    QVERIFY(text.endsWith(",null]}"));
    // The class must show up once for each of the two real items, whether written as name or
    // number.
    QCOMPARE(text.count("DimmingLight") + text.count("1010201"), 2);
    // Dropping keys affects the text alone; the held item still has its key.
    QCOMPARE(held.constData()->keyValue(), kKey);
    QCOMPARE(held.constData()->get_data(), held.constData()->get_data());

    // Without dropKeys the held item is written with its key and still survives.
    QVERIFY(prepare(QVector<SynItem*>{held.data()}, false).contains(kKey.toByteArray()));
    QCOMPARE(held.constData()->keyValue(), kKey);

    QSharedDataPointer<AckItem> ack(new AckItem(&kKey, 0LL));
    // Same mix for acks: one held elsewhere and one handed over, both written without a key.
    QVERIFY(!prepare(QVector<AckItem*>{ack.data(), new AckItem(nullptr, 0LL)}, true).contains("\"key\""));
    QCOMPARE(ack.constData()->keyValue(), kKey);
}

void TestItems::handedOverItemsAreFreed()
{
    // The sanitizer build reports a leak or a double free if prepare gets ownership wrong.
    QVector<SynItem*> items;
    for (int i = 0; i < 3; ++i)
        items.append(dimmerOn(nullptr));
    // The items were made with a null key pointer, yet each is written with a key. The vector's
    // pointers must not be used after this call.
    QCOMPARE(prepare(items, false).count("\"key\""), 3);
    // A null entry among handed-over acks must be written as null, not dereferenced.
    QVector<AckItem*> acks{new AckItem(nullptr, 5LL), nullptr};
    QVERIFY(prepare(acks, true).endsWith("null]}"));
}

void TestItems::copiesShareUntilWritten()
{
    QSharedDataPointer<SynItem> a(dimmerOn(&kKey));
    QSharedDataPointer<SynItem> b = a;
    b->setAction(Action::state);   // detaches the item, the sub-records stay shared
    // The checks read through constData() because the non-const arrow of QSharedDataPointer
    // detaches a shared object, which would undo the sharing under test.
    QCOMPARE(a.constData()->action(), Action::set);
    // Equal pointers show that detaching the item copied references to its sub-records, not the
    // sub-records themselves.
    QCOMPARE(b.constData()->get_data(), a.constData()->get_data());
    QCOMPARE(b.constData()->get_address(), a.constData()->get_address());
    QCOMPARE(b.constData()->get_sender(), a.constData()->get_sender());
    b->get_address()->setId(99);   // detaches the address only
    QCOMPARE(a.constData()->get_address()->id(), 17);
    QCOMPARE(b.constData()->get_address()->id(), 99);
    // The path flag is carried over when the address is copied.
    QVERIFY(b->get_address()->withPath());
    QCOMPARE(b.constData()->getRawData(), parseObject(R"({"value":true})"));
    // Items without data or error return an empty object.
    QCOMPARE(SynItem().getRawData(), QJsonObject());
    QCOMPARE(AckItem().getRawError(), QJsonObject());
    QCOMPARE(int(a.constData()->type()), int(ItemType::SYN));
    QCOMPARE(int(AckItem().type()), int(ItemType::ACK));
}

// The test class is defined in this .cpp file, so its generated .moc has to be included after it.
BELVO_TEST_MAIN(TestItems)
#include "tst_items.moc"
