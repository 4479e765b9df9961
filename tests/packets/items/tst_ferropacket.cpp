/*
 * Tests the JSON form of FerroPacket in both directions. The write test builds a packet from a
 * table row, compares save() with the exact expected bytes, then feeds that output to fill() on a
 * blank packet and expects the same text again. The read test applies a partial message to a
 * packet that already holds values, so its rows show what a message changes, what it leaves alone
 * and what gets logged. The remaining tests cover packets made from ids and clones. Expected texts
 * list their keys in sorted order because QJsonObject keeps them that way.
 */
#include "model/Sender.h"
#include "packets/classid/ClassId.h"
#include "packets/classid/ClassIdRules.h"
#include "packets/items/FerroPacket.h"

#include "support/JsonText.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QJsonDocument>
#include <QUuid>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Rozodu;
using BelvoTest::compact;

namespace {

// Carries no offset, so Qt parses it as local time, and the expected texts contain it unchanged in
// any time zone.
const char kTime[] = "2024-01-02T03:04:05.678";
// Spliced byte for byte into expected texts, so it must stay compact with its keys sorted.
const QByteArray kAnn = R"({"data":{"displayName":"Ann","id":5},"type":"User"})";

QDateTime stamp()
{
    return QDateTime::fromString(QString::fromLatin1(kTime), Qt::ISODateWithMs);
}

Auth::Sender* ann()
{
    auto* sender = new Auth::Sender;
    sender->fill(BelvoTest::parseObject(kAnn));
    return sender;
}

// A packet whose every field is set, to show which keys a message changes.
FerroPacket* heldPacket()
{
    auto* p = new FerroPacket(stamp());
    p->set_key(QStringLiteral("k0"));
    p->set_session(QStringLiteral("s0"));
    p->set_flags(FerroPacket::Flags(ActionMode::preliminary));
    p->set_value(QJsonValue(1));
    p->set_sender(ann());
    return p;
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name.
class tst_FerroPacket : public QObject
{
    Q_OBJECT

private slots:
    void write_data();
    void write();
    void read_data();
    void read();
    void freshPacketWithoutValue();
    void idsStayOutOfTheText();
    void copiesShareTheSender();
};

void tst_FerroPacket::write_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("session");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("sender");
    QTest::addColumn<QByteArray>("out");
    // Shared fragment with no comma on either side; each row adds the commas its neighbouring keys
    // need.
    const QByteArray ts = QByteArray(R"("timestamp":")") + kTime + '"';
    // An empty key, an empty session and zero flags leave no trace in the text, so just sender,
    // timestamp and value remain.
    QTest::newRow("set command") << QString() << QString() << 0 << QByteArray("40") << true
                                 << R"({"sender":)" + kAnn + "," + ts + R"(,"value":40})";
    QTest::newRow("set command, no sender") << QString() << QString() << 0 << QByteArray(R"({"red":1})") << false
                                            << "{" + ts + R"(,"value":{"red":1}})";
    // The encoded key reads 17:DimmingLight/On/a, as the expected text below spells out.
    const QString key = encodeReplyKey(17, ClassId::DimmingLight_On, QStringLiteral("a"));
    const QString session = QUuid(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}")).toString();
    // A null value is still written as "value":null, unlike an empty key, which is left out.
    QTest::newRow("get command") << key << session << 0 << QByteArray("null") << false
                                 << R"({"key":"17:DimmingLight/On/a","session":"{0f8fad5b-d9cb-469f-a165-70867728950e}",)"
                                        + ts + R"(,"value":null})";
    // Each set flag becomes its own key with the value true, and unset flags are omitted. Here
    // "inconsistent" precedes "invalid" because the keys are sorted.
    QTest::newRow("flags as true only") << QString() << QString()
                                        << int(ActionMode::invalid | ActionMode::inconsistent) << QByteArray("null")
                                        << false << R"({"inconsistent":true,"invalid":true,)" + ts + R"(,"value":null})";
    QTest::newRow("preliminary") << QString() << QString() << int(ActionMode::preliminary) << QByteArray("false")
                                 << false << R"({"preliminary":true,)" + ts + R"(,"value":false})";
}

void tst_FerroPacket::write()
{
    QFETCH(QString, key);
    QFETCH(QString, session);
    QFETCH(int, flags);
    QFETCH(QByteArray, value);
    QFETCH(bool, sender);
    QFETCH(QByteArray, out);
    FerroPacket p(stamp());
    p.set_key(key);
    p.set_session(session);
    p.set_flags(FerroPacket::Flags(flags));
    // The column may hold a bare 40, null or false, so the value is wrapped as {"v":40}, parsed as
    // an object and taken out again.
    p.set_value(BelvoTest::parseObject("{\"v\":" + value + "}").value(QStringLiteral("v")));
    if (sender)
        p.set_sender(ann());
    QCOMPARE(compact(p.save()), out);

    // What was written reads back into the same packet.
    FerroPacket back(0, 0);
    // The target starts with zero ids and no fields set, so whatever matches in the second
    // comparison must have come through fill().
    back.fill(p.save());
    QCOMPARE(compact(back.save()), out);
}

void tst_FerroPacket::read_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QByteArray>("out");
    // Text of heldPacket() before any message. Rows derive their expectation from a copy of it,
    // because QByteArray::replace edits in place.
    const QByteArray held = QByteArray(R"({"key":"k0","preliminary":true,"sender":)") + kAnn + R"(,"session":"s0",)"
                            + R"("timestamp":")" + kTime + R"(","value":1})";
    QTest::newRow("nothing changes") << QByteArray("{}") << QStringList() << held;
    // A value nested under "params" is ignored; the held value 1 stays.
    QTest::newRow("params are not a value") << QByteArray(R"({"params":{"value":7}})") << QStringList() << held;
    // Flags accumulate: the held preliminary flag survives although the message doesn't mention
    // it, inconsistent is added, and "invalid":false has no effect.
    QTest::newRow("false adds nothing, true adds")
        << QByteArray(R"({"invalid":false,"inconsistent":true})") << QStringList()
        << QByteArray(R"({"inconsistent":true,"key":"k0","preliminary":true,"sender":)") + kAnn
               + R"(,"session":"s0","timestamp":")" + kTime + R"(","value":1})";
    // A "value" key that is present but null overwrites the held 1, whereas a missing key keeps
    // it.
    QTest::newRow("value null") << QByteArray(R"({"value":null})") << QStringList()
                                << QByteArray(held).replace(R"("value":1)", R"("value":null)");
    QTest::newRow("value array") << QByteArray(R"({"value":[1,2]})") << QStringList()
                                 << QByteArray(held).replace(R"("value":1)", R"("value":[1,2])");
    // Neither text is normalised: the spaces around the key and the upper-case digits of the
    // session must survive.
    QTest::newRow("key and session exactly as read")
        << QByteArray(R"({"key":" 17:DimmingLight/On ","session":"{0F8FAD5B-D9CB-469F-A165-70867728950E}"})")
        << QStringList()
        << QByteArray(held)
               .replace(R"("key":"k0")", R"("key":" 17:DimmingLight/On ")")
               .replace(R"("session":"s0")", R"("session":"{0F8FAD5B-D9CB-469F-A165-70867728950E}")");
    // A wrong type logs a message and clears the field instead of keeping "k0". The empty key is
    // then not written, so the replacement removes its trailing comma too.
    QTest::newRow("key as number empties it") << QByteArray(R"({"key":17})") << QStringList{"invalid type of QString"}
                                              << QByteArray(held).replace(R"("key":"k0",)", "");
    // A UTC time is converted to local time and written without an offset. The expectation is
    // computed at run time to hold in any zone; at UTC+1 it is 2024-01-02T04:04:05.678.
    QTest::newRow("timestamp with offset") << QByteArray(R"({"timestamp":"2024-01-02T03:04:05.678Z"})")
                                           << QStringList()
                                           << QByteArray(held).replace(
                                                  kTime, QDateTime::fromString(QStringLiteral("2024-01-02T03:04:05.678Z"),
                                                                               Qt::ISODateWithMs)
                                                             .toLocalTime()
                                                             .toString(Qt::ISODateWithMs)
                                                             .toLatin1());
    // Unlike a null value, a null sender leaves the held one in place.
    QTest::newRow("sender null keeps it") << QByteArray(R"({"sender":null})") << QStringList() << held;
    QTest::newRow("new sender")
        << QByteArray(R"({"sender":{"data":{"displayName":"Bo","id":6},"type":"User"}})") << QStringList()
        << QByteArray(held).replace(R"("displayName":"Ann","id":5)", R"("displayName":"Bo","id":6)");
}

