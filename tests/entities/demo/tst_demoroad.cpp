/*
 * Writes a small climate project to a temporary file, serves it through the in-process gateway
 * with the real simulated twins, and checks what a client sees. Set-up registers the entity
 * classes and the simulated registry once; each test then opens its own session on the file, waits
 * until it is ready and stops it at the end. One test follows a sensor's chart from stored blocks
 * to the moving current value. The other inserts journal records at the gateway's end and reads
 * them back through a client history object.
 */
#include "history/ChartFixture.h"
#include "history/ChartTestEntity.h"
#include "history/JournalFixture.h"

#include "app/AppTimer.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/history/HistoryCouple.h"
#include "entities/core/history/HistoryObject.h"
#include "entities/core/history/IHistoryLbkResource.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/registration/EntityRegistration.h"
#include "history/chart/ChartDSrcWriter.h"
#include "model/chart/TimeBlocks.h"
#include "sync/session/LNavoSession.h"
#include "sync/gateway/PnxClient.h"
#include "sync/gateway/QPnxService.h"
#include "sync/session/ProjectType.h"

#include "support/TestMain.h"
#include "support/ZipArchive.h"

#include <QDataStream>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using Rozodu::ClassId;

namespace {

// These ids tie the archive together: the climate record lists the two sensors by number, and the
// tests address the first one by the same constant.
constexpr int kSensor = 21;
constexpr int kSecondSensor = 22;
constexpr int kClimate = 40;

// The key is derived from the id, so it is the same on each run and distinct for distinct ids: 21
// gives {00000015-0000-0000-0000-000000000000}.
QJsonObject record(const QString& type, int id)
{
    return QJsonObject{{"type", type},
                       {"id", id},
                       {"key", QUuid(uint(id), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0).toString()},
                       {"name", QStringLiteral("%1 %2").arg(type).arg(id)}};
}

// Wraps the records in an object whose single key is the member's name, such as
// {"engineries":[...]}.
QByteArray member(const char* name, const QJsonArray& items)
{
    return QJsonDocument(QJsonObject{{QLatin1String(name), items}}).toJson(QJsonDocument::Compact);
}

// Two temperature sensors and the climate subsystem of both.
QByteArray archive()
{
    QMap<QString, QByteArray> members;
    members["header.json"] = R"({"header": {"version": "4.2", "project": {"id": 1, "name": "Road"}}})";
    members["engineries.json"] =
        member("engineries", {record("TemperatureSensor", kSensor), record("TemperatureSensor", kSecondSensor)});
    QJsonObject climate = record("Climate", kClimate);
    climate.insert("locationID", 1);
    climate.insert("engineries", QJsonArray{kSensor, kSecondSensor});
    climate.insert("attributes", QJsonDocument::fromJson(R"({"fan": null, "heatedFloor": null,
        "temperatureSensor": {}, "thermoregulator": {"presets": ["Comfort"], "modes": ["Auto"]}})").object());
    members["subgineries.json"] = member("subgineries", {climate});
    return BelvoTest::zipArchive(members);
}

} // namespace

// A demo project served by the in-process gateway, its twins answering the live chart sources
// of a client entity through the session.
class TestDemoRoad : public QObject
{
    Q_OBJECT

    EntityFactory m_live{FactorySide::Live};
    // Registered as the simulated registry in initTestCase() and withdrawn in cleanupTestCase(),
    // while this member still exists.
    EntityFactory m_simulated{FactorySide::Simulated};
    QTemporaryDir m_dir;
    QString m_file;

private Q_SLOTS:
    void initTestCase()
    {
        m_timer.reset(new AppTimer);
        registerEntityClasses(m_live, m_simulated);
        // The climate family brings the real twins of the sensors and their subsystem.
        QVERIFY(m_simulated.contains(QStringLiteral("TmpSensorCouple")));
        QVERIFY(m_simulated.contains(QStringLiteral("ClimateCouple")));
        registerSimulatedRegistry(m_simulated);
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("road.cvp"));
        // The file object is local, so its destructor flushes and closes the archive before a test
        // opens the path.
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(archive());
    }
    void cleanupTestCase() { clearSimulatedRegistry(); }

    void chartAnsweredFromTheSensorSeries();
    void journalRecordsReachTheClient();

