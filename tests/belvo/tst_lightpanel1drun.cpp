// The 1D lighting panel in the program as its executable composes it, on the demo project's office
// 101: the navigation bar's "To 1D" shows the page with the lighting panel, a release of its level
// slider reaches the subsystem's twin through the in-process gateway and comes back as the
// subsystem's level, the full panel lists the office's lights and a light's button opens its
// bar; a picture of each step.
#include "ComposedRun.h"

#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "app/values/StoreType.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/lighting/live/LightingObject.h"
#include "entities/lighting/simulated/LightingCouple.h"
#include "sync/gateway/PnxClient.h"
#include "sync/gateway/QPnxService.h"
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

#include <algorithm>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;

namespace {

// The demo's office 101 and its lighting subsystem.
constexpr int kOffice = 3;
constexpr int kOfficeLighting = 101;
constexpr int kWait = 20000;

E::VeskView* host()
{
    return qobject_cast<E::VeskView*>(Vesk::Orvel::GetEngine());
}

QQuickWindow* window()
{
    return qobject_cast<QQuickWindow*>(host()->mainWindow());
}

QQuickItem* named(const char* name, QQuickItem* under = nullptr)
{
    return BelvoShellTest::findItem(under ? under : window()->contentItem(), QLatin1String(name));
}

QList<QQuickItem*> allNamed(const char* name, QQuickItem* under)
{
    QList<QQuickItem*> found;
    for (QQuickItem* one : BelvoShellTest::allItems(under))
        if (one->objectName() == QLatin1String(name) && one->isVisible())
            found << one;
    return found;
}

QVariant qmlValue(const QString& expression)
{
    QQmlExpression read(host()->rootContext(), nullptr, expression);
    return read.evaluate();
}

void save(const char* step)
{
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("lightpanel1drun_%1.png").arg(QLatin1String(step))));
}

// A click in the item at the share of its width, after the double-click interval, once laid out.
void click(QQuickItem* target, double across = 0.5)
{
    QVERIFY2(target && target->isVisible(), "nothing shown to click");
    QTRY_VERIFY(BelvoShellTest::laidOut(target));
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
    const QPoint at = target->mapToScene(QPointF(target->width() * across, target->height() / 2)).toPoint();
    QTest::mouseClick(window(), Qt::LeftButton, {}, at);
}

QQuickItem* page()
{
    QQuickItem* loader = named("interfaceLoader");
    return loader ? qvariant_cast<QQuickItem*>(loader->property("item")) : nullptr;
}

} // namespace

class tst_LightPanel1DRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void toOneDShowsTheLightingPanel();
    void levelReleaseReachesTheTwin();
    void fullPanelAndBar();
    void cleanupTestCase();

private:
    L::Entities::LightingObject* lighting() const
    {
        return qobject_cast<L::Entities::LightingObject*>(
            host()->logic()->entities()->getDuvovodaz(kOfficeLighting).data());
    }
    L::Entities::LightingCouple* twin() const
    {
        auto* client = qobject_cast<Vesk::Orvel::Synchronizer::PnxClient*>(host()->logic()->session().client());
        auto* registry = client ? dynamic_cast<L::Entities::LbkEntities*>(client->service()->registry()) : nullptr;
        return registry ? qobject_cast<L::Entities::LightingCouple*>(registry->getDuvovodaz(kOfficeLighting).data())
                        : nullptr;
    }

    QQuickItem* m_panel = nullptr;
};

void tst_LightPanel1DRun::initTestCase()
{
    QVERIFY(host());
    QTRY_COMPARE_WITH_TIMEOUT(host()->logic()->projectStatus(), L::ProjectStatus::Active, 120000);
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QTRY_VERIFY_WITH_TIMEOUT(!host()->logic()->isDispatching(), kWait);
    host()->rootUI()->setCurrentLocId(kOffice);
    QObject* bars = BelvoTest::barsContainer(*host());
    QVERIFY(bars);
    QMetaObject::invokeMethod(bars, "closeAllBars");
    QTRY_VERIFY(!BelvoTest::shownBar(*host()));
    QVERIFY(lighting());
    QVERIFY(twin());
}

// With the switch to 1D allowed, the navigation bar's button shows the 1D page, whose lighting
// place holds the lighting panel for the office's subsystem.
void tst_LightPanel1DRun::toOneDShowsTheLightingPanel()
{
    Vesk::Orvel::System::CoreOptions* options = Vesk::Orvel::GetCoreOptions();
    options->setEnableSwitchTo1D(true);
    QTRY_VERIFY(named("to1DButton") && named("to1DButton")->isVisible());
    click(named("to1DButton"));
    QTRY_VERIFY(!options->start3D());
    QTRY_VERIFY(page());
    QQuickItem* place = named("lightingPanel", page());
    QVERIFY(place);
    QTRY_VERIFY((m_panel = qvariant_cast<QQuickItem*>(place->property("item"))));
    QCOMPARE(m_panel->objectName(), QStringLiteral("lightPanel1D"));
    QTRY_VERIFY(place->isVisible() && m_panel->isVisible());
    QCOMPARE(qvariant_cast<QObject*>(m_panel->property("light")), static_cast<QObject*>(lighting()));
    QCOMPARE(named("brightnessCaption", m_panel)->property("text").toString(),
             qmlValue(QStringLiteral("Langpack.subjLightBrightness")).toString());
    QCOMPARE(named("autoRow", m_panel)->isVisible(), lighting()->hasLightingAreas());
    save("panel");
}

