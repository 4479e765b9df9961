// The calendar poller against a recording scheduler with canned answers and test name solvers:
// what it asks in which order, what it logs and dispatches, its window and re-arm, and its stops,
// nested polls and unloads arriving while an answer is held.
#include <QtTest>

#include "MeetingFixture.h"
#include "entities/core/base/INameSolver.h"
#include "entities/meeting/ews/EwsEventsDumper.h"
#include "support/MessageCapture.h"
#include "support/RecordingScheduler.h"
#include "support/TestMain.h"

using namespace MeetingTest;

namespace {

// A mailbox provider's name side: the entries it would resolve to, counted.
class TestSolver : public E::INameSolver
{
public:
    TestSolver(QString directoryId, QString name, QString email, int entries = 1)
        : m_directoryId(std::move(directoryId)), m_name(std::move(name)), m_email(std::move(email)), m_entries(entries)
    {
    }
    QString alias() const override { return m_name; }
    void getAliasEntries() override
    {
        ++resolved;
        m_count = m_entries;
    }
    void clearAliasEntries() override { m_count = 0; }
    int aliasEntriesCount() const override { return m_count; }
    QVariant getMailboxInfo(int row, E::MailBoxColumn::Enum column) const override
    {
        if (row < 0 || row >= m_count)
            return {};
        return column == E::MailBoxColumn::Name ? m_name : column == E::MailBoxColumn::EmailAddress ? m_email : QString();
    }
    QVariant getContactInfo(int row, E::ContactColumn::Enum column) const override
    {
        if (row < 0 || row >= m_count || column != E::ContactColumn::DirectoryId)
            return {};
        return m_directoryId;
    }
    int resolved = 0;

private:
    QString m_directoryId;
    QString m_name;
    QString m_email;
    int m_entries;
    int m_count = 0;
};

// A mail manager as the poller sees it: a QObject parent that schedules and keeps a group.
class PollManager : public QObject, public BelvoTest::RecordingScheduler, public E::IDistributionGroup
{
    Q_OBJECT
public:
    QString dgroup() const override { return QStringLiteral("team"); }
    void getDgroupMembers() override
    {
        calls.append(QStringLiteral("getDgroupMembers"));
        arguments.append(QVariantList());
    }
    void clearDgroupMembers() override {}
    int dgroupMembersCount() const override { return members.size(); }
    QVariant getMailboxInfo(int index, E::MailBoxColumn::Enum) const override { return members.value(index); }

    QStringList members;
};

QString guidId(const QUuid& id)
{
    return QStringLiteral("<GUID=%1>").arg(id.toString(QUuid::WithoutBraces));
}

QJsonObject items(const QJsonArray& list)
{
    return QJsonObject{{"Items", list}};
}

const QJsonObject kEmpty{{"Items", QJsonArray()}};

// The meeting-room lines of the log, in order.
QStringList meetingLines(const BelvoTest::MessageCapture& cap)
{
    QStringList out;
    for (const QString& text : cap.texts(QtInfoMsg))
        if (text.contains("[fill"))
            out << text;
    return out;
}

// One room that resolves, "Hall", with its handler subscribed.
void addHall(PollManager& manager, RecordingHandler& handler)
{
    const QUuid key = QUuid::createUuid();
    manager.solvers.insert(key, QSharedPointer<TestSolver>::create(guidId(QUuid::createUuid()), "Hall", "hall@x"));
    manager.subscribe(key, &handler);
}

// Starts the poller and lets its queued poll run; the timer then waits ten seconds at least.
void pollOnce(E::EwsEventsDumper& dumper)
{
    dumper.startFilling();
    QCoreApplication::processEvents();
}

} // namespace

class tst_EventsDumper : public QObject
{
    Q_OBJECT

private slots:
    void directoryIds_data();
    void directoryIds();
    void chainsLogsAndDispatch();
    void noResourceNoCalendar();
    void window_data();
    void window();
    void reArm_data();
    void reArm();
    void notUnderAScheduler();
    void stopInsideAHeldAnswer();
    void pollsNeverNest();
    void unloadInsideAHeldAnswer();
};

