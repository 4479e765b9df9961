/*
 * Checks how scan results are read from JSON and written back, and how a store keyed by manager id
 * takes them in. A table-driven test fills a ScanResult from text, then compares the logged
 * messages, the concrete class chosen for the scan data and the saved JSON. Another table inserts
 * results into a Scan and looks at what its map holds for one manager. A third feeds wrongly typed
 * JSON through both paths and requires only that no exception gets out. The last test covers
 * copies of a shared Scan.
 */
#include "packets/dali/ScanResult.h"

#include "support/JsonText.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Rozodu;
using BelvoTest::compact;
using BelvoTest::parseObject;

namespace {

// Turns the dynamic type of the scan data into a word that a row can hold. No row expects "other",
// so a class unknown to this chain shows up as a mismatch.
QString kindOf(const ScanDataBase* data)
{
    if (!data)
        return QStringLiteral("none");
    if (dynamic_cast<const VintraScanData*>(data))
        return QStringLiteral("vintra");
    if (dynamic_cast<const DefaultDaliScanData*>(data))
        return QStringLiteral("dali");
    return QStringLiteral("other");
}

// Leaves the object's brace open, so the caller must close it: a bare "}" ends a result without
// scan data, while a longer tail adds the scanData key first.
QByteArray head(const char* type)
{
    return QByteArray(R"({"managerID":12,"managerType":")") + type
        + R"(","scanIndex":9,"scanName":"","scanTime":"2026-12-15T08:00:00.120")";
}

} // namespace

class TestScanResult : public QObject
{
    Q_OBJECT

private slots:
    void scanResult_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("messages");

