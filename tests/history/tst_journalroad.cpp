// The journal end to end: the real history entity on the real protocol session to the scripted
// application server, a period page by page, then the latest records with a live one merged in.
#include "JournalFixture.h"

#include "history/HistoryRegistration.h"

#include "app/settings/CoreOptions.h"
#include "sync/session/LNavoSession.h"

#include "support/NavoScript.h"
#include "support/NavoStandIn.h"
#include "support/TestMain.h"

#include <QJsonDocument>

using namespace JournalTest;
using namespace BelvoTest::NavoScript;
using BelvoTest::NavoStandIn;
using Vesk::Orvel::Logic::Entities::HistoryObject;
using Vesk::Orvel::Synchronizer::LNavoSession;
using Vesk::Orvel::Synchronizer::PendingSession;

namespace {

// One value serves both directions: the script writes it little-endian into the packets it expects
// and sends, and itemsSent() compares it with the decoded type field to pick out the command
// packets.
constexpr quint32 kRozoduSyn = 300;
// A command packet of the client: its sequence number and attribute are its own business.
const QString kClientSyn = QStringLiteral("4E564F33 ???????? %1 ????????").arg(le32(kRozoduSyn));

// A state item of the history entity's function, as the server writes it.
QString statePacket(int cls, const QJsonObject& value)
{
    // Each packet carries exactly one item under a fresh random key, so no two scripted answers
    // share a key. The class decides whether the entity sees a page of the journal or a live
    // record.
    const QJsonObject item{{"address", QJsonObject{{"id", kHistoryId}, {"class", cls}}},
                           {"key", QUuid::createUuid().toString(QUuid::WithBraces)},
                           {"action", "state"},
                           {"data", QJsonObject{{"value", value}}}};
    const QByteArray text = QJsonDocument(QJsonObject{{"items", QJsonArray{item}}}).toJson(QJsonDocument::Compact);
    return hdr(kRozoduSyn) + QLatin1Char(' ') + blob(text);
}

// Reads four bytes, lowest first, whatever the byte order of the host. The caller must make sure
// that at + 3 lies inside the array.
quint32 le32At(const QByteArray& bytes, int at)
{
    // Starts at the highest byte and shifts: the bytes 2C 01 00 00 give 0, 0, 1 and then 1 * 256 +
    // 44 = 300.
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// The items of every command packet the client wrote after its handshake request.
QVector<QJsonObject> itemsSent(const QByteArray& bytes)
{
    QVector<QJsonObject> items;
    // The handshake request is taken as a bare header of 20 bytes, so the first command packet
    // starts right behind it.
    int at = 20;
    // A tail too short for a whole header ends the walk, which keeps both le32At() calls inside
    // the array.
    while (at + 20 <= bytes.size()) {
        const quint32 type = le32At(bytes, at + 8);
        const int length = int(le32At(bytes, at + 16));
        const QByteArray body = bytes.mid(at + 20, length);
        if (type == kRozoduSyn)
            for (const QJsonValue& item : QJsonDocument::fromJson(body).object().value("items").toArray())
                items.append(item.toObject());
        // The step is taken for packets of other types too; without it the next header would be
        // read from the middle of a body.
        at += 20 + length;
    }
    return items;
}

} // namespace

class TestJournalRoad : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void periodThenLatestRecords()
    {
        Vesk::Orvel::System::CoreOptions options;
        // Without the key a request holds no random member, so the requests can be compared whole
        // at the end.
        options.setUseInternalChartKey(false);
        Vesk::Orvel::Logic::Entities::registerHistoryMakers();

