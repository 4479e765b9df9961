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
        QThread::msleep(200);
        const qint64 advanced = start.msecsTo(clock.localDateTime()) - before;
        QVERIFY2(qAbs(advanced - reference.elapsed()) <= 5,
                 qPrintable(QStringLiteral("advanced %1 ms, reference %2 ms").arg(advanced).arg(reference.elapsed())));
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