        QTest::newRow("vintra, no devices")
            << head("Vintra") + R"(,"scanData":{"devices":[]}})" << head("Vintra") + R"(,"scanData":{"devices":[]}})"
            << "vintra" << QStringList();
        // Both lists are absent from the input yet written as empty arrays, so an empty object
        // does not come back empty.
        QTest::newRow("kestra, empty data")
            << head("KestraDali") + R"(,"scanData":{}})"
            << head("KestraDali") + R"(,"scanData":{"devices":[],"devices2":[]}})" << "dali" << QStringList();
        // For Knx the data is dropped without a message, whereas the null in the next row is
        // dropped with one.
        QTest::newRow("knx keeps none") << head("Knx") + R"(,"scanData":{"devices":[]}})" << head("Knx") + "}"
                                        << "none" << QStringList();
        QTest::newRow("null data") << head("Dali") + R"(,"scanData":null})" << head("Dali") + "}" << "none"
                                   << QStringList{QStringLiteral("scanData is not object")};
        // The null stays at index 0, so the device with address 3 keeps index 1. The unknown key
        // "other" is not written, and text fields missing from the input come back as empty
        // strings.
        QTest::newRow("null device keeps its place")
            << head("Dali") + R"(,"scanData":{"devices":[null,{"address":3,"types":[6]}],"other":1}})"
            << head("Dali")
                   + R"(,"scanData":{"devices":[null,{"address":3,"types":[6],"gtin":"","gtinOem":"","serial":"",)"
                     R"("serialOem":"","firmwareVersion":"","hardwareVersion":""}],"devices2":[]}})"
            << "dali" << QStringList();
        const QByteArray ids(R"("gtin":"","gtinOem":"","serial":"","serialOem":"","firmwareVersion":"","hardwareVersion":"")");
        // Instance 0 has type 4 and gains an empty eventFilter; instance 1 has no type and is
        // written with its index alone.
        QTest::newRow("DALI-2 with instances")
            << head("Dali") + R"(,"scanData":{"devices2":[{"address":1,"instancesNumber":3,)"
                   R"("instances":[{"index":0,"type":4},{"index":1}]}]}})"
            << head("Dali") + R"(,"scanData":{"devices":[],"devices2":[{"address":1,"instancesNumber":3,)" + ids
                   + R"(,"instances":[{"index":0,"type":4,"eventFilter":[]},{"index":1}]}]}})"
            << "dali" << QStringList();
        // A missing count is written as 0, but a missing instance list is left out, not written as
        // an empty array.
        QTest::newRow("DALI-2 without count")
            << head("Dali") + R"(,"scanData":{"devices2":[{"address":1}]}})"
            << head("Dali") + R"(,"scanData":{"devices":[],"devices2":[{"address":1,"instancesNumber":0,)" + ids
                   + "}]}}"
            << "dali" << QStringList();
        QTest::newRow("null time")
            << QByteArray(R"({"managerID":1,"managerType":"Dali","scanIndex":2,"scanName":"a","scanTime":null})")
            << QByteArray(R"({"managerID":1,"managerType":"Dali","scanIndex":2,"scanName":"a","scanTime":""})")
            << "none" << QStringList{QStringLiteral("invalid type of QDateTime")};
        QTest::newRow("nothing")
            << QByteArray("{}")
            << QByteArray(R"({"managerID":0,"managerType":"Unknown","scanIndex":0,"scanName":"","scanTime":""})") << "none"
            << QStringList{"not exists", "not exists", "unknown key  of Vesk::Orvel::Zir::ManagerType", "not exists",
                           "not exists"};
    }
    void scanResult()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, written);
        QFETCH(QString, kind);
        QFETCH(QStringList, messages);

        // The capture has to exist before fill() runs, or the messages of the read would be
        // missed.
        BelvoTest::MessageCapture cap;
        ScanResult result;
        result.fill(parseObject(input));
        // Critical messages come first and warnings after them, whatever order they were logged
        // in, so a row must list its messages that way.
        QStringList got = cap.texts(QtCriticalMsg) + cap.texts(QtWarningMsg);
        QCOMPARE(got, messages);
        QCOMPARE(kindOf(result.get_scanData()), kind);
        // The expected text is parsed and formatted again, so its key order does not matter:
        // QJsonObject keeps its keys sorted.
        QCOMPARE(compact(result.save()), compact(parseObject(written)));
    }

    void rawKeepsUnknownKeys()
    {
        DefaultDaliScanData data;
        data.fill(parseObject(R"({"devices":[],"extra":5})"));
        QCOMPARE(data.get_raw().value("extra").toInt(), 5);
        QVERIFY(!data.save().contains("extra"));
    }

    // Each row inserts its texts in order and names what manager 12 holds after them.
    void store_data()
    {
        QTest::addColumn<QList<QByteArray>>("inserts");
        QTest::addColumn<QString>("held");
        // One device here and none in the text for scan 9, so the device count tells which of the
        // two is held.
        const QByteArray seven = R"({"managerID":12,"managerType":"Vintra","scanIndex":7,"scanTime":"",)"
                                 R"("scanData":{"devices":[{"address":7,"version":"v"}]}})";
        const QByteArray nine = R"({"managerID":12,"managerType":"Vintra","scanIndex":9,"scanTime":"",)"
                                R"("scanData":{"devices":[]}})";
        // The last insert wins: scan index 7 replaces 9 although it is lower.
        QTest::newRow("7 after 9 keeps 7") << QList<QByteArray>{nine, seven} << "1 devices";
        // Knx without data still counts as an insert and replaces the scan, unlike "Dalli" below,
        // which leaves the held scan alone.
        QTest::newRow("no data leaves an empty entry")
            << QList<QByteArray>{seven, R"({"managerID":12,"managerType":"Knx","scanIndex":1,"scanTime":""})"}
            << "empty";
        QTest::newRow("id no number keeps the scan")
            << QList<QByteArray>{seven, R"({"managerID":"12","managerType":"Vintra","scanIndex":1,"scanTime":""})"}
            << "1 devices";
        QTest::newRow("type no key keeps the scan")
            << QList<QByteArray>{seven, R"({"managerID":12,"managerType":"Dalli","scanIndex":1,"scanTime":""})"}
            << "1 devices";
        QTest::newRow("data no object keeps the scan")
            << QList<QByteArray>{seven, R"({"managerID":12,"managerType":"Vintra","scanData":[],"scanTime":""})"}
            << "1 devices";
        QTest::newRow("nothing inserted") << QList<QByteArray>{} << "absent";
    }
    void store()
    {
        QFETCH(QList<QByteArray>, inserts);
        QFETCH(QString, held);

        Scan scan;
        for (const QByteArray& text : inserts)
            scan.insert(parseObject(text));
        // contains() is asked first, to tell a manager without an entry from one whose entry has
        // no data. "empty" also covers data of a class other than VintraScanData, since the cast
        // gives null for both.
        QString got = QStringLiteral("absent");
        if (scan.map.contains(12)) {
            const auto* data = dynamic_cast<const VintraScanData*>(scan.map.value(12).constData());
            got = data ? QStringLiteral("%1 devices").arg(data->devices.size()) : QStringLiteral("empty");
        }
        QCOMPARE(got, held);
    }

    // Broken devices and results, one per row: each reads and writes back without an exception
    // escaping, whatever it logs.
    void malformedReadsWithoutException_data()
    {
        QTest::addColumn<QByteArray>("text");
        // Ends after the colon, so a row supplies the value of scanData and the brace that closes
        // the result.
        const QByteArray dali = head("KestraDali") + R"(,"scanData":)";
        QTest::newRow("devices not a list") << dali + R"({"devices":5,"devices2":"x"}})";
        QTest::newRow("device entries of every kind") << dali + R"({"devices":[1,"x",[],true,null,{}]}})";
        QTest::newRow("device fields of wrong types")
            << dali + R"({"devices":[{"types":"x","sceneLevelsRaw":[1,"a",[]],"groups":{"a":1},)"
                      R"("targetGroup":"z","fadeTime":7,"delay":[],"address":-4,"gtin":5,)"
                      R"("targetLevel":{},"minLevelRaw":1e12}]}})";
        QTest::newRow("pairs without their keys")
            << dali + R"({"devices":[{"sceneLevelsRaw":[{},{"index":"x"},{"value":3}],"groups":[{"index":999}]}]}})";
        QTest::newRow("instances broken")
            << dali + R"({"devices2":[{"instancesNumber":-1,"instances":[null,5,{"type":"x"},)"
                      R"({"type":3,"eventFilter":"y"},{"type":1,"eventFilter":[5,null,"nope"]},)"
                      R"({"type":4,"featureTypes":{"a":1}}]}]}})";
        QTest::newRow("instances not a list") << dali + R"({"devices2":[{"instances":{"index":0}}]}})";
        QTest::newRow("vintra devices broken")
            << head("Vintra") + R"(,"scanData":{"devices":[{"address":"x","version":1},7]}})";
        QTest::newRow("result fields of wrong types")
            << QByteArray(R"({"managerID":[],"managerType":5,"scanIndex":-1,"scanName":{},"scanTime":"garbage",)"
                          R"("scanData":{"devices":[]}})");
        QTest::newRow("scan data not an object") << head("Dali") + R"(,"scanData":3})";
        // 300 pairs with a trailing comma plus one without make 301 entries and keep the JSON
        // valid.
        QTest::newRow("very long lists")
            << dali + R"({"devices":[{"sceneLevelsRaw":[)"
                   + QByteArray(R"({"index":1,"value":2},)").repeated(300) + R"({"index":1,"value":2}]}]}})";
    }
    // Reads the text, reads again what was saved from it, and inserts both forms into one Scan.
    // The captured messages are not inspected. An exception becomes a QFAIL, which ends this row
    // only, so the remaining rows still run.
    void malformedReadsWithoutException()
    {
        QFETCH(QByteArray, text);
        BelvoTest::MessageCapture cap;
        try {
            const QJsonObject object = parseObject(text);
            ScanResult result;
            result.fill(object);
            const QJsonObject written = result.save();
            ScanResult again;
            again.fill(written);
            Scan scan;
            scan.insert(object);
            scan.insert(written);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        } catch (...) {
            QFAIL("a read threw");
        }
    }

    // Both pointers share one Scan until it is written through: the non-const operator-> of
    // QSharedDataPointer sees two references and clones the object first. Manager 3 lands in the
    // clone, and copy keeps the empty map.
    void storeCopyDoesNotSeeLaterInserts()
    {
        QSharedDataPointer<Scan> scan(new Scan);
        QSharedDataPointer<Scan> copy(scan);
        scan->insert(parseObject(R"({"managerID":3,"managerType":"Dali","scanIndex":1,"scanTime":"",)"
                                 R"("scanData":{}})"));
        QVERIFY(scan->map.contains(3));
        QVERIFY(!copy->map.contains(3));
    }
};

BELVO_TEST_MAIN(TestScanResult)
#include "tst_scanresult.moc"