        // Requests and pages of stored records use the first class, the live record the second.
        // The latest records are asked for under the journal class as well.
        const int journal = 3000002;
        const int current = 3000001;
        // The latest records, then the live form of the middle one, at its time.
        const QJsonArray latest{record(201, 7200), record(202, 7201), record(203, 7202)};
        NavoStandIn server;
        // Each send waits for the client's next command, so the pages cannot overtake the
        // requests. The first page has ids 1 to 100 at seconds 0 to 99, the second ids 101 to 140
        // at seconds 100 to 139. The third expect is met only after showLatest() below.
        server.addScript(QStringLiteral("expect %1 01000000\n"
                                        "send %2\n"
                                        "expect %3\nblob\n"
                                        "send %4\n"
                                        "expect %3\nblob\n"
                                        "send %5\n"
                                        "expect %3\nblob\n"
                                        "send %6\n"
                                        "stall 100\n"
                                        "send %7\n"
                                        "drain")
                             .arg(anySeq(1), hdr(2) + QStringLiteral(" 00000000"), kClientSyn,
                                  statePacket(journal, answer(records(100, 1, 0))),
                                  statePacket(journal, answer(records(40, 101, 100))),
                                  statePacket(journal, answer(latest)),
                                  statePacket(current, record(~qint64(202), 7201, "live"))));
        QVERIFY(server.listen());

        LNavoSession session;
        QVERIFY(server.startSession(session));

        HistoryObject history(kHistoryId, QStringLiteral("History"), &session);
        history.addRef();
        QObject view;
        Model model;
        model.attach(history.assistant(&view), true, at(0), at(3600));

        // The countdown falls by the 100 records of the full page; the page of 40 is below the
        // limit of 100 and ends the query with 0.
        QTRY_COMPARE(model.countDowns,
                     (QVector<int>{JournalDSrcWriter::kQuerySent, JournalDSrcWriter::kQuerySent - 100, 0}));
        const QStringList period = model.describeRecords();
        QCOMPARE(period.size(), 140);
        // Ids run one ahead of the seconds, so a record lost or doubled at the page border would
        // show: index 99 is 100@99 and index 100 is 101@100.
        for (int i = 0; i < period.size(); ++i)
            QCOMPARE(period.at(i), QStringLiteral("%1@%2").arg(i + 1).arg(i));

        model.showLatest();
        // ~202 is -203. At the same second it counts as record 202, so it replaces that entry and
        // the list keeps the positive id and three records.
        QTRY_COMPARE(model.describeRecords(), (QStringList{"201@7200", "202@7201:live", "203@7202"}));
        QVERIFY(model.onOwnThread);

        history.release();
        session.stopCvpSession();
        QVERIFY2(server.waitFinished(1), qPrintable(server.failures().join('\n')));

        const QVector<QJsonObject> items = itemsSent(server.received(0));
        QCOMPARE(items.size(), 3);
        const QJsonObject periodRequest{{"endTime", at(3600).toString(Qt::ISODateWithMs)},
                                        {"limit", 100},
                                        {"startTime", at(0).toString(Qt::ISODateWithMs)},
                                        {"timeDirection", "ASC"}};
        // The second page repeats the whole period and adds the number of records already held.
        QJsonObject nextPage = periodRequest;
        nextPage.insert("offset", 100);
        const QVector<QJsonObject> values{periodRequest, nextPage,
                                          QJsonObject{{"last", true}, {"limit", 1000}, {"timeDirection", "ASC"}}};
        // Items are compared in the order they were sent: first page, second page, latest records.
        // The last has neither times nor an offset.
        for (int i = 0; i < items.size(); ++i) {
            const QJsonObject& item = items.at(i);
            QCOMPARE(item.value("action").toString(), QStringLiteral("run"));
            QCOMPARE(item.value("address").toObject().value("id").toInt(), kHistoryId);
            QCOMPARE(item.value("address").toObject().value("class").toInt(), journal);
            QVERIFY(!item.value("address").toObject().contains("tag"));
            QCOMPARE(item.value("data").toObject(), (QJsonObject{{"value", values.at(i)}}));
        }
    }
};

BELVO_TEST_MAIN(TestJournalRoad)
#include "tst_journalroad.moc"