void tst_EventsDumper::directoryIds_data()
{
    QTest::addColumn<QString>("directoryId");
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("resolves");
    const QUuid id("{3f2504e0-4f89-11d3-9a0c-0305e82c3301}");
    QTest::newRow("lower case") << guidId(id) << 1 << true;
    QTest::newRow("upper case") << QStringLiteral("<GUID=%1>").arg(id.toString(QUuid::WithoutBraces).toUpper()) << 1
                                << true;
    QTest::newRow("braces") << QStringLiteral("<GUID=%1>").arg(id.toString()) << 1 << false;
    QTest::newRow("null guid") << guidId(QUuid()) << 1 << false;
    QTest::newRow("two entries") << guidId(id) << 2 << false;
    QTest::newRow("no entry") << guidId(id) << 0 << false;
    QTest::newRow("text around") << QStringLiteral(" %1").arg(guidId(id)) << 1 << false;
}

void tst_EventsDumper::directoryIds()
{
    QFETCH(QString, directoryId);
    QFETCH(int, entries);
    QFETCH(bool, resolves);

    PollManager manager;
    E::EwsEventsDumper dumper(&manager);
    const QUuid key = QUuid::createUuid();
    auto solver = QSharedPointer<TestSolver>::create(directoryId, "Room 1", "room1@x", entries);
    manager.solvers.insert(key, solver);
    RecordingHandler handler;
    manager.subscribe(key, &handler);
    handler.calls.clear();

    pollOnce(dumper);
    pollOnce(dumper);
    // An alias asked for once is not asked again while it holds entries.
    QCOMPARE(solver->resolved, entries > 0 ? 1 : 2);
    QCOMPARE(handler.calls, (QStringList{QStringLiteral("fillData(%1)").arg(resolves),
                                         QStringLiteral("fillData(%1)").arg(resolves)}));
    if (resolves) {
        QCOMPARE(dumper.resourcePair(key), qMakePair(QStringLiteral("Room 1"), QStringLiteral("room1@x")));
    } else {
        QVERIFY(dumper.resourcePair(key).first.isNull());
        QCOMPARE(manager.calls, (QStringList{"getDgroupMembers", "getDgroupMembers"}));
        QCOMPARE(handler.personal, (QList<QJsonObject>{kEmpty, kEmpty}));
        QCOMPARE(handler.resource, (QList<QJsonObject>{kEmpty, kEmpty}));
        QCOMPARE(handler.keys.first(), QSet<QString>());
    }
    dumper.stopFilling();
}

