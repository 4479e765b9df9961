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
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/views/charts/Axis.h"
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
const QColor kFirst("#6E65E5");

E::VeskView* host()
{
    return qobject_cast<E::VeskView*>(Vesk::Orvel::GetEngine());
}

QQuickWindow* window()
{
    return qobject_cast<QQuickWindow*>(host()->mainWindow());
}

void save(const char* step)
{
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("graphsbarrun_%1.png").arg(QLatin1String(step))));
}

QQuickItem* named(QObject* root, const QString& name)
{
    return BelvoShellTest::findItem(qobject_cast<QQuickItem*>(root), name);
}

void click(QQuickItem* target)
{
    QVERIFY2(target && target->isVisible() && target->isEnabled(), "nothing to click");
    QTRY_VERIFY(BelvoShellTest::laidOut(target));
    QTest::mouseClick(window(), Qt::LeftButton, {}, sceneRect(target).center().toPoint());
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

// The multi-graph bar in the program as its executable composes it, on the demo project through
// the in-process gateway: opened over office 101 with the power source of its lighting subsystem,
// as a host opens it, it draws the demo's power series in the first colour of its palette with
// labelled axes, and a slide back and forth returns to the same window.
class tst_GraphsBarRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void drawsThePowerSeries();
    void slideBackAndForth();
    void closingReleasesTheSource();

private:
    bool settled() const
    {
        return m_chart && m_chart->xAxisAnimation()->state() == QAbstractAnimation::Stopped;
    }

    QPointer<E::Dadod> m_scene;
    E::RootUIControl* m_root = nullptr;
    QPointer<E::ModalBar> m_bar;
    QPointer<Chart> m_chart;
    QPointer<L::Entities::ChartAssistant> m_source;
};

void tst_GraphsBarRun::initTestCase()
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

    // As a host does: the bar made, its source list given, the first source shown, then opened.
    auto* lighting = qobject_cast<L::Entities::LightingObject*>(
        m_scene->project()->getEntities()->getDuvovodaz(kOfficeLighting).data());
    QVERIFY(lighting);
    m_bar = m_root->createBar(QStringLiteral("Classic/Common/Bars/ModalBars/Centered/DynamicGraphsModalBar"),
                              {{QStringLiteral("captionPrefix"), QStringLiteral("Office")},
                               {QStringLiteral("captionSuffix"), QStringLiteral("101")}});
    QVERIFY(m_bar);
    m_source = lighting->assistant(m_bar);
    QVERIFY(m_source);
    m_bar->setProperty("chartDSOwners", QVariantList{QVariant::fromValue<QObject*>(m_source.data())});
    QVERIFY(QMetaObject::invokeMethod(m_bar, "showGraphByIndex", Q_ARG(QVariant, 0)));
    QSignalSpy opened(m_bar.data(), &E::ModalBar::opened);
    m_bar->open();
    QVERIFY(opened.wait(30000));
    m_chart = qobject_cast<Chart*>(m_bar->property("chart").value<QObject*>());
    QVERIFY(m_chart);
    QCOMPARE(m_chart->assistants(), QList<L::Entities::ChartAssistant*>{m_source.data()});
}

// The demo's answers reach the graph, which the window shows in the palette's first colour,
// with the hours under the chart and the values beside it.
void tst_GraphsBarRun::drawsThePowerSeries()
{
    QCOMPARE(m_chart->graphs().size(), 1);
    QVERIFY(m_source->show());
    QTRY_VERIFY_WITH_TIMEOUT(m_chart->graphs().first()->points().size() > 1 && m_chart->graphs().first()->hasVisibleData(),
                             kWait);
    QTRY_VERIFY_WITH_TIMEOUT(settled(), kWait);
    auto* bottom = qobject_cast<E::Charts::Axis*>(named(m_bar, QStringLiteral("bottomAxis")));
    auto* values = qobject_cast<E::Charts::Axis*>(named(m_bar, QStringLiteral("temperatureAxis")));
    QVERIFY(bottom && values);
    QCOMPARE(m_chart->bottomAxis(), bottom);
    QTRY_VERIFY(!bottom->points().isEmpty());
    QVERIFY(!bottom->points().first().label.isEmpty());
    QTRY_VERIFY(!values->points().isEmpty());
    QVERIFY(named(m_bar, QStringLiteral("temperatureCaption"))->isVisible());

    QColor best;
    QTRY_VERIFY2_WITH_TIMEOUT(near(best = nearestIn(window()->grabWindow(), sceneRect(m_chart), kFirst), kFirst, 12),
                              qPrintable(describe(best, kFirst)), kWait);
    save("power");
}

// Back one window and forward again: the same window as before, which follows the newest data.
void tst_GraphsBarRun::slideBackAndForth()
{
    QVERIFY(settled());
    const QDateTime start = m_chart->fvd();
    QCOMPARE(m_chart->interval(), E::Charts::Interval::Hour);
    click(named(m_bar, QStringLiteral("slideLeftButton")));
    QTRY_VERIFY_WITH_TIMEOUT(settled() && m_chart->fvd() == start.addSecs(-14400), kWait);
    QVERIFY(!m_chart->alignEnd());
    save("back");

    click(named(m_bar, QStringLiteral("slideRightButton")));
    QTRY_VERIFY_WITH_TIMEOUT(settled() && m_chart->fvd() == start, kWait);
    QVERIFY(m_chart->alignEnd());
    QColor best;
    QTRY_VERIFY2_WITH_TIMEOUT(near(best = nearestIn(window()->grabWindow(), sceneRect(m_chart), kFirst), kFirst, 12),
                              qPrintable(describe(best, kFirst)), kWait);
    save("forward");
}

// Closed, the bar goes with its chart, which lets the source go.
void tst_GraphsBarRun::closingReleasesTheSource()
{
    click(named(m_bar, QStringLiteral("closeNewButton")));
    QTRY_VERIFY_WITH_TIMEOUT(m_bar.isNull(), kWait);
    QTRY_VERIFY(m_chart.isNull());
    QTRY_VERIFY(m_source.isNull());
}

int main(int argc, char** argv)
{
    return BelvoTest::runComposed(argc, argv, [] { return std::make_unique<tst_GraphsBarRun>(); },
                                  [](QSettings& settings) {
                                      settings.setValue(QStringLiteral("ShowIntro"), false);
                                      // Moves of 1 ms: nothing here times one.
                                      settings.setValue(QStringLiteral("DadodAnimated"), false);
                                  });
}

#include "tst_graphsbarrun.moc"