// The slider works once the subsystem's level is valid; a release sends the finger's level to the
// twin, which reports it back as the subsystem's level.
void tst_LightPanel1DRun::levelReleaseReachesTheTwin()
{
    QVERIFY(m_panel);
    QQuickItem* slider = named("lightLevelSlider", m_panel);
    QVERIFY(slider);
    QTRY_VERIFY_WITH_TIMEOUT(lighting()->level()->stored().isValid(), kWait);
    QTRY_VERIFY(slider->property("enabled").toBool());
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
    // A level neither the twin holds nor the previous run left.
    double across = 0.37;
    const QPoint at = slider->mapToScene(QPointF(slider->width() * across, slider->height() / 2)).toPoint();
    QTest::mousePress(window(), Qt::LeftButton, {}, at);
    const unsigned level = unsigned(slider->property("visualValue").toDouble());
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at);
    QVERIFY(level > 0 && level < 100);
    QTRY_COMPARE_WITH_TIMEOUT(twin()->groupLevel(), level, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(unsigned(lighting()->level()->stored().value()), level, kWait);
    QTRY_COMPARE(slider->property("caption").toString(), QStringLiteral("%1%").arg(level));
    save("level");
}

// A click on the panel opens the full panel, only with its option, with one button per light of
// the office in the order of their kinds (the first dimmable light first); the
// dimmable light's button opens its bar, and the full panel's close mark returns to the page.
void tst_LightPanel1DRun::fullPanelAndBar()
{
    QVERIFY(m_panel);
    // Without the option the click opens nothing.
    Vesk::Orvel::System::CoreOptions* options = Vesk::Orvel::GetCoreOptions();
    options->setP1DEnableMonopoly(false);
    click(named("subjHeader", m_panel));
    QTest::qWait(100);
    QVERIFY(!qvariant_cast<QQuickItem*>(named("monopolyLoader", page())->property("item")));
    options->setP1DEnableMonopoly(true);
    click(named("subjHeader", m_panel));
    QQuickItem* monopoly = nullptr;
    QTRY_VERIFY((monopoly = qvariant_cast<QQuickItem*>(named("monopolyLoader", page())->property("item"))));
    QCOMPARE(monopoly->objectName(), QStringLiteral("lightPanelMonopoly1D"));
    QTRY_VERIFY(monopoly->isVisible());
    L::Entities::LightingObject* subsystem = lighting();
    const int lights = int(subsystem->dimmingLights().size() + subsystem->switchingLights().size()
                           + subsystem->tunableWhiteLights().size() + subsystem->rgbLights().size()
                           + subsystem->rgbwLights().size() + subsystem->dynamicLights().size());
    QVERIFY(lights > 0);
    QTRY_COMPARE(allNamed("lightButton1D", monopoly).size(), lights);
    save("monopoly");

    // The first button is the first dimmable light's.
    QList<QQuickItem*> buttons = allNamed("lightButton1D", monopoly);
    std::sort(buttons.begin(), buttons.end(), [](QQuickItem* a, QQuickItem* b) {
        return a->y() < b->y() || (a->y() == b->y() && a->x() < b->x());
    });
    QVERIFY(!subsystem->dimmingLights().empty());
    QQuickItem* first = buttons.first();
    QCOMPARE(qvariant_cast<QObject*>(first->property("object")),
             static_cast<QObject*>(subsystem->dimmingLights().front()));
    QTRY_VERIFY(first->property("enabled").toBool());
    click(first);
    QQuickItem* bar = nullptr;
    QTRY_VERIFY((bar = named("dimmingLightBar1D")));
    QTRY_VERIFY(named("lightBarState", bar)->property("text").toString() != QLatin1String("---"));
    save("dimmerbar");
    QMetaObject::invokeMethod(bar, "close");
    QTRY_VERIFY(!named("dimmingLightBar1D"));

    click(named("monopolyClose", monopoly));
    QTRY_VERIFY(!qvariant_cast<QQuickItem*>(named("monopolyLoader", page())->property("item")));
    QTRY_VERIFY(m_panel->isVisible());
}

void tst_LightPanel1DRun::cleanupTestCase()
{
    if (page() && named("goto3D", page()) && named("goto3D", page())->isVisible())
        click(named("goto3D", page()));
}

int main(int argc, char** argv)
{
    return BelvoTest::runComposed(argc, argv, [] { return std::make_unique<tst_LightPanel1DRun>(); },
                                  [](QSettings& settings) {
                                      settings.setValue(QStringLiteral("ShowIntro"), false);
                                      settings.setValue(QStringLiteral("DadodAnimated"), false);
                                  });
}

#include "tst_lightpanel1drun.moc"