private:
    // The project file through the gateway; ready once the session is.
    void startOn(Synchronizer::LNavoSession& session) const
    {
        // The path travels as a QString serialised by QDataStream, not as plain text. The call
        // does not wait for the project, so callers poll isReady() before they use the session.
        QByteArray parameters;
        {
            QDataStream out(&parameters, QIODevice::WriteOnly);
            out << m_file;
        }
        session.startCvpSession(Synchronizer::ProjectType::file, parameters, QString());
    }

    std::unique_ptr<AppTimer> m_timer;
};

void TestDemoRoad::chartAnsweredFromTheSensorSeries()
{
    System::CoreOptions options;
    options.setInterfaceV5(true);
    options.setUseInternalChartKey(false);

    Synchronizer::LNavoSession session;
    startOn(session);
    QTRY_VERIFY(session.isReady());

    BelvoTest::ChartTestEntity entity(kSensor, &session);
    QObject page;
    ChartAssistant* assistant = entity.assistant(&page);
    QVERIFY(assistant);
    BelvoTest::TestChartView view(4 * 3600, 700);
    // The window begins 4 * 3600 = 14400 seconds before now, the same figure the view was made
    // with, so it reaches up to the present.
    view.setWindow(m_timer->localDateTime().addSecs(-4 * 3600));
    ChartDSrcReader* reader = assistant->chartDS();
    ChartDSrcWriter* writer = reader->setChartView(&view);
    QVERIFY(writer);
    // The view is set first, since that yields the writer which initChart() takes; the assistant
    // starts last. The end of the test undoes these steps with exitChart(), unsetChartView() and
    // stop().
    reader->initChart(writer);
    assistant->start();

    // Counts only blocks that have received data; null blocks and blocks still without data are
    // passed over.
    const auto blockCount = [writer] {
        int n = 0;
        for (const auto& block : writer->getBlocks()->timeBlocks)
            n += block && block->get_data() ? 1 : 0;
        return n;
    };
    QTRY_VERIFY_WITH_TIMEOUT(blockCount() > 0, 15000);

    // Every block of the file's last hours and of the drift after it lies in 6.00..35.00 degrees.
    const QSharedPointer<Zir::TimeBlocks> blocks = writer->getBlocks();
    // Counts the blocks really compared. Without the check after the loop, a chart whose blocks
    // all lack a minimum or maximum would pass untested.
    int withValues = 0;
    for (const auto& block : blocks->timeBlocks) {
        if (!block || !block->get_data())
            continue;
        const Zir::TimeBlockData* data = block->get_data();
        if (!data->get_min() || !data->get_max())
            continue;
        ++withValues;
        QVERIFY2(data->get_min()->value() >= 6.0 - 1e-6 && data->get_max()->value() <= 35.0 + 1e-6,
                 qPrintable(QStringLiteral("%1..%2").arg(data->get_min()->value()).arg(data->get_max()->value())));
    }
    QVERIFY(withValues > 0);
    const Zir::TailBlock* tail = blocks->get_tailBlock();
    QVERIFY(tail);
    // The tail has to lie within 3 seconds of the present, on either side.
    QVERIFY2(qAbs(tail->time.msecsTo(m_timer->localDateTime())) < 3000, qPrintable(tail->time.toString(Qt::ISODateWithMs)));

    // The drift moves the current value by half a degree a second.
    QVector<double> values;
    QElapsedTimer clock;
    clock.start();
    // Samples every 50 ms but keeps a value only when it differs from the last one kept. At one
    // step a second, 3.5 seconds bring about three changes besides the starting value, so asking
    // for three entries leaves some room.
    while (clock.elapsed() < 3500) {
        QTest::qWait(50);
        const double v = reader->currentValue().value();
        if (reader->currentValue().isValid() && (values.isEmpty() || values.last() != v))
            values.append(v);
    }
    QVERIFY2(values.size() >= 3, qPrintable(QString::number(values.size())));
    // The outer qAbs accepts a step in either direction: 20.0 to 20.5 and 20.5 to 20.0 both pass,
    // while a jump of 1.0, such as a missed step would show, fails.
    for (int i = 1; i < values.size(); ++i)
        QVERIFY2(qAbs(qAbs(values.at(i) - values.at(i - 1)) - 0.5) < 1e-6,
                 qPrintable(QStringLiteral("%1 -> %2").arg(values.at(i - 1)).arg(values.at(i))));

    reader->exitChart(writer);
    QVERIFY(reader->unsetChartView(&view));
    assistant->stop();
    session.stopCvpSession();
}

