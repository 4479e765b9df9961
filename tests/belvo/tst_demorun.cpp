// The demo as a newcomer meets it, in the program as its executable composes it on the first
// built-in project, in its 1280 x 800 window: what each page shows and whether it fits. One start
// serves every case; each case leaves the program where it found it (the stored view of the
// building, no bar open, the settings it changed restored), except the last, which logs in.
#include "ComposedRun.h"
#include "ScenePoints.h"

#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "model/ZirEnums.h"
#include "ui/scene/Dadod.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/groups/SideBarSources.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/interface1d/OneDRun.h"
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

namespace {

// The demo's office 101 (its location and model share their id) and the building it lies in,
// which the program starts on: the places of the 1D page's, the balloons' and the PIN's cases.
constexpr int kPfbOffice = 3;
constexpr int kPfbBuilding = 1;

QQuickItem* footerPage()
{
    QQuickItem* loader = named("interfaceLoader");
    return loader ? qvariant_cast<QQuickItem*>(loader->property("item")) : nullptr;
}

// The camera at rest in that location, its controls shown.
bool footerSettledAt(int locId)
{
    E::Dadod* scene = BelvoTest::findScene(window()->contentItem());
    return scene && BelvoTest::settledAt(*scene, locId, kWait);
}

// The subsystem types of the footer's shown buttons, in their order.
QList<int> footerButtonTypes(QQuickItem* page)
{
    QList<int> types;
    for (QQuickItem* button : BelvoShellTest::allItems(page)) {
        if (button->objectName() != QLatin1String("footerButton") || !button->isVisible())
            continue;
        const QObject* panel = qvariant_cast<QObject*>(button->property("panel"));
        const QObject* subject = panel ? qvariant_cast<QObject*>(panel->property("subjData")) : nullptr;
        types << (subject ? subject->property("type").toInt() : -1);
    }
    return types;
}

} // namespace

// Office 101 holds lighting, climate and shading subsystems among others, but only the lighting
// family has a panel for the 1D page: the footer offers that family's page alone, its button
// showing the family's icon and opening the family's page, and no button for the others.
void tst_DemoRun::footerOffersOnlyFamiliesWithPanels()
{
    using T = Vesk::Orvel::Zir::DuvovodazType;
    auto* options = Vesk::Orvel::GetCoreOptions();
    const bool switchAllowed = options->enableSwitchTo1D();
    const bool monopoly = options->p1DEnableMonopoly();
    options->setP1DEnableMonopoly(true);
    options->setEnableSwitchTo1D(true);
    E::RootUIControl* root = host()->rootUI();
    root->setCurrentLocId(kPfbOffice);
    QVERIFY(footerSettledAt(kPfbOffice));
    const L::Entities::ILocation* office = root->project()->location(kPfbOffice);
    QVERIFY(office);
    for (T::Enum type : {T::Climate, T::Shading}) {
        QVERIFY(office->duvovodazByType(int(type)));
        QVERIFY(E::panel1DSource(type).isEmpty());
    }
    QVERIFY(office->duvovodazByType(int(T::Lighting)));
    QVERIFY(!E::panel1DSource(T::Lighting).isEmpty());

    QTRY_VERIFY(named("to1DButton") && named("to1DButton")->isVisible());
    click(named("to1DButton"));
    QTRY_VERIFY(!options->start3D());
    QTRY_VERIFY(footerPage());
    QQuickItem* page = footerPage();
    QCOMPARE(page->objectName(), QStringLiteral("interface1D"));
    QTRY_VERIFY(qvariant_cast<QQuickItem*>(named("lightingPanel", page)->property("item")));
    for (const char* place : {"climatePanel", "shadingPanel", "coworkingPanel"})
        QVERIFY2(!qvariant_cast<QQuickItem*>(named(place, page)->property("item")), place);
    QTRY_VERIFY(named("footerButtons", page)->isVisible());
    QTRY_COMPARE(footerButtonTypes(page), QList<int>{int(T::Lighting)});
    QQuickItem* button = nullptr;
    for (QQuickItem* candidate : BelvoShellTest::allItems(page))
        if (candidate->objectName() == QLatin1String("footerButton") && candidate->isVisible())
            button = candidate;
    QVERIFY(button);
    const QRectF buttonRect = BelvoShellTest::sceneRect(button);
    QTRY_VERIFY(OneDTest::pixelsNear(window()->grabWindow(), buttonRect, Qt::white) > 10);
    save("footer");

    // Its page is the lighting family's; the close mark goes back to the panels.
    click(button);
    QQuickItem* loader = named("monopolyLoader", page);
    QTRY_VERIFY(qvariant_cast<QQuickItem*>(loader->property("item")));
    QCOMPARE(qvariant_cast<QQuickItem*>(loader->property("item"))->objectName(), QStringLiteral("lightPanelMonopoly1D"));
    QCOMPARE(page->property("selected").toInt(), int(T::Lighting));
    click(named("monopolyClose", qvariant_cast<QQuickItem*>(loader->property("item"))));
    QTRY_VERIFY(!qvariant_cast<QQuickItem*>(loader->property("item")));
    QCOMPARE(page->property("selected").toInt(), -1);

    options->setStart3D(true);
    QTRY_VERIFY(!footerPage() || footerPage()->objectName() != QLatin1String("interface1D"));
    options->setEnableSwitchTo1D(switchAllowed);
    options->setP1DEnableMonopoly(monopoly);
    root->setCurrentLocId(kPfbBuilding);
    QVERIFY(footerSettledAt(kPfbBuilding));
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
