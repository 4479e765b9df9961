/*
 * Checks the export of raw history: requestMailData() on the assistant sends one request with the
 * algorithm "raw", and the answer comes back as Base64 text around a zlib stream. The assistant's
 * raw data source unpacks it and reports the text with historyReady; the assistant then emits
 * mailInRequest and mailDataReady, the latter with the dates of the request. An answer that cannot
 * be unpacked still runs through the same signals, with an empty text. The fixture files are found
 * through the environment variable BELVO_TEST_SOURCE_DIR.
 */
#include "ChartAnswers.h"
#include "ChartTestEntity.h"

#include "app/ChartProxies.h"
#include "app/settings/CoreOptions.h"
#include "history/chart/RawDBDataSource.h"
#include "packets/holders/AtomData.h"
#include "packets/items/SynItem.h"

#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

#include <QFile>
#include <QSignalSpy>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using BelvoTest::ChartTestEntity;
using BelvoTest::RecordingNavoManager;
using BelvoTest::ChartAnswers::answer;
using BelvoTest::ChartAnswers::deliver;

namespace {

constexpr int kEntity = 17;

// A file that cannot be opened gives an empty array, the same as an empty file, so answers()
// checks for content before it relies on a fixture.
QByteArray fixture(const char* name)
{
    QFile file(qEnvironmentVariable("BELVO_TEST_SOURCE_DIR") + "/tests/history/fixtures/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QDateTime kFirst(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC);
const QDateTime kLast(QDate(2026, 12, 1), QTime(10, 30), Qt::UTC);

} // namespace

class TestRawExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void oneRawRequest_data();
    void oneRawRequest();
    void answers_data();
    void answers();
    void withoutAssistant();
};

void TestRawExport::oneRawRequest_data()
{
    QTest::addColumn<bool>("internalKey");
    QTest::newRow("with the source's key") << true;
    QTest::newRow("without key") << false;
}

void TestRawExport::oneRawRequest()
{
    QFETCH(bool, internalKey);
    System::CoreOptions options;
    options.setInterfaceV5(true);
    options.setUseInternalChartKey(internalKey);
    RecordingNavoManager manager;
    ChartTestEntity entity(kEntity, &manager);
    QObject page;
    ChartAssistant* assistant = entity.assistant(&page);
    assistant->requestMailData(kFirst, kLast);

    const QVector<Rozodu::SynItem*> items = manager.synItems();
    QCOMPARE(items.size(), 1);
    // The cast gives null for any other kind of payload, and the check below then ends the test
    // before the holder is used.
    const auto* holder = dynamic_cast<const Rozodu::AtomData<QJsonObject>*>(items.at(0)->get_data());
    QVERIFY(holder);
    // Times and key are copied from the request itself, so this comparison only settles which
    // members exist. Their values are checked below, once ChartRequest has read them.
    QJsonObject expected{{"algorithm", "raw"},
                         {"startTime", holder->value().value("startTime")},
                         {"endTime", holder->value().value("endTime")}};
    if (internalKey)
        expected.insert("key", holder->value().value("key"));
    QCOMPARE(holder->value(), expected);
    Zir::ChartRequest read;
    read.fill(holder->value());
    QCOMPARE(read.startTime, kFirst);
    QCOMPARE(read.endTime, kLast);
    // The count and the open flag are optional members that a raw request leaves out, so they read
    // back as null.
    QVERIFY(!read.get_count());
    QVERIFY(!read.get_isOpen());
    QCOMPARE(read.get_key() != nullptr, internalKey);
    if (internalKey)
        QCOMPARE(read.get_key()->value(), assistant->rawDBDS()->key());
    options.setUseInternalChartKey(true);
}

void TestRawExport::answers_data()
{
    QTest::addColumn<QJsonValue>("data");
    QTest::addColumn<QUuid>("key");
    QTest::addColumn<QString>("text");

    const QString csv = QString::fromUtf8(fixture("raw-history.csv"));
    // Trimmed because a line break at the end of the file is not part of the Base64 text.
    const QString packed = QString::fromLatin1(fixture("raw-history.b64").trimmed());
    QTest::newRow("fixture") << QJsonValue(packed) << QUuid() << csv;
    // The key of an answer is not held against the source's own: a foreign one is unpacked just
    // like a null one.
    QTest::newRow("fixture, a foreign key") << QJsonValue(packed) << QUuid::createUuid() << csv;
    QTest::newRow("not Base64") << QJsonValue("%%%not base64%%%") << QUuid() << QString();
    QTest::newRow("Base64, no zlib stream") << QJsonValue(QString::fromLatin1(QByteArray("plain text").toBase64()))
                                            << QUuid() << QString();
    // Half of the text still decodes as Base64 but the stream inside breaks off. The result must
    // be empty, not the part that could be unpacked.
    QTest::newRow("cut stream") << QJsonValue(packed.left(packed.size() / 2)) << QUuid() << QString();
    QTest::newRow("not a text") << QJsonValue(42) << QUuid() << QString();
}

// Each answer comes after a good one, so a text left over from it would show.
void TestRawExport::answers()
{
    QFETCH(QJsonValue, data);
    QFETCH(QUuid, key);
    QFETCH(QString, text);
    // With a missing fixture the expected text would be empty too, and the good rows would pass
    // without testing anything.
    QVERIFY(!fixture("raw-history.csv").isEmpty());
    RecordingNavoManager manager;
    ChartTestEntity entity(kEntity, &manager);
    QObject page;
    ChartAssistant* assistant = entity.assistant(&page);
    QSignalSpy ready(assistant->rawDBDS(), &RawDBDataSource::historyReady);
    QSignalSpy inRequest(assistant, &ChartAssistant::mailInRequest);
    QSignalSpy mail(assistant, &ChartAssistant::mailDataReady);
    // Both signals write into one list, because two separate spies could not show which of them
    // came first.
    QStringList order;
    connect(assistant, &ChartAssistant::mailInRequest, this, [&order] { order << "inRequest"; });
    connect(assistant, &ChartAssistant::mailDataReady, this, [&order] { order << "dataReady"; });

    assistant->requestMailData(kFirst, kLast);
    const QJsonValue good = QString::fromLatin1(fixture("raw-history.b64").trimmed());
    deliver(manager.variableManager(), kEntity, QString(), answer("raw", "cvs", good));
    // This answer carries a time three years before the period, to show that the dates of the mail
    // come from the request.
    deliver(manager.variableManager(), kEntity, QString(), answer("raw", "cvs", data, key),
            kFirst.addYears(-3));

    QCOMPARE(ready.count(), 2);
    QCOMPARE(ready.at(1).at(0).toString(), text);
    // Exactly four entries: each answer gives one pair, and the request itself emits neither
    // signal.
    QCOMPARE(order, (QStringList{"inRequest", "dataReady", "inRequest", "dataReady"}));
    QCOMPARE(inRequest.at(1).at(0).toBool(), false);
    QCOMPARE(mail.at(1).at(0).toString(), text);
    QCOMPARE(mail.at(1).at(1).toDateTime(), kFirst);
    QCOMPARE(mail.at(1).at(2).toDateTime(), kLast);
}

void TestRawExport::withoutAssistant()
{
    // A source whose parent sends nothing still answers, and asks nobody.
    QObject parent;
    RawDBDataSource source(&parent);
    // A plain QObject as parent is no assistant, so the source has no sender and the query below
    // has nobody to go to.
    QCOMPARE(source.sender(), nullptr);
    source.QueryRawHistory(kFirst, kLast);
    QSignalSpy ready(&source, &RawDBDataSource::historyReady);
    // The answer is handed straight to the source's proxy. "%%" is not Base64, so historyReady
    // comes once, with an empty text.
    emit source.proxy()->updateHistory(QJsonValue("%%"), kFirst, QUuid());
    QCOMPARE(ready.count(), 1);
    QCOMPARE(ready.at(0).at(0).toString(), QString());
}

BELVO_TEST_MAIN(TestRawExport)
#include "tst_rawexport.moc"