namespace {

// The leading ids of the held records.
QVector<qint64> heldIds(const JournalTest::Model& model)
{
    // Takes the text before the first '@' as the id, so a description starting "-1@" gives -1.
    // Text that is no number would read as 0, which is also a valid stored id.
    QVector<qint64> ids;
    for (const QString& text : model.describeRecords())
        ids.append(text.section(QLatin1Char('@'), 0, 0).toLongLong());
    return ids;
}

} // namespace

void TestDemoRoad::journalRecordsReachTheClient()
{
    System::CoreOptions options;
    options.setUseInternalChartKey(false);

    Synchronizer::LNavoSession session;
    startOn(session);
    QTRY_VERIFY(session.isReady());
    // Goes from the session's client to the service behind it and on to the history twin, so that
    // records can be inserted at the gateway's end while the test reads at the client's end.
    auto* client = qobject_cast<Synchronizer::PnxClient*>(session.client());
    QVERIFY(client);
    auto* twins = dynamic_cast<LbkEntities*>(client->service()->registry());
    QVERIFY(twins);
    auto* couple = qobject_cast<HistoryCouple*>(twins->history().data());
    QVERIFY(couple && couple->getLoopbackResource());
    const int project = client->service()->root()->projectID();

    HistoryObject history(project, QStringLiteral("History"), &session);
    // Matched by the release() at the end of the test, after the models are detached.
    history.addRef();
    QObject view;
    JournalTest::Model latest;
    latest.attach(history.assistant(&view), false);
    // A count-down of 0 marks the end of the load; -1 stands for "nothing reported yet" and keeps
    // the retry going.
    QTRY_COMPARE(latest.countDowns.isEmpty() ? -1 : latest.countDowns.last(), 0);
    QVERIFY(latest.describeRecords().isEmpty());

    // A command a light accepted: live with the complement of its id, stored with the id.
    const QDateTime from = QDateTime::currentDateTime().addSecs(-60);
    couple->getLoopbackResource()->insertCommand(kSensor, ClassId::DimmingLight_On, {{"value", true}});
    // The complement of id 0 is -1, so the first live record shows as -1, while the period query
    // below finds the same record as 0.
    QTRY_COMPARE(heldIds(latest), QVector<qint64>{-1});

    QObject periodView;
    JournalTest::Model period;
    // The period runs from a minute before the insertion to an hour ahead, so it covers the record
    // just stored.
    period.attach(history.assistant(&periodView), true, from, QDateTime::currentDateTime().addSecs(3600));
    QTRY_COMPARE(period.countDowns.isEmpty() ? -1 : period.countDowns.last(), 0);
    QCOMPARE(heldIds(period), QVector<qint64>{0});

    // 250 records page as 100, 100 and 50.
    for (int i = 1; i < 250; ++i)
        couple->getLoopbackResource()->insertCommand(kSensor, ClassId::DimmingLight_On, {{"value", i % 2 == 0}});
    QObject pagedView;
    JournalTest::Model paged;
    paged.attach(history.assistant(&pagedView), true, from, QDateTime::currentDateTime().addSecs(3600));
    QTRY_COMPARE(paged.countDowns.isEmpty() ? -1 : paged.countDowns.last(), 0);
    // Each full page lowers the count by 100. The last page holds only 50 and ends the count at 0
    // rather than at kQuerySent - 250.
    QCOMPARE(paged.countDowns, (QVector<int>{JournalDSrcWriter::kQuerySent, JournalDSrcWriter::kQuerySent - 100,
                                             JournalDSrcWriter::kQuerySent - 200, 0}));
    // Records of one millisecond may come in any order among themselves.
    QVector<qint64> ids = heldIds(paged);
    // Once sorted, the ids must equal 0 to 249 one by one, which rules out both a gap and a record
    // delivered twice at a page border.
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids.size(), 250);
    for (int i = 0; i < ids.size(); ++i)
        QCOMPARE(ids.at(i), qint64(i));

    // Taken down in the reverse order of set-up: the models, then the history reference, then the
    // session they worked through.
    paged.detach();
    period.detach();
    latest.detach();
    history.release();
    session.stopCvpSession();
}

BELVO_TEST_MAIN(TestDemoRoad)
#include "tst_demoroad.moc"
