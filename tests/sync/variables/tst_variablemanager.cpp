/*
 * Checks delivery through one manager for two kinds of traffic: variable values by id, and state
 * (SynItem) and ack (AckItem) items by key and tag. What has a receiver is handed over at once;
 * the rest is held up to a cap and delivered in a later pass of the event loop. Held items form
 * pairs, at most one ack and one state item per key and tag. The item table writes short event
 * texts, turns them into items and compares the reader's log with the expected lines, so order is
 * checked too.
 */
#include "packets/items/AckItem.h"
#include "packets/items/JIItemReader.h"
#include "packets/items/SynItem.h"
#include "sync/variables/IVariableProcessor.h"
#include "sync/variables/VariableManager.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel::Synchronizer;
using namespace Vesk::Orvel::Rozodu;

namespace {

struct Delivery
{
    uint id;
    int value;
    bool isFirst;
    bool operator==(const Delivery& o) const { return id == o.id && value == o.value && isFirst == o.isFirst; }
};

char* toString(const Delivery& d)
{
    return qstrdup(QStringLiteral("(%1, %2, %3)").arg(d.id).arg(d.value).arg(d.isFirst).toLatin1());
}

class Processor : public QObject, public IVariableProcessor
{
    Q_OBJECT
public:
    QList<Delivery> deliveries;
    void ProcessVariable(const Variable& variable, bool isFirst) override
    {
        // Logs before signalling, so a test that waited on delivered() can read the log straight
        // away. GetInt() suits the int values that var() makes.
        deliveries.append({variable.getId(), variable.getVal().GetInt(), isFirst});
        emit delivered();
    }
Q_SIGNALS:
    void delivered();
};

Variable var(uint id, int number)
{
    Value value;
    value.SetInt(number);
    return Variable(id, value);
}

// Writes "syn <tag> <n>" or "ack <tag> <n>" for each item, n being the first group of its key,
// and "reset <name>" for generalReset into a log it may share with other readers.
class Reader : public QObject, public JIItemReader
{
    Q_OBJECT
public:
    // With no log given, the reader points at its own list; a shared log shows the order across
    // readers and has to outlive them.
    explicit Reader(QStringList* log = nullptr, const QString& name = QString())
        : m_log(log ? log : &own)
        , m_name(name)
    {
    }
    QStringList own;
    void generalReset() override { m_log->append(QStringLiteral("reset ") + m_name); }
    void ProcessSynItem(const SynItem* item) override { record("syn", *item); }
    void ProcessAckItem(const AckItem* item) override { record("ack", *item); }
    const QStringList& log() const { return *m_log; }
Q_SIGNALS:
    void delivered();

private:
    void record(const char* kind, const BundleItem& item)
    {
        // The address is used without a check, which holds because items without one are dropped
        // by the manager.
        m_log->append(QStringLiteral("%1 %2 %3").arg(QLatin1String(kind), item.get_address()->tag()).arg(item.keyValue().data1));
        emit delivered();
    }
    QStringList* m_log;
    QString m_name;
};

const VariableManager::ItemKey readerKey(5, 3);

template<typename Item>
Item item(uint n, const QString& tag, VariableManager::ItemKey key = readerKey, bool withAddress = true)
{
    // n fills the first group of the key, the part that record() prints, so each log line can be
    // traced to its event.
    const QUuid uuid(n, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    Item made(&uuid, 0);
    if (withAddress) {
        auto* address = new Address;
        address->setId(key.first);
        address->setCls(key.second);
        address->setTag(tag);
        made.set_address(address);
    }
    return made;
}

// "-" stands for an address without a tag, "''" for the empty tag.
QString tagOf(const QString& word)
{
    // A null string and an empty one are different in Qt, and a table row can then check that the
    // manager treats them as one tag.
    if (word == QLatin1String("-"))
        return QString();
    if (word == QLatin1String("''"))
        return QLatin1String("");
    return word;
}

} // namespace

class TestVariableManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ids()
    {
        // Device 3, index 7 gives 3 * 256 + 7 = 775, so the low eight bits are the index and the
        // bits above them the device.
        QCOMPARE(buildVarId(3, 7), 775u);
        QCOMPARE(getDevId(775), 3u);
        QCOMPARE(getVarIdx(775), 7u);
        QCOMPARE(buildVarId(getDevId(0x12345678u), getVarIdx(0x12345678u)), 0x12345678u);
    }

