#include "AlertsFixture.h"

#include "ui/shell/engine/AlertController.h"

#include <QtTest>

using namespace AlertsTest;

class tst_AlertBars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loads();
};

void tst_AlertBars::initTestCase()
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    host()->window()->contentItem()->setSize(host()->window()->size());
}

void tst_AlertBars::loads()
{
    QVERIFY(area());
    QVERIFY(bar("EventsBar"));
    QVERIFY(bar("AlarmsBar"));
    QVERIFY(!area()->isVisible());
}

BELVO_SHELL_TEST_MAIN_WITH(tst_AlertBars, AlertsTest::document())
#include "tst_alertbars.moc"
