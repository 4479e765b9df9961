#include "ComposedRun.h"
#include "ScenePoints.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/Pixels.h"

#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/lighting/live/LightingObject.h"
#include "history/chart/ChartAssistant.h"
#include "ui/scene/Dadod.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/views/charts/Chart.h"
#include "ui/views/charts/XAxisAnimation.h"
#include "support/Shots.h"

#include <QAbstractAnimation>
#include <QPointer>
#include <QQuickWindow>
#include <QtTest>

#include <limits>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
using BelvoShellTest::describe;
using BelvoShellTest::near;
using BelvoShellTest::sceneRect;
using E::Charts::Chart;

namespace {

// The demo's office 101 (model and location 3) and its lighting subsystem.
constexpr int kOffice = 3;
constexpr int kOfficeLighting = 101;
constexpr int kWait = 20000;
const QColor kLow("#6D63E6");

E::VeskView* host()
{
    return qobject_cast<E::VeskView*>(Vesk::Orvel::GetEngine());
}

QQuickWindow* window()
{
    return qobject_cast<QQuickWindow*>(host()->mainWindow());
}

QQuickItem* named(QObject* root, const QString& name)
{
    return BelvoShellTest::findItem(qobject_cast<QQuickItem*>(root), name);
}

// Of the pixels inside the rectangle (window coordinates), the one nearest to the colour.
QColor nearestIn(const QImage& shot, const QRectF& area, const QColor& colour)
{
    const qreal ratio = shot.devicePixelRatio();
    const QRect r = QRectF(area.topLeft() * ratio, area.size() * ratio).toRect() & shot.rect();
    QColor best;
    int bestDistance = std::numeric_limits<int>::max();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            const int d = std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                          + std::abs(c.blue() - colour.blue());
            if (d < bestDistance) {
                bestDistance = d;
                best = c;
            }
        }
    }
    return best;
}

} // namespace

// The lighting graph bar in the program as its executable composes it, on the demo project
// through the in-process gateway: opened over office 101 as the lighting side bar opens it, it
// draws the demo's stock power series of the lighting subsystem in both curves and states the
// energy used over the shown window; the mail button is hidden for the demo source.
class tst_LightGraphBarRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void drawsThePowerSeries();
    void closingReleasesTheSource();

private:
    QPointer<E::Dadod> m_scene;
    E::RootUIControl* m_root = nullptr;
    QPointer<E::ModalBar> m_bar;
    QPointer<Chart> m_chart;
    QPointer<L::Entities::ChartAssistant> m_source;
};

void tst_LightGraphBarRun::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    E::VeskView* view = host();
    QVERIFY(view);
    QCOMPARE(Vesk::Orvel::GetCoreOptions()->EmbeddedProject(), QStringLiteral("://Project1"));
    QTRY_COMPARE_WITH_TIMEOUT(view->logic()->projectStatus(), L::ProjectStatus::Active, 120000);
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    m_scene = BelvoTest::findScene(window()->contentItem());
    QVERIFY(m_scene);
    m_root = view->rootUI();
    QVERIFY(m_root);
    QTRY_COMPARE_WITH_TIMEOUT(int(m_scene->models().size()), 4, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!m_scene->animated(), kWait);
    m_root->setCurrentLocId(kOffice);
    QVERIFY(BelvoTest::settledAt(*m_scene, kOffice, kWait));

    auto* lighting = qobject_cast<L::Entities::LightingObject*>(
        m_scene->project()->getEntities()->getDuvovodaz(kOfficeLighting).data());
    QVERIFY(lighting);
    m_bar = m_root->createBar(QStringLiteral("Classic/Duvovodaz/Lighting/ModalBars/LightGraphModalBar"),
                              {{QStringLiteral("lightingObject"), QVariant::fromValue<QObject*>(lighting)}});
    QVERIFY(m_bar);
    QSignalSpy opened(m_bar.data(), &E::ModalBar::opened);
    m_bar->open();
    QVERIFY(opened.wait(5000));
    m_chart = qobject_cast<Chart*>(m_bar->property("chart").value<QObject*>());
    m_source = qobject_cast<L::Entities::ChartAssistant*>(m_bar->property("chartAssistant").value<QObject*>());
    QVERIFY(m_chart && m_source);
    QCOMPARE(m_chart->assistants(), QList<L::Entities::ChartAssistant*>{m_source.data()});
}

// Both curves get the demo's points, the lower one shows in its colour, and the energy texts
// are filled; the caption names the office.
void tst_LightGraphBarRun::drawsThePowerSeries()
{
    QCOMPARE(m_chart->graphs().size(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(m_chart->graphs().at(1)->points().size() > 1 && m_chart->graphs().at(1)->hasVisibleData(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(m_chart->graphs().at(0)->hasVisibleData(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(m_chart->xAxisAnimation()->state() == QAbstractAnimation::Stopped, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!m_bar->property("consumed").toString().isEmpty(), kWait);
    QVERIFY(m_bar->property("consumed").toString().startsWith(QLatin1String("<b>")));
    QVERIFY(m_bar->property("economy").toString().endsWith(QLatin1String("</b>%")));
    const QString location = m_scene->project()->locationName(kOffice);
    QVERIFY(!location.isEmpty());
    QVERIFY(named(m_bar, QStringLiteral("caption"))->property("text").toString().contains(location.chopped(location.endsWith('*'))));
    QVERIFY(!named(m_bar, QStringLiteral("mailButton"))->isVisible());

    QColor best;
    QTRY_VERIFY2_WITH_TIMEOUT(near(best = nearestIn(window()->grabWindow(), sceneRect(m_chart), kLow), kLow, 12),
                              qPrintable(describe(best, kLow)), kWait);
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("lightgraphbarrun_power.png")));
}

// Closed, the bar goes and lets the source go.
void tst_LightGraphBarRun::closingReleasesTheSource()
{
    m_bar->close();
    QTRY_VERIFY_WITH_TIMEOUT(m_bar.isNull(), kWait);
    QTRY_VERIFY(m_chart.isNull());
    QTRY_VERIFY(m_source.isNull());
}

int main(int argc, char** argv)
{
    return BelvoTest::runComposed(argc, argv, [] { return std::make_unique<tst_LightGraphBarRun>(); },
                                  [](QSettings& settings) {
                                      settings.setValue(QStringLiteral("ShowIntro"), false);
                                      // Moves of 1 ms: nothing here times one.
                                      settings.setValue(QStringLiteral("DadodAnimated"), false);
                                  });
}

#include "tst_lightgraphbarrun.moc"
