#include "ComposedRun.h"
#include "Finger.h"
#include "ScenePoints.h"
#include "ui/shell/support/Pixels.h"

#include "entities/registry/GenericEntities.h"

#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/project/Arrangement.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "ui/controls/lighting/BaseLightControl.h"
#include "ui/controls/lighting/LightingAreaControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/render/DadodGraph.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "support/Shots.h"

#include <QPointer>
#include <QQuickWindow>
#include <QtTest>

#include <cmath>
#include <limits>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
using BelvoShellTest::describe;
using BelvoShellTest::near;
using State = E::DuvovodazState;

namespace {

// The demo's office 101 (model and location 3), its lighting area and two of its lights side by
// side at the start of the first row, which its outline joins.
constexpr int kOffice = 3;
constexpr int kArea = 8;
constexpr int kFirstLight = 5;
constexpr int kSecondLight = 2;
constexpr int kWait = 20000;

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
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("lightarearun_%1.png").arg(QLatin1String(step))));
}

// Of the pixels within `radius` of the segment, the one nearest to the colour.
QColor bestNear(const QImage& picture, QPointF a, QPointF b, const QColor& colour, int radius)
{
    const auto distance = [](const QColor& x, const QColor& y) {
        return std::abs(x.red() - y.red()) + std::abs(x.green() - y.green()) + std::abs(x.blue() - y.blue());
    };
    // The grab is in device pixels; the points are in window coordinates.
    const qreal ratio = picture.devicePixelRatio();
    a *= ratio;
    b *= ratio;
    QColor best;
    int bestDistance = std::numeric_limits<int>::max();
    const QPointF d = b - a;
    const qreal length = std::hypot(d.x(), d.y());
    const int steps = std::max(1, int(length));
    for (int s = 0; s <= steps; ++s) {
        const QPointF p = a + d * (qreal(s) / qreal(steps));
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                const QPoint at(int(std::lround(p.x())) + dx, int(std::lround(p.y())) + dy);
                if (!picture.rect().contains(at))
                    continue;
                const QColor c = picture.pixelColor(at);
                if (const int e = distance(c, colour); e < bestDistance) {
                    bestDistance = e;
                    best = c;
                }
            }
        }
    }
    return best;
}

} // namespace

// The lighting area of the demo's office 101 in the program as its executable composes it, with
// the DALI stand-ins in the live factory so that the area finds its members: its outline between
// two lights in the window in the colour of its state, a tap on a member switching the area
// through its twin, a hold on a member opening the area bar, and the camera's way back.
class tst_LightAreaRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void outlineInTheStateColour();
    void holdOnAMemberOpensTheAreaBar();
    void cleanupTestCase();

private:
    E::DadodModel* office() const;
    C::LightingAreaControl* area() const
    {
        return qobject_cast<C::LightingAreaControl*>(m_scene->findControl(kOffice, kArea));
    }
    State* lightingBar() const { return m_root->subgStates()[size_t(Vesk::Orvel::Zir::DuvovodazType::Lighting)]; }
    bool arrived() const
    {
        return BelvoTest::settledAt(*m_scene, kOffice, kWait);
    }
    QPoint labelPoint(int devId) const
    {
        return BelvoTest::toWindow(*m_scene, *office(), m_scene->findControl(kOffice, devId)->label().position);
    }
    QPoint paintedPoint(int devId) const
    {
        const E::DadodSurface* painted = m_scene->findControl(kOffice, devId)->surface('S');
        return painted ? BelvoTest::toWindow(*m_scene, *office(), BelvoTest::onSurface(*painted)) : QPoint(-1, -1);
    }
    bool areaOn() const { return area()->object()->on()->value().toBool(); }
    // The outline's best pixel between the two lights, once the window shows it in that colour.
    void outlineShows(const QColor& colour, const char* step);

    QPointer<E::Dadod> m_scene;
    E::RootUIControl* m_root = nullptr;
    QTouchDevice* m_finger = nullptr;
};

