/*
 * Checks how a variable's value reaches its processor: processVariable calls the registered one at
 * once, and a value without a processor is held, one per id, for a later delivery pass in the
 * event loop. The isFirst flag passed along marks the first value since the registration or the
 * last reset(), unless clear() has ended that state. Deliveries are logged in order and compared
 * with heldVariableCount(). Tests of late delivery therefore have to wait on a signal spy.
 */
#include "sync/IVariableProcessor.h"
#include "sync/VariableManager.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel::Synchronizer;

namespace {

struct Delivery
{
    uint id;
    int value;
    bool isFirst;
    bool operator==(const Delivery& o) const { return id == o.id && value == o.value && isFirst == o.isFirst; }
};

// QTest finds this overload by argument type for its failure text and frees the result with
// delete[], which qstrdup's allocation fits.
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

} // namespace

class TestVariableManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ids()
    {
        // An id is device * 256 + index: 3 * 256 + 7 = 775. The round trip at the end shows that a
        // full 32-bit id loses no bits.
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

        // reset() keeps the registration but makes the next value count as first again.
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
        QCOMPARE(late.deliveries, (QList<Delivery>{{20, 2, true}}));
        QCOMPARE(manager.heldVariableCount(), 1);   // 21 still waits for its processor
    }

    void clearAndPurge()
    {
        VariableManager manager;
        Processor processor;
        manager.registerVariable(1, &processor);
        // Unlike reset(), clear() leaves isFirst false for the next value; the processor stays
        // registered until purge().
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

    void heldVariablesAreCapped()
    {
        VariableManager manager;
        BelvoTest::MessageCapture cap(false);
        const uint extra = 3;
        // Ids 0 to the cap + 2 arrive in turn, so ids 0, 1 and 2 make way, with one warning for
        // all three drops.
        for (uint id = 0; id < uint(VariableManager::maxHeldVariables) + extra; ++id)
            manager.processVariable(var(id, int(id)));
        QCOMPARE(manager.heldVariableCount(), VariableManager::maxHeldVariables);
        QCOMPARE(cap.texts(QtWarningMsg).size(), 1);

        Processor oldest, newest;
        manager.registerVariable(0, &oldest);
        manager.registerVariable(uint(VariableManager::maxHeldVariables) + extra - 1, &newest);
        // The spy can follow the registrations because they deliver nothing themselves; the pass
        // needs the event loop that wait() runs.
        QSignalSpy spy(&newest, &Processor::delivered);
        QVERIFY(spy.wait(2000));
        QVERIFY(oldest.deliveries.isEmpty());   // dropped first
        QCOMPARE(newest.deliveries.size(), 1);
    }
};

BELVO_TEST_MAIN(TestVariableManager)
#include "tst_variablemanager.moc"