    void firstRegistrationWinsAndFirstFlag()
    {
        VariableManager manager;
        Processor first, second;
        manager.registerVariable(10, &first);
        manager.registerVariable(10, &second);
        manager.processVariable(var(10, 1));
        manager.processVariable(var(10, 2));
        QCOMPARE(first.deliveries, (QList<Delivery>{{10, 1, true}, {10, 2, false}}));
        QVERIFY(second.deliveries.isEmpty());

        // The processor stays registered and just the first-value state starts over, so 3 arrives
        // with isFirst true.
        manager.reset();
        manager.processVariable(var(10, 3));
        QCOMPARE(first.deliveries.last(), (Delivery{10, 3, true}));

        manager.unregisterVariable(10);
        manager.registerVariable(10, &second);   // free again after unregistering
        manager.processVariable(var(10, 4));
        QCOMPARE(second.deliveries, (QList<Delivery>{{10, 4, true}}));
    }

    void heldValueReachesLateProcessor()
    {
        VariableManager manager;
        manager.processVariable(var(20, 1));
        manager.processVariable(var(21, 5));
        manager.processVariable(var(20, 2));   // replaces the held 1
        QCOMPARE(manager.heldVariableCount(), 2);

        Processor late;
        QSignalSpy spy(&late, &Processor::delivered);
        QElapsedTimer clock;
        clock.start();
        manager.registerVariable(20, &late);
        QVERIFY(late.deliveries.isEmpty());   // not at registration: at the next pass
        QVERIFY(spy.wait(2000));
        QVERIFY2(clock.elapsed() <= 1000, qPrintable(QString::number(clock.elapsed())));
        // The held value still counts as the first one for its processor.
        QCOMPARE(late.deliveries, (QList<Delivery>{{20, 2, true}}));
        QCOMPARE(manager.heldVariableCount(), 1);   // 21 still waits for its processor
    }

    void clearAndPurge()
    {
        VariableManager manager;
        Processor processor;
        manager.registerVariable(1, &processor);
        // clear() keeps the processor but leaves isFirst false, whereas purge() below removes both
        // the processors and the held values.
        manager.clear();
        manager.processVariable(var(1, 1));
        QCOMPARE(processor.deliveries, (QList<Delivery>{{1, 1, false}}));   // clear() ends the waiting

        manager.processVariable(var(2, 1));
        manager.purge();
        QCOMPARE(manager.heldVariableCount(), 0);
        manager.processVariable(var(1, 2));   // the processor is gone: held
        QCOMPARE(processor.deliveries.size(), 1);
        QCOMPARE(manager.heldVariableCount(), 1);
    }

    // Events: "syn|ack <tag> <n>" for the reader's key, "other <n>" a state item for another key,
    // "bare <n>" a state item without address, "register" the reader, "pass" waits for the next
    // delivery pass to hand over what is held.
    void items_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("delivered");
        QTest::addColumn<int>("heldAfter");

