// The demo as a newcomer meets it, in the program as its executable composes it on the first
// built-in project, in its 1280 x 800 window: what each page shows and whether it fits. One start
// serves every case; each case leaves the program where it found it (the stored view of the
// building, no bar open, the settings it changed restored), except the last, which logs in.
#include "ComposedRun.h"

#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/support/ItemTree.h"
#include "support/Shots.h"

#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QStyleHints>
#include <QtTest>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;

namespace {

constexpr int kWait = 20000;

E::VeskView* host()
{
    return qobject_cast<E::VeskView*>(Vesk::Orvel::GetEngine());
}

QQuickWindow* window()
{
    return qobject_cast<QQuickWindow*>(host()->mainWindow());
}

[[maybe_unused]] QQuickItem* named(const char* name, QQuickItem* under = nullptr)
{
    return BelvoShellTest::findItem(under ? under : window()->contentItem(), QLatin1String(name));
}

[[maybe_unused]] QVariant qmlValue(const QString& expression)
{
    QQmlExpression read(host()->rootContext(), nullptr, expression);
    return read.evaluate();
}

[[maybe_unused]] void save(const QString& step)
{
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("demorun_%1.png").arg(step)));
}

// A click in the item at the share of its width, after the double-click interval, once laid out.
[[maybe_unused]] void click(QQuickItem* target, double across = 0.5)
{
    QVERIFY2(target && target->isVisible(), "nothing shown to click");
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
    const QPointF at = target->mapToScene(QPointF(target->width() * across, target->height() / 2));
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
}

} // namespace

class tst_DemoRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // -- the alarms map and the event log --
    void alarmsMapNamesEveryIndicatorsType();
    void eventLogFollowsIgnoreLoggable();

    // -- the 1D page and the balloons --
    void footerOffersOnlyFamiliesWithPanels();
    void firstLightsBalloonsApart();

    // -- what fits the window (first set) --
    void labelsFilterCaptionInsideItsCircle();
    void barTitleClearOfTheHomeButton();
    void emergencyTableColumnsReadable();

    // -- what fits the window (second set) --
    void rgbwLevelSliderInsideTheWindow();
    void alarmsMapDatesWholeAndNotificationsClear();
    void temperatureAxisCaptionHasItsGlyph();

    // -- last: logs in --
    void demoPinOpensTheCommissioningPages();

    void cleanupTestCase();
};

void tst_DemoRun::initTestCase()
{
    QVERIFY(host());
    QTRY_COMPARE_WITH_TIMEOUT(host()->logic()->projectStatus(), L::ProjectStatus::Active, 120000);
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QCOMPARE(window()->size(), QSize(1280, 800));
}


// ---- the alarms map and the event log ----

void tst_DemoRun::alarmsMapNamesEveryIndicatorsType()
{
    QSKIP("to come");
}


void tst_DemoRun::eventLogFollowsIgnoreLoggable()
{
    QSKIP("to come");
}


// ---- the 1D page and the balloons ----

void tst_DemoRun::footerOffersOnlyFamiliesWithPanels()
{
    QSKIP("to come");
}


void tst_DemoRun::firstLightsBalloonsApart()
{
    QSKIP("to come");
}


// ---- what fits the window (first set) ----

void tst_DemoRun::labelsFilterCaptionInsideItsCircle()
{
    QSKIP("to come");
}


void tst_DemoRun::barTitleClearOfTheHomeButton()
{
    QSKIP("to come");
}


void tst_DemoRun::emergencyTableColumnsReadable()
{
    QSKIP("to come");
}


// ---- what fits the window (second set) ----

void tst_DemoRun::rgbwLevelSliderInsideTheWindow()
{
    QSKIP("to come");
}


void tst_DemoRun::alarmsMapDatesWholeAndNotificationsClear()
{
    QSKIP("to come");
}


void tst_DemoRun::temperatureAxisCaptionHasItsGlyph()
{
    QSKIP("to come");
}


// ---- last: logs in ----

void tst_DemoRun::demoPinOpensTheCommissioningPages()
{
    QSKIP("to come");
}


void tst_DemoRun::cleanupTestCase()
{
}

int main(int argc, char** argv)
{
    return BelvoTest::runComposed(argc, argv, [] { return std::make_unique<tst_DemoRun>(); },
                                  [](QSettings& settings) {
                                      settings.setValue(QStringLiteral("ShowIntro"), false);
                                      settings.setValue(QStringLiteral("DadodAnimated"), false);
                                  });
}

#include "tst_demorun.moc"
