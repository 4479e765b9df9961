/*
 * Checks the life of the bare requesting bar: an answer through done, or a click on its close
 * button, must close the bar and destroy it, and only the first may emit done. The tests hold the
 * bar through QPointer, as it deletes itself during the test, and cleanup() releases what a failed
 * test leaves behind.
 */
#include "ui/shell/modal/ModalFixture.h"
#include "ui/shell/support/WindowTypes.h"

#include <QSignalSpy>
#include <QtTest>

using Vesk::Orvel::Engine::ModalBar;
using namespace ModalTest;

namespace {
const QString kRequestingBar = QStringLiteral("Classic/Common/Bars/ModalBars/Centered/RequestingModalBar");
}

// The base of the bars that ask one question: answering closes the bar, and closing destroys it.
class tst_RequestingModalBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void doneClosesAndDestroys_data();
    void doneClosesAndDestroys();
    void closeWithoutAnswer();

private:
    QList<QPointer<ModalBar>> m_bars;
};

void tst_RequestingModalBar::initTestCase()
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    fitUnshownWindow(host()->window());
}

void tst_RequestingModalBar::cleanup()
{
    releaseBars(m_bars);
}

void tst_RequestingModalBar::doneClosesAndDestroys_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::newRow("bool") << QVariant(true);
    QTest::newRow("text") << QVariant(QStringLiteral("10.0.0.1"));
    // A map goes through the same QVariant parameter as a plain value and must come out unchanged.
    QTest::newRow("map") << QVariant(QVariantMap{{QStringLiteral("doLoad"), false}});
}

void tst_RequestingModalBar::doneClosesAndDestroys()
{
    QFETCH(QVariant, answer);
    QPointer<ModalBar> bar = createBar(kRequestingBar);
    QVERIFY(bar);
    m_bars << bar;
    QSignalSpy done(bar.data(), SIGNAL(done(QVariant)));
    QSignalSpy closed(bar.data(), &ModalBar::closed);
    QSignalSpy destroyed(bar.data(), &QObject::destroyed);
    bar->open();
    // done is a QML signal with no C++ function to call, so it is emitted by name.
    QVERIFY(QMetaObject::invokeMethod(bar, "done", Q_ARG(QVariant, answer)));
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().first(), answer);
    QVERIFY(closed.wait(30000));
    // The bar may already be destroyed while closed is awaited, so the count is polled; a second
    // wait() would miss a signal that came earlier.
    QTRY_COMPARE(destroyed.count(), 1);
    QVERIFY(bar.isNull());
}

void tst_RequestingModalBar::closeWithoutAnswer()
{
    QPointer<ModalBar> bar = createBar(kRequestingBar);
    QVERIFY(bar);
    m_bars << bar;
    QSignalSpy done(bar.data(), SIGNAL(done(QVariant)));
    bar->open();
    QTest::mouseClick(host()->window(), Qt::LeftButton, {},
                      sceneRect(findItem(bar, QStringLiteral("closeButton"))).center().toPoint());
    QTRY_VERIFY(bar.isNull());
    // Read once the bar is gone, so that a late answer would count too.
    QCOMPARE(done.count(), 0);
}

BELVO_WINDOW_TEST_MAIN_WITH(tst_RequestingModalBar, ModalTest::document())
#include "tst_requestingmodalbar.moc"
