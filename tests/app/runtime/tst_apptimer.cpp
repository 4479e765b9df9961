#include "app/AppTimer.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QThread>

using Vesk::Orvel::AppTimer;

class TestAppTimer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void followsMonotonicTimer()
    {
        AppTimer clock;
        QCOMPARE(AppTimer::m_current, &clock);
        const QDateTime start = clock.startDateTime();
        QElapsedTimer reference;
        reference.start();
        const qint64 before = start.msecsTo(clock.localDateTime());
        const qint64 afterBefore = reference.elapsed();
        QThread::msleep(200);
        const qint64 beforeAfter = reference.elapsed();
        const qint64 advanced = start.msecsTo(clock.localDateTime()) - before;
        const qint64 afterAfter = reference.elapsed();
        // Each clock read is bracketed by reference reads, so a busy machine that pauses the test
        // between them widens the window instead of failing it; a millisecond of rounding a side.
        QVERIFY2(advanced >= beforeAfter - afterBefore - 1 && advanced <= afterAfter + 1,
                 qPrintable(QStringLiteral("advanced %1 ms, reference between %2 and %3 ms")
                                .arg(advanced)
                                .arg(beforeAfter - afterBefore)
                                .arg(afterAfter)));
        QCOMPARE(clock.startDateTime(), start);
    }

    void currentClearedWithClock()
    {
        {
            AppTimer clock;
            QCOMPARE(AppTimer::m_current, &clock);
        }
        QCOMPARE(AppTimer::m_current, nullptr);
    }
};

BELVO_TEST_MAIN(TestAppTimer)
#include "tst_apptimer.moc"
