/*
 * Reads a fixture of packet items and checks that they are saved as the very bytes they were read
 * from, first joined into one packet and then one by one. A separate test looks up the holder kind
 * of each line and requires the fixture to cover all kinds but None, so the round trips cannot
 * pass by leaving a kind out. Fixture lines therefore have to be compact JSON with sorted keys.
 */
#include "packets/holders/HolderTable.h"
#include "packets/items/SynPacket.h"

#include "support/JsonText.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QFile>

#include <set>

using namespace Vesk::Orvel::Rozodu;

namespace {

// One item per line, so that a failing item can be found by its line.
QList<QByteArray> fixtureItems()
{
    QFile file(qEnvironmentVariable("BELVO_TEST_SOURCE_DIR") + "/tests/packets/fixtures/items-per-holder.jsonl");
    // qFatal() ends the program, since an empty list would let the loops pass without checking
    // anything.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", qPrintable(file.fileName()));
    // Trimming drops the final newline, which would otherwise yield an empty last item.
    QList<QByteArray> items = file.readAll().trimmed().split('\n');
    return items;
}

} // namespace

class tst_PacketRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void everyHolderKindIsThere();
    void packetReadsAndWritesBackTheSameBytes();
    void eachItemAlone_data();
    void eachItemAlone();
};

void tst_PacketRoundTrip::everyHolderKindIsThere()
{
    std::set<int> kinds;
    std::set<QString> busActions;
    for (const QByteArray& line : fixtureItems()) {
        const QJsonObject item = BelvoTest::parseObject(line);
        // A missing address or class reads as 0 instead of failing here.
        const int cls = item.value("address").toObject().value("class").toInt();
        const QString action = item.value("action").toString();
        bool ok = false;
        // An unknown action clears ok, and the converted value is not used before that is checked.
        const auto a = Action::Enum(QMetaEnum::fromType<Action::Enum>().keyToValue(qPrintable(action), &ok));
        QVERIFY(ok);
        const HolderKind kind = HolderTable::lookup(cls, a);
        QVERIFY2(kind != HolderKind::None, line.constData());
        kinds.insert(int(kind));
        // Bus data depends on the action, so covering the kinds alone would not show that this
        // class appears with all five.
        if (cls == int(ClassId::Dali_Bus))
            busActions.insert(action);
    }
    // None is the first kind and VoidData the last.
    QCOMPARE(int(kinds.size()), int(HolderKind::VoidData));
    QCOMPARE(busActions, (std::set<QString>{"found", "get", "progress", "run", "state"}));
}

void tst_PacketRoundTrip::packetReadsAndWritesBackTheSameBytes()
{
    // Items are joined in file order, and the final comparison expects that order back.
    const QByteArray text = "{\"items\":[" + fixtureItems().join(',') + "]}";
    BelvoTest::MessageCapture cap;
    SynPacket packet;
    packet.fill(BelvoTest::parseObject(text));
    QCOMPARE(cap.texts(), QStringList());
    QCOMPARE(packet.items().size(), fixtureItems().size());
    for (const auto& item : packet.items())
        QVERIFY(item.constData()->get_data());
    QCOMPARE(BelvoTest::compact(packet.save()), text);
}

void tst_PacketRoundTrip::eachItemAlone_data()
{
    QTest::addColumn<QByteArray>("line");
    int n = 0;
    // Counts from 1, as editors do, so the row name leads to the fixture line.
    for (const QByteArray& line : fixtureItems())
        QTest::addRow("line %d", ++n) << line;
}

void tst_PacketRoundTrip::eachItemAlone()
{
    QFETCH(QByteArray, line);
    BelvoTest::MessageCapture cap;
    SynItem item;
    item.fill(BelvoTest::parseObject(line));
    QCOMPARE(cap.texts(), QStringList());
    QCOMPARE(BelvoTest::compact(item.save()), line);
}

BELVO_TEST_MAIN(tst_PacketRoundTrip)
#include "tst_packetroundtrip.moc"
