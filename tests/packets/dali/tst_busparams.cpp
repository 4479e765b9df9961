/*
 * Checks how the scan and collect parameter records read JSON, which messages they log on the way,
 * and what they write back. Each table row is parsed into an object and handed to fill(), then
 * compared through the getters, the captured critical messages and save(). The collect record is
 * also sent through a second fill and save, and the last test copies it behind a shared pointer to
 * its base class.
 */
#include "packets/dali/BusActionParams.h"

#include "support/JsonText.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QJsonDocument>
#include <QSharedDataPointer>

using namespace Vesk::Orvel::Rozodu;
using BelvoTest::compact;

class tst_BusParams : public QObject
{
    Q_OBJECT

private slots:
    void scan_data();
    void scan();
    void collect_data();
    void collect();
    void cloneKeepsTheKind();
};

void tst_BusParams::scan_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<int>("scope");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QByteArray>("out");
    // The scan record has no use for intersect: the key is passed over without a message and is
    // gone from the saved text.
    QTest::newRow("dali2") << QByteArray(R"({"scope":"dali2","intersect":true})") << int(BusScope::dali2)
                           << QStringList() << QByteArray(R"({"scope":"dali2"})");
    // A missing or mistyped scope logs one message and leaves the field at its default, all, which
    // save() then writes out.
    QTest::newRow("absent") << QByteArray("{}") << int(BusScope::all) << QStringList{"not exists"}
                            << QByteArray(R"({"scope":"all"})");
    QTest::newRow("number") << QByteArray(R"({"scope":2})") << int(BusScope::all)
                            << QStringList{"invalid type of BusScope::Enum"} << QByteArray(R"({"scope":"all"})");
}

void tst_BusParams::scan()
{
    QFETCH(QByteArray, in);
    QFETCH(int, scope);
    QFETCH(QStringList, messages);
    QFETCH(QByteArray, out);
    BelvoTest::MessageCapture cap;
    BusScanParams p;
    p.fill(BelvoTest::parseObject(in));
    QCOMPARE(int(p.get_scope()), scope);
    QCOMPARE(cap.texts(QtCriticalMsg), messages);
    QCOMPARE(compact(p.save()), out);
}

void tst_BusParams::collect_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<int>("scope");
    QTest::addColumn<bool>("intersect");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("dali2, intersect") << QByteArray(R"({"scope":"dali2","intersect":true})")
                                      << int(BusScope::dali2) << true << QStringList();
    // Each key is checked by itself, so a missing intersect logs its message and stays false while
    // the scope is still read as dali1.
    QTest::newRow("no intersect") << QByteArray(R"({"scope":"dali1"})") << int(BusScope::dali1) << false
                                  << QStringList{"not exists"};
    QTest::newRow("intersect as text") << QByteArray(R"({"scope":"all","intersect":"yes"})")
                                       << int(BusScope::all) << false << QStringList{"invalid type of bool"};
    QTest::newRow("scope as object") << QByteArray(R"({"scope":{},"intersect":true})") << int(BusScope::all)
                                     << true << QStringList{"invalid type of BusScope::Enum"};
}

void tst_BusParams::collect()
{
    QFETCH(QByteArray, in);
    QFETCH(int, scope);
    QFETCH(bool, intersect);
    QFETCH(QStringList, messages);
    BelvoTest::MessageCapture cap;
    BusCollectParams p;
    p.fill(BelvoTest::parseObject(in));
    QCOMPARE(int(p.get_scope()), scope);
    QCOMPARE(p.get_intersect(), intersect);
    QCOMPARE(cap.texts(QtCriticalMsg), messages);
    BusCollectParams back;
    // What save() writes must be readable by fill() without loss, including the defaults left by
    // faulty input.
    back.fill(p.save());
    QCOMPARE(compact(back.save()), compact(p.save()));
    // Both keys are written even when the input lacked one. QJsonObject keeps its keys sorted,
    // hence intersect before scope.
    QCOMPARE(p.save().keys(), (QStringList{"intersect", "scope"}));
}

void tst_BusParams::cloneKeepsTheKind()
{
    auto* collect = new BusCollectParams;
    collect->set_scope(BusScope::dali2);
    collect->set_intersect(true);
    QSharedDataPointer<BusActionParams> a(collect);
    // Both pointers now share one object. The non-const data() call below detaches b, while
    // constData() on a reads without detaching.
    QSharedDataPointer<BusActionParams> b = a;
    // The detach goes through clone(), so the copy is still a collect and the original is untouched.
    auto* copy = dynamic_cast<BusCollectParams*>(b.data());
    QVERIFY(copy);
    QVERIFY(copy != a.constData());
    copy->set_intersect(false);
    // The raw pointer is still valid here because a keeps the first object alive.
    QCOMPARE(collect->get_intersect(), true);
    QCOMPARE(compact(a->save()), QByteArray(R"({"intersect":true,"scope":"dali2"})"));
}

BELVO_TEST_MAIN(tst_BusParams)
#include "tst_busparams.moc"