        QTest::newRow("a newer state item replaces the held one")
            << QStringList{"syn A 1", "syn A 2", "register", "pass"} << QStringList{"syn A 2"} << 0;
        // The ack leads whichever item came first: this row and the next send the two in opposite
        // orders.
        QTest::newRow("held ack then state: both, ack first")
            << QStringList{"ack A 1", "syn A 2", "register", "pass"} << QStringList{"ack A 1", "syn A 2"} << 0;
        QTest::newRow("held state then ack: both, ack first")
            << QStringList{"syn A 1", "ack A 2", "register", "pass"} << QStringList{"ack A 2", "syn A 1"} << 0;
        // A new ack also throws away the state item held beside the old one: 1 and 2 both go, and
        // 3 is delivered alone.
        QTest::newRow("a second ack replaces the whole pair")
            << QStringList{"ack A 1", "syn A 2", "ack A 3", "register", "pass"} << QStringList{"ack A 3"} << 0;
        // Arrival order b, a, empty becomes tag order empty, a, b. The empty tag shows as two
        // spaces in the log line.
        QTest::newRow("tags in tag order at the pass")
            << QStringList{"syn b 1", "syn a 2", "ack '' 3", "register", "pass"} << QStringList{"ack  3", "syn a 2", "syn b 1"} << 0;
        QTest::newRow("no tag and the empty tag are one tag")
            << QStringList{"syn - 1", "syn '' 2", "register", "pass"} << QStringList{"syn  2"} << 0;
        // There is no pass here: item 5 itself triggers the hand-over of everything held for its
        // key, in tag order and ack before state, and comes last. The held item 1 is thus
        // delivered, not replaced by 5.
        QTest::newRow("an incoming item delivers every held tag first")
            << QStringList{"syn A 1", "ack B 2", "syn B 3", "syn C 4", "register", "syn A 5"}
            << QStringList{"syn A 1", "ack B 2", "syn B 3", "syn C 4", "syn A 5"} << 0;
        QTest::newRow("registered reader gets items at once")
            << QStringList{"register", "syn A 1", "ack A 2", "ack A 3"} << QStringList{"syn A 1", "ack A 2", "ack A 3"} << 0;
        // Both other items have the same key and no tag, so 3 replaces 1 and one pair remains.
        QTest::newRow("other keys stay held")
            << QStringList{"other 1", "syn A 2", "register", "pass", "other 3"} << QStringList{"syn A 2"} << 1;
        // Without an address there is no key to look up or hold under, so such items vanish both
        // before and after the registration.
        QTest::newRow("items without address are dropped")
            << QStringList{"bare 1", "register", "bare 2", "syn A 3"} << QStringList{"syn A 3"} << 0;
    }

    void items()
    {
        QFETCH(QStringList, events);
        QFETCH(QStringList, delivered);
        QFETCH(int, heldAfter);

        VariableManager manager;
        Reader reader;
        QSignalSpy spy(&reader, &Reader::delivered);
        for (const QString& event : events) {
            const QStringList words = event.split(QLatin1Char(' '));
            const uint n = words.last().toUInt();
            if (words.first() == QLatin1String("syn")) {
                // The item dies at the end of the branch, before a later pass can run, so the
                // manager cannot hold on to this pointer and has to keep its own copy.
                const SynItem incoming = item<SynItem>(n, tagOf(words.at(1)));
                manager.processItem(&incoming);
            } else if (words.first() == QLatin1String("ack")) {
                const AckItem incoming = item<AckItem>(n, tagOf(words.at(1)));
                manager.processItem(&incoming);
            } else if (words.first() == QLatin1String("other")) {
                const SynItem incoming = item<SynItem>(n, QString(), qMakePair(5, 4));
                manager.processItem(&incoming);
            } else if (words.first() == QLatin1String("bare")) {
                const SynItem incoming = item<SynItem>(n, QString(), readerKey, false);
                manager.processItem(&incoming);
            } else if (words.first() == QLatin1String("register")) {
                manager.registerClassId(readerKey, &reader);
                QVERIFY(reader.log().isEmpty());   // held items wait for the pass
            } else {
                // wait() returns once control is back in its event loop, so several items
                // delivered in a single pass are all in the log by then.
                QVERIFY(spy.wait(2000));
            }
        }
        QCOMPARE(reader.log(), delivered);
        QCOMPARE(manager.heldItemPairCount(), heldAfter);
    }

    void readerRegistrations()
    {
        VariableManager manager;
        Reader first, second;
        manager.registerClassId(readerKey, &first);
        manager.registerClassId(readerKey, &second);   // the first registration wins
        const SynItem one = item<SynItem>(1, QStringLiteral("t"));
        manager.processItem(&one);
        QCOMPARE(first.log(), QStringList{"syn t 1"});
        QVERIFY(second.log().isEmpty());

        // The key is free again and has no reader, so the ack is held until second is registered
        // below.
        manager.unregisterClassId(readerKey);
        const AckItem two = item<AckItem>(2, QStringLiteral("t"));
        manager.processItem(&two);
        QCOMPARE(manager.heldItemPairCount(), 1);
        QCOMPARE(first.log().size(), 1);

        QSignalSpy spy(&second, &Reader::delivered);
        QElapsedTimer clock;
        clock.start();
        manager.registerClassId(readerKey, &second);
        QVERIFY(spy.wait(2000));
        QVERIFY2(clock.elapsed() <= 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(second.log(), QStringList{"ack t 2"});
    }

    void clearResetsReadersInKeyOrder()
    {
        VariableManager manager;
        QStringList log;
        Reader a(&log, "a"), b(&log, "b"), c(&log, "c");
        manager.registerClassId(qMakePair(2, 1), &a);
        manager.registerClassId(qMakePair(1, 5), &b);
        manager.registerClassId(qMakePair(1, 3), &c);
        manager.clear();
        // Readers are reset by ascending key, first number before second: (1,3), (1,5), (2,1), not
        // in the order of registration.
        QCOMPARE(log, (QStringList{"reset c", "reset b", "reset a"}));

        // purge forgets readers and held items alike
        const SynItem held = item<SynItem>(1, QString(), qMakePair(9, 9));
        manager.processItem(&held);
        manager.purge();
        QCOMPARE(manager.heldItemPairCount(), 0);
        // No reader is left to reset, so the log stays at its three lines.
        manager.clear();
        QCOMPARE(log.size(), 3);
        // This key belonged to c before the purge, so the item is held instead of logged.
        const SynItem after = item<SynItem>(2, QString(), qMakePair(1, 3));
        manager.processItem(&after);
        QCOMPARE(log.size(), 3);
        QCOMPARE(manager.heldItemPairCount(), 1);
    }

    void heldItemPairsAreCapped()
    {
        VariableManager manager;
        BelvoTest::MessageCapture cap(false);
        const int cap_ = VariableManager::maxHeldItemPairs;
        for (int i = 0; i < cap_; ++i) {
            const SynItem incoming = item<SynItem>(uint(i), QString::number(i));
            manager.processItem(&incoming);
        }
        // Changing the oldest pair makes it the newest, so tag 1 goes first instead.
        const AckItem touch = item<AckItem>(99, QStringLiteral("0"));
        manager.processItem(&touch);
        // Two new tags push out the two oldest pairs, 1 and then 2; the two drops give a single
        // warning.
        for (int i = cap_; i < cap_ + 2; ++i) {
            const SynItem incoming = item<SynItem>(uint(i), QString::number(i));
            manager.processItem(&incoming);
        }
        QCOMPARE(manager.heldItemPairCount(), cap_);
        QCOMPARE(cap.texts(QtWarningMsg),
                 QStringList{QStringLiteral("held item pairs reached %1, dropping the oldest").arg(cap_)});

        Reader reader;
        manager.registerClassId(readerKey, &reader);
        const SynItem last = item<SynItem>(7, QStringLiteral("zz"));
        // No pass is awaited: this item makes the manager hand over all held pairs for the key
        // within the call.
        manager.processItem(&last);
        QCOMPARE(reader.log().size(), cap_ + 1 + 1);   // cap pairs, tag 0 holding two items, then the incoming one
        QVERIFY(!reader.log().contains(QStringLiteral("syn 1 1")));
        QVERIFY(!reader.log().contains(QStringLiteral("syn 2 2")));
        QVERIFY(reader.log().contains(QStringLiteral("ack 0 99")));
        QCOMPARE(reader.log().last(), QStringLiteral("syn zz 7"));
    }

    void heldVariablesAreCapped()
    {
        VariableManager manager;
        BelvoTest::MessageCapture cap(false);
        const uint extra = 3;
        // Three ids above the cap: 0, 1 and 2 are dropped in order of arrival, and the warning
        // comes once.
        for (uint id = 0; id < uint(VariableManager::maxHeldVariables) + extra; ++id)
            manager.processVariable(var(id, int(id)));
        QCOMPARE(manager.heldVariableCount(), VariableManager::maxHeldVariables);
        QCOMPARE(cap.texts(QtWarningMsg).size(), 1);

        Processor oldest, newest;
        manager.registerVariable(0, &oldest);
        manager.registerVariable(uint(VariableManager::maxHeldVariables) + extra - 1, &newest);
        // Created after the registrations and still in time, since delivery waits for the event
        // loop that wait() runs.
        QSignalSpy spy(&newest, &Processor::delivered);
        QVERIFY(spy.wait(2000));
        QVERIFY(oldest.deliveries.isEmpty());   // dropped first
        QCOMPARE(newest.deliveries.size(), 1);
    }
};

BELVO_TEST_MAIN(TestVariableManager)
#include "tst_variablemanager.moc"