void tst_FerroPacket::read()
{
    QFETCH(QByteArray, in);
    QFETCH(QStringList, messages);
    QFETCH(QByteArray, out);
    QScopedPointer<FerroPacket> p(heldPacket());
    // Installed after the held packet is built and read before save(), so the compared messages
    // come from fill() alone.
    BelvoTest::MessageCapture cap;
    p->fill(BelvoTest::parseObject(in));
    QCOMPARE(cap.texts(), messages);
    QCOMPARE(compact(p->save()), out);
}

void tst_FerroPacket::freshPacketWithoutValue()
{
    FerroPacket p(17, ClassId::DimmingLight_On);
    // With no top-level "value", the packet's value stays null; the 3 under "params" must not leak
    // into it.
    p.fill(BelvoTest::parseObject(R"({"invalid":true,"params":{"value":3},"timestamp":"2024-01-02T03:04:05.678"})"));
    QVERIFY(p.get_value().isNull());
    QCOMPARE(int(p.get_flags()), int(ActionMode::invalid));
    QCOMPARE(p.get_timestamp(), stamp());
    QVERIFY(!p.get_sender());
    QVERIFY(p.get_key().isEmpty());
    QVERIFY(p.get_session().isEmpty());
}

void tst_FerroPacket::idsStayOutOfTheText()
{
    FerroPacket p(17, ClassId::DimmingLight_On);
    // A packet built from ids has no timestamp, yet the key is still written, as an empty string.
    QCOMPARE(compact(p.save()), QByteArray(R"({"timestamp":"","value":null})"));
    // None of these id-like keys may overwrite the ids given to the constructor, which are not
    // part of the text either.
    p.fill(BelvoTest::parseObject(R"({"entityId":3,"classId":4,"id":3,"class":4})"));
    QCOMPARE(p.get_entityId(), 17);
    QCOMPARE(p.get_classId(), int(ClassId::DimmingLight_On));
    // Building from a timestamp leaves both ids at 0.
    FerroPacket stamped(stamp());
    QCOMPARE(stamped.get_entityId(), 0);
    QCOMPARE(stamped.get_classId(), 0);
}

void tst_FerroPacket::copiesShareTheSender()
{
    QScopedPointer<FerroPacket> first(heldPacket());
    QScopedPointer<FerroPacket> copy(static_cast<FerroPacket*>(first->clone()));
    // Compares identity, not content: the clone must refer to the very same sender rather than an
    // equal one.
    QCOMPARE(copy->get_sender(), static_cast<const FerroPacket&>(*first).get_sender());
    // Changes to the clone's own fields must not reach the packet it was cloned from.
    copy->set_key(QStringLiteral("k1"));
    copy->set_flags(copy->get_flags() | ActionMode::invalid);
    QCOMPARE(first->get_key(), QStringLiteral("k0"));
    QCOMPARE(int(first->get_flags()), int(ActionMode::preliminary));
    // The expected text is the first packet's with two edits: the new key, and "invalid" inserted
    // before it, where sorting puts it. The inherited preliminary flag remains.
    QCOMPARE(compact(copy->save()), compact(first->save())
                                        .replace(R"("key":"k0")", R"("invalid":true,"key":"k1")"));
}

// The .moc include after this is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the meta-object code would be missing at link time.
BELVO_TEST_MAIN(tst_FerroPacket)
#include "tst_ferropacket.moc"