void tst_EventsDumper::chainsLogsAndDispatch()
{
    PollManager manager;
    manager.members = QStringList{"ann@x", QString()};
    E::EwsEventsDumper dumper(&manager);
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), other = QUuid::createUuid();
    // Two rooms of one display name share one chain; the address of the first met stands.
    manager.solvers.insert(a, QSharedPointer<TestSolver>::create(guidId(QUuid::createUuid()), "Hall", "hall@x"));
    manager.solvers.insert(b, QSharedPointer<TestSolver>::create(guidId(QUuid::createUuid()), "Hall", "hall@x"));
    manager.solvers.insert(other, QSharedPointer<TestSolver>::create(guidId(QUuid::createUuid()), "Nook", "nook@x"));
    RecordingHandler hallA, hallB, nook;
    manager.subscribe(a, &hallA);
    manager.subscribe(b, &hallB);
    manager.subscribe(other, &nook);
    const QJsonObject ownMeeting{{"Id", "o1"}, {"Location", "Hall"}};
    const QJsonObject elsewhere{{"Id", "o2"}, {"Location", "hall"}};
    const QJsonObject roomMeeting{{"Id", "r1"}};
    manager.answers.insert("eventsDumpObject", items({ownMeeting, elsewhere}));
    // The dump fails each time; the chain goes on and the resources are told invalid.
    manager.errors.insert("eventsDumpObject", 5);
    // The first dump answers the own calendar; the resource dumps answer roomMeeting.
    manager.onCall = [&](const QString& name) {
        if (name == QLatin1String("eventsDumpObject"))
            manager.answers.insert("eventsDumpObject", items({roomMeeting}));
    };

    BelvoTest::MessageCapture cap(false);
    pollOnce(dumper);
    dumper.stopFilling();

    const QStringList calls = manager.calls;
    QCOMPARE(calls.count("foldersFindObject"), 3);
    QCOMPARE(calls.mid(0, 4), (QStringList{"getDgroupMembers", "foldersFindObject", "eventsFindObject(window)",
                                          "eventsDumpObject"}));
    QCOMPARE(calls.size(), 10);
    // The own calendar's search names the resolved display names; a resource's names none.
    QCOMPARE(manager.arguments.at(1).at(0).toStringList(), QStringList());
    QCOMPARE(manager.arguments.at(2).at(3).toStringList(), (QStringList{"Hall", "Nook"}));
    QCOMPARE(manager.arguments.at(5).at(3).toStringList(), QStringList());

    const QString timeout = QStringLiteral("OperationCanceledError");
    const QStringList lines = meetingLines(cap);
    QCOMPARE(lines.first(), QStringLiteral(" begin [fillData]"));
    QCOMPARE(lines.at(1), QStringLiteral(" begin [fillEvents]( own calendar )"));
    QCOMPARE(lines.at(2), QStringLiteral(" error [fillEvents] %1 eventsDumpObject failed").arg(timeout));
    QCOMPARE(lines.at(3), QStringLiteral(" end [fillEvents]"));
    QVERIFY(lines.contains(" begin [fillEvents]( hall@x )"));
    QVERIFY(lines.contains(" begin [fillEvents]( nook@x )"));
    QCOMPARE(lines.last(), QStringLiteral(" end [fillData]"));
    QCOMPARE(lines.size(), 4 + 2 * 3 + 1);

    QCOMPARE(hallA.calls.filter("fillData"), QStringList{"fillData(0)"});
    QCOMPARE(hallB.calls.filter("fillData"), QStringList{"fillData(0)"});
    QCOMPARE(hallA.personal.first(), items({ownMeeting}));
    QCOMPARE(hallA.resource.first(), items({roomMeeting}));
    QCOMPARE(hallB.resource.first(), hallA.resource.first());
    QCOMPARE(hallA.keys.first(), (QSet<QString>{"ann@x", QString()}));
    // An own meeting of another "Location" text reaches no one.
    QCOMPARE(nook.personal.first(), kEmpty);

    // A dump that writes no code leaves the search's: it is never preset, so a search that went
    // well makes the resource valid and one that failed makes it invalid.
    manager.errors.clear();
    manager.untouched.insert("eventsDumpObject");
    hallA.calls.clear();
    pollOnce(dumper);
    dumper.stopFilling();
    QCOMPARE(hallA.calls, QStringList{"fillData(1)"});
    manager.errors.insert("eventsFindObject(window)", 3);
    hallA.calls.clear();
    cap.clear();
    pollOnce(dumper);
    dumper.stopFilling();
    QCOMPARE(hallA.calls, QStringList{"fillData(0)"});
    QVERIFY(meetingLines(cap).contains(" error [fillEvents] HostNotFoundError eventsDumpObject failed"));
}

void tst_EventsDumper::noResourceNoCalendar()
{
    PollManager manager;
    E::EwsEventsDumper dumper(&manager);
    BelvoTest::MessageCapture cap(false);
    pollOnce(dumper);
    QCOMPARE(manager.calls, QStringList{"getDgroupMembers"});
    QCOMPARE(meetingLines(cap), (QStringList{" begin [fillData]", " end [fillData]"}));
    QVERIFY(dumper.timer().isActive());
    dumper.stopFilling();
    QVERIFY(!dumper.timer().isActive());
}

void tst_EventsDumper::window_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    const QTimeZone zone("Europe/Berlin");
    QTest::newRow("mid-minute") << QDateTime(QDate(2026, 5, 4), QTime(10, 17, 45, 250), zone)
                                << QDateTime(QDate(2026, 5, 4), QTime(10, 17), zone)
                                << QDateTime(QDate(2026, 5, 4), QTime(22, 17), zone);
    QTest::newRow("on the minute, from another zone")
        << QDateTime(QDate(2026, 5, 4), QTime(8, 17), Qt::UTC) << QDateTime(QDate(2026, 5, 4), QTime(10, 17), zone)
        << QDateTime(QDate(2026, 5, 4), QTime(22, 17), zone);
}

