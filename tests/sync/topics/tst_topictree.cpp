/*
 * Checks how a message finds its reader: processItem hands it to the deepest registered topic that
 * equals its topic or is a level-by-level prefix of it, and without one the manager holds it. A
 * held message is handed over from the event loop some time after a matching registerTopic call,
 * not during it. Each routing test drives its own Manager, logs deliveries in a Reader and
 * compares that log with heldMessageCount(). The last tests cover the topic text built from class
 * ids and the stored project id.
 */
#include "app/ITopicReader.h"
#include "sync/topics/MQTTManagerObject.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel::Synchronizer;

namespace {

class Reader : public QObject, public ITopicReader
{
    Q_OBJECT
public:
    QStringList received;   // "topic=payload"
    void ProcessItem(const QString& topic, const QByteArray& payload, int third) override
    {
        QCOMPARE(third, 0);
        received.append(topic + QLatin1Char('=') + QString::fromUtf8(payload));
        // Emitted after the append, so a test woken by its spy already finds the entry in the log.
        emit got();
    }
Q_SIGNALS:
    void got();
};

class Manager : public MQTTManagerObject
{
    Q_OBJECT
public:
    using MQTTManagerObject::MQTTManagerObject;
    void sendSubscribePacket(const QStringList&) override {}
    void sendUnsubscribePacket(const QStringList&) override {}
};

} // namespace