void tst_LightAreaRun::initTestCase()
{
    E::VeskView* view = host();
    QVERIFY(view);
    QTRY_COMPARE_WITH_TIMEOUT(view->logic()->projectStatus(), L::ProjectStatus::Active, 120000);
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    m_scene = BelvoTest::findScene(window()->contentItem());
    QVERIFY(m_scene);
    m_root = view->rootUI();
    QVERIFY(m_root);
    m_finger = QTest::createTouchDevice();
    Vesk::Orvel::GetCoreOptions()->setInterfaceV5(true);

    QTRY_COMPARE_WITH_TIMEOUT(int(m_scene->models().size()), 4, kWait);
    QVERIFY(office());
    QTRY_VERIFY_WITH_TIMEOUT(!m_scene->animated(), kWait);
    m_root->setCurrentLocId(kOffice);
    QVERIFY(arrived());
    QVERIFY(area());
    QCOMPARE(area()->lightControls().size(), 5);
    QCOMPARE(area()->lSensorsControls().size(), 1);
    QCOMPARE(area()->pSensorsControls().size(), 1);
    QVERIFY(area()->graph());
    QVERIFY(!area()->graph()->lines.empty());
    lightingBar()->changeState(State::EXPANDED);
    QCOMPARE(lightingBar()->state(), State::EXPANDED);
    QTRY_VERIFY_WITH_TIMEOUT(area()->valid(), kWait);
}

E::DadodModel* tst_LightAreaRun::office() const
{
    for (const auto& m : m_scene->models()) {
        if (m->id() == kOffice)
            return m.get();
    }
    return nullptr;
}

void tst_LightAreaRun::outlineShows(const QColor& colour, const char* step)
{
    const QPoint a = labelPoint(kFirstLight);
    const QPoint b = labelPoint(kSecondLight);
    QColor best;
    QTRY_VERIFY2_WITH_TIMEOUT(near(best = bestNear(window()->grabWindow(), a, b, colour, 2), colour, 3),
                              qPrintable(describe(best, colour)), kWait);
    save(step);
}

// With the lighting bar expanded the area is drawn as its outline, in the skin's colour of its
// state; a tap on a member light switches the whole area through its twin.
void tst_LightAreaRun::outlineInTheStateColour()
{
    const L::LightingDuvovodazColors& skin = host()->skin()->lighting();
    const bool wasOn = areaOn();
    outlineShows(wasOn ? skin.lightingAreaGraphIsOn : skin.lightingAreaGraphIsOff, "outline_before");

    QVERIFY(qobject_cast<C::BaseLightControl*>(m_scene->findControl(kOffice, kSecondLight)));
    {
        BelvoTest::Finger finger(window(), m_finger, paintedPoint(kSecondLight));
    }
    QTRY_COMPARE_WITH_TIMEOUT(areaOn(), !wasOn, kWait);
    outlineShows(!wasOn ? skin.lightingAreaGraphIsOn : skin.lightingAreaGraphIsOff, "outline_after");
}

// A hold on a member light hands the press to the area, whose bar opens with every member
// highlighted and the camera on the area; the bar's closing brings the view back.
void tst_LightAreaRun::holdOnAMemberOpensTheAreaBar()
{
    QVERIFY(arrived());
    const L::Entities::Arrangement before = m_scene->arrangement();
    QVERIFY(!area()->bar());
    QPointer<E::ModalBar> bar;
    {
        BelvoTest::Finger finger(window(), m_finger, paintedPoint(kSecondLight));
        QTRY_VERIFY_WITH_TIMEOUT(area()->bar(), kWait);
        bar = area()->bar();
    }
    QVERIFY(bar);
    QCOMPARE(bar->property("control").value<QObject*>(), area());
    QSet<qint32> members{kArea};
    for (int id = 1; id <= 7; ++id)
        members.insert(id);
    QCOMPARE(m_scene->highlightControls(), members);
    QVERIFY(area()->fullScreen());
    QTRY_VERIFY_WITH_TIMEOUT(!m_scene->animated(), kWait);
    save("area_bar");

    bar->close();
    QTRY_VERIFY_WITH_TIMEOUT(bar.isNull(), kWait);
    QVERIFY(!area()->bar());
    QVERIFY(m_scene->highlightControls().isEmpty());
    QVERIFY(!area()->fullScreen());
    QVERIFY(arrived());
    QCOMPARE(m_scene->arrangement().aspect, before.aspect);
    save("area_bar_closed");
}

void tst_LightAreaRun::cleanupTestCase()
{
    if (m_scene)
        m_scene->setHighlightControls({});
}

int main(int argc, char** argv)
{
    return BelvoTest::runComposed(argc, argv, [] { return std::make_unique<tst_LightAreaRun>(); },
                                  [](QSettings& settings) {
                                      settings.setValue(QStringLiteral("ShowIntro"), false);
                                      // Moves of 1 ms: nothing here times one.
                                      settings.setValue(QStringLiteral("DadodAnimated"), false);
                                  },
                                  // The area finds the demo's lights and sensors through the
                                  // program's own DALI classes, whose providers it shares with
                                  // them; the generic classes for the rest, after the program's.
                                  [] { RegistryTest::addGenericClasses(L::Entities::EntityFactory::live()); });
}

#include "tst_lightarearun.moc"