void tst_EventsDumper::window()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    const auto got = E::EwsEventsDumper::window(now, QTimeZone("Europe/Berlin"));
    QCOMPARE(got.first, start);
    QCOMPARE(got.second, end);
    QCOMPARE(got.first.timeZone(), QTimeZone("Europe/Berlin"));
}

void tst_EventsDumper::reArm_data()
{
    QTest::addColumn<quint32>("rate");
    QTest::addColumn<int>("interval");
    QTest::newRow("0") << 0u << 10000;
    QTest::newRow("9999") << 9999u << 10000;
    QTest::newRow("10000") << 10000u << 10000;
    QTest::newRow("60000") << 60000u << 60000;
    QTest::newRow("60001") << 60001u << 60000;
    QTest::newRow("max") << 0xffffffffu << 60000;
}

void tst_EventsDumper::reArm()
{
    QFETCH(quint32, rate);
    QFETCH(int, interval);
    QCOMPARE(E::EwsEventsDumper::reArmInterval(rate), interval);
    // Read off the armed timer, never waited for.
    PollManager manager;
    manager.rate = rate;
    E::EwsEventsDumper dumper(&manager);
    pollOnce(dumper);
    QVERIFY(dumper.timer().isActive());
    QVERIFY(dumper.timer().isSingleShot());
    QCOMPARE(dumper.timer().interval(), interval);
    dumper.stopFilling();
}

void tst_EventsDumper::notUnderAScheduler()
{
    QObject parent;
    E::EwsEventsDumper dumper(&parent);
    BelvoTest::MessageCapture cap(false);
    pollOnce(dumper);
    QVERIFY(meetingLines(cap).isEmpty());
    QVERIFY(!dumper.timer().isActive());
}

void tst_EventsDumper::stopInsideAHeldAnswer()
{
    PollManager manager;
    E::EwsEventsDumper dumper(&manager);
    RecordingHandler handler;
    addHall(manager, handler);
    // While the first answer is awaited, a queued stop arrives, as the UI session's pause sends it.
    manager.onCall = [&](const QString&) {
        manager.onCall = nullptr;
        QMetaObject::invokeMethod(&dumper, "stopFilling", Qt::QueuedConnection);
        QCoreApplication::processEvents();
    };
    pollOnce(dumper);
    QVERIFY(!dumper.isStarted());
    QVERIFY(!dumper.timer().isActive());
    // A poll that begins after the stop (a timer or call already on its way) does nothing.
    manager.calls.clear();
    QMetaObject::invokeMethod(&dumper, "fillData");
    QVERIFY(manager.calls.isEmpty());
    QVERIFY(!dumper.timer().isActive());
}

void tst_EventsDumper::pollsNeverNest()
{
    PollManager manager;
    E::EwsEventsDumper dumper(&manager);
    RecordingHandler handler;
    addHall(manager, handler);
    // Two starts delivered inside the first wait ask for one more poll, run after the first.
    manager.onCall = [&](const QString&) {
        manager.onCall = nullptr;
        dumper.startFilling();
        dumper.startFilling();
        QCoreApplication::processEvents();
    };
    BelvoTest::MessageCapture cap(false);
    pollOnce(dumper);
    QCoreApplication::processEvents();
    const QStringList polls = meetingLines(cap).filter("[fillData]");
    QCOMPARE(polls, (QStringList{" begin [fillData]", " end [fillData]", " begin [fillData]", " end [fillData]"}));
    QCOMPARE(handler.calls.filter("fillData").size(), 2);
    QVERIFY(dumper.timer().isActive());
    dumper.stopFilling();
}

void tst_EventsDumper::unloadInsideAHeldAnswer()
{
    auto* manager = new PollManager;
    auto* dumper = new E::EwsEventsDumper(manager);
    RecordingHandler handler;
    addHall(*manager, handler);
    // The registry drops the manager while its first answer is awaited: the poller and the
    // manager go with it, and nothing of either is touched afterwards (ASan watches).
    manager->onCall = [manager](const QString&) { delete manager; };
    QPointer<E::EwsEventsDumper> watched(dumper);
    pollOnce(*dumper);
    QVERIFY(!watched);
    QCOMPARE(handler.calls.filter("fillData").size(), 0);
}

BELVO_TEST_MAIN(tst_EventsDumper)
#include "tst_eventsdumper.moc"