class TestTopicTree : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void matching_data()
    {
        QTest::addColumn<QString>("registered");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<bool>("delivered");
        QTest::newRow("exact") << "Application/Dashboard/WebToken" << "Application/Dashboard/WebToken" << true;
        QTest::newRow("other leaf") << "Project/5/Hash" << "Project/6/Hash" << false;
        // In MQTT a + stands for any one level, but registered topics are compared as plain text,
        // so + matches nothing but itself; # further down is treated the same way.
        QTest::newRow("plus is literal") << "Project/+/Hash" << "Project/17/Hash" << false;
        QTest::newRow("plus matches plus") << "Project/+/Hash" << "Project/+/Hash" << true;
        QTest::newRow("hash is literal") << "Project/#" << "Project/17" << false;
        // Empty levels count: a//b has the three levels a, empty and b, while a/b has two, so they
        // differ.
        QTest::newRow("empty level") << "a//b" << "a//b" << true;
        QTest::newRow("empty level missing") << "a//b" << "a/b" << false;
        // Project/17 is just a step on the way to the registered Hash level and has no reader
        // itself, nor does Project above it, so the message is held.
        QTest::newRow("intermediate held") << "Project/17/Hash" << "Project/17" << false;
        QTest::newRow("below a registration")
            << "Project/5/Local/Preset/ButtonPreset" << "Project/5/Local/Preset/ButtonPreset/4" << true;
        QTest::newRow("case differs") << "Project/5/Hash" << "project/5/Hash" << false;
    }

    void matching()
    {
        QFETCH(QString, registered);
        QFETCH(QString, topic);
        QFETCH(bool, delivered);
        Manager manager;
        Reader reader;
        manager.registerTopic(registered, &reader);
        manager.processItem(topic, "p");
        // The reader gets the topic as sent, not as registered: the row "below a registration"
        // expects its trailing /4 in the log.
        QCOMPARE(reader.received, delivered ? QStringList{topic + "=p"} : QStringList());
        QCOMPARE(manager.heldMessageCount(), delivered ? 0 : 1);
    }

    void deepestRegistrationOnThePath()
    {
        Manager manager;
        Reader shallow, deep, exact;
        manager.registerTopic("a", &shallow);
        manager.registerTopic("a/b/c", &deep);
        manager.registerTopic("a/b/c/d/e", &exact);
        manager.processItem("a/b/c/d", "1");       // d has no reader: nearest is a/b/c
        manager.processItem("a/b/x", "2");         // x is missing: nearest is a
        manager.processItem("a/b/c/d/e", "3");     // exact
        manager.processItem("a/b/c/d/e/f", "4");   // below the exact one
        QCOMPARE(deep.received, QStringList{"a/b/c/d=1"});
        QCOMPARE(shallow.received, QStringList{"a/b/x=2"});
        QCOMPARE(exact.received, (QStringList{"a/b/c/d/e=3", "a/b/c/d/e/f=4"}));
    }

    void lastRegistrationWinsAndUnregisterHolds()
    {
        Manager manager;
        Reader first, second;
        manager.registerTopic("t/x", &first);
        manager.registerTopic("t/x", &second);
        manager.processItem("t/x", "a");
        QVERIFY(first.received.isEmpty());
        QCOMPARE(second.received, QStringList{"t/x=a"});
        manager.unregisterTopic("t/x");
        manager.unregisterTopic("t/missing");   // nothing to do
        manager.processItem("t/x", "b");
        QCOMPARE(second.received.size(), 1);
        QCOMPARE(manager.heldMessageCount(), 1);
        // An empty topic is neither registered nor held, so the count stays at the one message b
        // left above.
        manager.registerTopic("", &first);     // ignored
        manager.processItem("", "c");          // ignored
        QCOMPARE(manager.heldMessageCount(), 1);
    }

    void heldReachLateReader()
    {
        Manager manager;
        manager.processItem("Project/17", "intermediate");
        manager.processItem("Application/Dashboard/WebToken", "old");
        manager.processItem("Application/Dashboard/WebToken", "token");   // replaces the older one
        manager.processItem("Other/topic", "x");
        // A null reader takes nothing: the count right afterwards is still three, one each for
        // Project/17, WebToken and Other/topic, as the second token replaced the first.
        manager.registerTopic("Project/17/Hash", nullptr);
        QCOMPARE(manager.heldMessageCount(), 3);

        Reader reader;
        QSignalSpy spy(&reader, &Reader::got);
        QElapsedTimer clock;
        clock.start();
        manager.registerTopic("Application/Dashboard/WebToken", &reader);
        QVERIFY(reader.received.isEmpty());
        QVERIFY(spy.wait(2000));
        // The clock started before the registration, so delivery has to follow within a second;
        // the longer wait above lets a slow pass fail here with its measured time.
        QVERIFY2(clock.elapsed() <= 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(reader.received, QStringList{"Application/Dashboard/WebToken=token"});
        QCOMPARE(manager.heldMessageCount(), 2);   // the intermediate one did not block it
    }

    void heldMessagesAreCapped()
    {
        Manager manager;
        BelvoTest::MessageCapture cap(false);
        // Five topics more than the cap: the count stops at the cap, and the five overflows
        // together give one warning.
        for (int i = 0; i < MQTTManagerObject::maxHeldMessages + 5; ++i)
            manager.processItem(QStringLiteral("n/%1").arg(i), "x");
        QCOMPARE(manager.heldMessageCount(), MQTTManagerObject::maxHeldMessages);
        QCOMPARE(cap.texts(QtWarningMsg).size(), 1);
    }

    void topicTail_data()
    {
        using Vesk::Orvel::Rozodu::ClassId;
        QTest::addColumn<int>("cls");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QVector<int>>("ids");
        QTest::addColumn<QString>("tail");
        // With the flag off the single id follows the class name, as in DimmingLight/17; with it
        // on, as in the next two rows, it follows Location at the front.
        QTest::newRow("device function") << int(ClassId::DimmingLight_On) << false << QVector<int>{17}
                                         << "/Equipment/DimmingLight/17/On";
        QTest::newRow("subsystem function") << int(ClassId::Lighting_On) << true << QVector<int>{5}
                                            << "/Location/5/Lighting/On";
        QTest::newRow("subsystem") << int(ClassId::Lighting) << true << QVector<int>{5} << "/Location/5/Lighting";
        QTest::newRow("history") << int(ClassId::History_Journal) << false << QVector<int>{} << "/History/Journal";
        // Of the three ids the first, 3, is absent from the tail; 12 goes after Dali and 34 after
        // DaliDimmer.
        QTest::newRow("hardware") << int(ClassId::DaliDimmer_On) << true << QVector<int>{3, 12, 34}
                                  << "/Hardware/Dali/12/DaliDimmer/34/On";
        QTest::newRow("location group") << int(ClassId::Incubator_Cycle) << false << QVector<int>{1} << "";
        QTest::newRow("no class path") << int(ClassId::Unknown) << false << QVector<int>{1} << "";
    }

    void topicTail()
    {
        QFETCH(int, cls);
        QFETCH(bool, flag);
        QFETCH(QVector<int>, ids);
        QFETCH(QString, tail);
        Manager manager;
        QCOMPARE(manager.topicTail(ids, Vesk::Orvel::Rozodu::ClassId::Enum(cls), flag), tail);
    }

    void projectId()
    {
        Manager manager;
        // -1 means that no project has been set yet.
        QCOMPARE(manager.projectID(), -1);
        manager.setProjectID(17);
        QCOMPARE(manager.projectID(), 17);
    }
};

BELVO_TEST_MAIN(TestTopicTree)
#include "tst_topictree.moc"
